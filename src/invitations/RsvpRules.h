#pragma once
#include "invitations/AttendanceSummary.h"
#include "platform/CDBConnection.h"

#include <QString>
#include <optional>
#include <vector>

// The answers of the families invited to a party: whether a family's answer came back, who of it
// attends and which meal each chose. A family's answer and its members' attendance move together:
// a family whose answer is not recorded has nobody attending, so the counts always add up.
namespace invitations {

// The categories the answers can be shown by: the values of every "Category" pick list and of the
// families, each once, a Null or empty category as one empty entry, in the user's order.
DbRows<QString> rsvpCategoryChoices(const CDBConnection& db);

// One invited family of the party as the family list shows it.
struct InviteeEntry {
    qint64 partyGroupId = 0;
    QString text; // the family's entry in the families list: "Smith Jr., John and Mary", "Smith, Dr."
};

// The families of `families` with a primary invited member at the party, each by its entry in the
// families list and in that list's order; families with equal texts stay separate entries.
// `counts`, where given, gets the counts AttendanceSummary gives for the same families, read in
// the same pass.
DbRows<InviteeEntry> partyInvitees(const CDBConnection& db, qint64 partyId, const FamilyFilter& families,
                                   AttendanceCounts* counts = nullptr);

struct MealChoice {
    qint64 menuId = 0;
    QString item;
};

struct MealChoices {
    bool required = false;            // the party's guests choose a meal
    std::vector<MealChoice> choices;  // by item, placeholders included; empty unless required
    DbResult result;
};

MealChoices mealChoices(const CDBConnection& db, qint64 partyId);

// One invited member of a family at the party, as the attendance grid shows it.
struct AttendanceRow {
    qint64 guestId = 0;
    QString name; // names::personName: "Dr. Smith", "Jamie Taylor"
    bool attending = false;
    std::optional<qint64> menuId;
};

// The family's members invited to the party: the primary person, the partner, then the children.
DbRows<AttendanceRow> familyAttendance(const CDBConnection& db, qint64 partyId, qint64 partyGroupId);

// Whether the family's answer is recorded; no row when the family is not invited.
DbRow<bool> rsvpReceived(const CDBConnection& db, qint64 partyGroupId);

// Records whether the family's answer came back. Clearing it also marks every invited member of
// the family as not attending, in the same transaction.
DbResult setRsvpReceived(CDBConnection& db, qint64 partyId, qint64 partyGroupId, bool received);

struct AttendanceChange {
    DbResult result;
    bool answerRecorded = false; // the family's answer had to be recorded first
};

// Stores whether the member attends. A family whose answer is not recorded gets it recorded in the
// same transaction: attending or not, the person then counts as answered, never as neither.
AttendanceChange setAttending(CDBConnection& db, qint64 partyId, qint64 partyGroupId, qint64 guestId,
                              bool attending);

// Stores the member's meal; no value is no choice made.
DbResult setMeal(CDBConnection& db, qint64 partyId, qint64 guestId, std::optional<qint64> menuId);

} // namespace invitations
