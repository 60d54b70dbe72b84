#pragma once
#include "checklists/CreateCheckLists.h"
#include "platform/CDBConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// The wedding's parties as the events window keeps them: reading and writing a party's details,
// renaming, adding and deleting parties, and switching between one combined ceremony-and-reception
// party and two separate ones.
namespace events {

// PrimaryFlag values: the ceremony or the combined party, and the separate reception.
inline constexpr int CeremonyFlag = 1;
inline constexpr int ReceptionFlag = 2;

QString ceremonyName();              // "Ceremony"
QString receptionName();             // "Reception"
QString ceremonyAndReceptionName();  // "Ceremony and Reception"

struct PartyEntry {
    qint64 partyId = 0;
    QString name;
    int primaryFlag = 0;
};

struct PartyRecord {
    qint64 partyId = 0;
    qint64 eventId = 0;
    QString name;
    int primaryFlag = 0;
    QString givenBy;
    std::optional<QDate> date;
    std::optional<QTime> time;
    QString theme;
    QString address;
    QString city;
    QString state;
    QString postalCode;
    QString country;
    std::optional<qint64> estGuests;
    QString style;
    QString colors;
    QString foodService;
    QString notes;
};

// The parties of the event, in the order stored.
std::vector<PartyEntry> listParties(const CDBConnection& db, qint64 eventId, DbResult* result = nullptr);
std::optional<PartyRecord> loadParty(const CDBConnection& db, qint64 partyId, DbResult* result = nullptr);

// The text columns a detail field writes.
enum class PartyText { GivenBy, Theme, Address, PostalCode, Country, Colors, City, State, Style, FoodService, Notes };

// The cities or states of every party of the database, without Null, for the pick lists.
QStringList distinctPartyValues(const CDBConnection& db, PartyText column);

// Each writes one column of the party's row; texts are stored without surrounding blanks, an empty
// text as the empty text.
DbResult saveText(CDBConnection& db, qint64 partyId, PartyText column, const QString& value);
DbResult saveEstGuests(CDBConnection& db, qint64 partyId, qint64 guests);
DbResult saveDate(CDBConnection& db, qint64 partyId, const std::optional<QDate>& date);
DbResult saveTime(CDBConnection& db, qint64 partyId, const std::optional<QTime>& time);

// A new wedding date: the checklists are regenerated for it and the date stored in one
// transaction, so a failed store leaves no checklists for a date that was never stored.
struct WeddingDateChange {
    bool refused = false; // the date has passed or the user cancelled: nothing written
    DbResult result;
};
WeddingDateChange changeWeddingDate(CDBConnection& db, qint64 eventId, qint64 partyId,
                                    const std::optional<QDate>& date, const checklists::Prompts& prompts,
                                    const QDate& today = QDate::currentDate());

// Stores the trimmed name; a name another party has in any letter case is refused as a duplicate.
DbResult renameParty(CDBConnection& db, qint64 partyId, const QString& name);

// The names the wedding's own parties carry, which the add-party dialog refuses (letter case counts).
bool isReservedPartyName(const QString& name);

// Adds an ordinary party with its default setups in one transaction: if a setup row fails, no
// party is left behind without its setups.
struct AddedParty {
    DbResult result;
    qint64 partyId = 0;
};
AddedParty addParty(CDBConnection& db, qint64 eventId, const QString& name);

// Deletes the party with everything recorded for it and brings the registry's received and
// returned quantities back in line with the gifts that remain, in one transaction.
DbResult deleteParty(CDBConnection& db, qint64 partyId);

// How many parties of the event have PrimaryFlag above 0: one when combined, two when separate.
qint64 primaryPartyCount(const CDBConnection& db, qint64 eventId);

// The combined party becomes "Ceremony" and a new "Reception" gets its default setups. One
// transaction: a failure leaves the wedding as it was.
DbResult separateCeremonyAndReception(CDBConnection& db, qint64 eventId);
// The separate reception goes with everything recorded for it and the ceremony becomes
// "Ceremony and Reception". One transaction.
DbResult combineCeremonyAndReception(CDBConnection& db, qint64 eventId);

} // namespace events
