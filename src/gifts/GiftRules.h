#pragma once
#include "gifts/RegistryRules.h"
#include "platform/CDBConnection.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The gifts each invited family gave at each party: the gift columns of its PartyDetails row, its
// other gifts, and the registry items it gave (GiftsGiven), whose sums the registry's received and
// returned quantities always equal.
namespace gifts {

struct PartyChoice {
    qint64 partyId = 0;
    QString name;
};
// The event's parties by name.
DbRows<PartyChoice> eventParties(const CDBConnection& db, qint64 eventId);

struct FamilyChoice {
    qint64 partyGroupId = 0;
    QString label;
};
// The families invited to the party, one per primary invitee, each by its entry in the families
// list and in that list's order.
DbRows<FamilyChoice> partyFamilies(const CDBConnection& db, qint64 partyId);

struct GiftRecord {
    bool received = false;
    std::optional<QDate> dateReceived;
    bool thankYou = false;
    std::optional<QDate> dateThankYou;
    QString description;
    Money money;
    QString note;
};
DbRow<GiftRecord> loadGiftRecord(const CDBConnection& db, qint64 partyGroupId);

enum class GiftFlag { Received, ThankYou };
enum class GiftDate { Received, ThankYou };
enum class GiftText { Description, Note };
DbResult setGiftFlag(CDBConnection& db, qint64 partyGroupId, GiftFlag flag, bool value);
DbResult setGiftDate(CDBConnection& db, qint64 partyGroupId, GiftDate column, const std::optional<QDate>& date);
// Stored trimmed.
DbResult setGiftText(CDBConnection& db, qint64 partyGroupId, GiftText column, const QString& text);
DbResult setMonetaryGift(CDBConnection& db, qint64 partyGroupId, Money amount);

// A gift that is no registry item. Rows have no key of their own and are reached by rowid, so
// two identical rows stay apart.
struct OtherGift {
    qint64 rowId = 0;
    QString item;
    QString manufacturer;
    QString description;
    qint64 qty = 0;
    qint64 returnQty = 0;
    QString store;
};
DbRows<OtherGift> otherGifts(const CDBConnection& db, qint64 partyGroupId);
// A new row with empty texts and quantities 0; id is its rowid.
Added addOtherGift(CDBConnection& db, qint64 partyGroupId);
DbResult deleteOtherGift(CDBConnection& db, qint64 rowId);
enum class OtherGiftColumn { Item, Manufacturer, Description, Qty, ReturnQty, Store };
DbResult setOtherGiftText(CDBConnection& db, qint64 rowId, OtherGiftColumn column, const QString& text);
DbResult setOtherGiftQuantity(CDBConnection& db, qint64 rowId, OtherGiftColumn column, qint64 quantity);

// One registry item as the selection dialog lists it for a family.
struct SelectionRow {
    qint64 categoryId = 0;
    QString category;
    qint64 giftId = 0;
    QString item;
    QString manufacturer;
    QString description;
    qint64 qty = 0;
    qint64 returnQty = 0;
    bool given = false; // the family has a GiftsGiven row for it
};
// Every registry item once, by category and name, with the family's quantities where it gave it.
DbRows<SelectionRow> selectionRows(const CDBConnection& db, qint64 partyGroupId);

// A row of the dialog that OK writes: given before, or given now.
struct GivenGift {
    qint64 giftId = 0;
    QString category;
    QString item;
    QString manufacturer;
    QString description;
    qint64 qty = 0;
    qint64 returnQty = 0;
};
// "Kitchen: (2) Toaster - Acme 4-slice  (Return 1)" and a line break.
QString giftLine(const GivenGift& gift);

struct GiftsSaved {
    DbResult result;
    QString description; // the lines of the gifts with a quantity above 0, in the order given
};
// Rewrites the family's GiftsGiven rows of `gifts` (a quantity of 0 or less removes the row),
// recounts each item's received and returned totals and writes its manufacturer and description
// back, all in one transaction: a failure leaves every row and total as it was.
GiftsSaved saveGiftsGiven(CDBConnection& db, qint64 partyGroupId, const std::vector<GivenGift>& gifts);

} // namespace gifts
