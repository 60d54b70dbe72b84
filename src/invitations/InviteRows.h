#pragma once
#include "invitations/InvitationRules.h"
#include "platform/CDBConnection.h"
#include "platform/Collation.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

// The family rows of the invitation grid for one party and guest category, their counters, and
// the two bulk tools, as plain values the window only has to show.
namespace invitations {

// The category entry that shows every family, always last in the list.
QString allFamiliesAndFriends(); // "All Family and Friends"
// The category entry that shows the families of the persons holding a role at the wedding.
QString weddingPartyCategory();  // "Wedding Party"

struct PartyChoice {
    qint64 partyId = 0;
    QString name;
};
// The event's parties by name.
DbRows<PartyChoice> partyChoices(const CDBConnection& db, qint64 eventId);

// The guest categories of the wedding's pick list and of the families, without duplicates or Null,
// by value, followed by "All Family and Friends".
DbRows<QString> categoryChoices(const CDBConnection& db, qint64 eventTypeId);

struct InviteCounts {
    qint32 invitations = 0; // families with somebody invited
    qint32 invitees = 0;    // invited persons
    bool operator==(const InviteCounts&) const = default;
};

InviteCounts countInvitations(const std::vector<FamilyRow>& rows);

struct InviteView {
    std::vector<FamilyRow> rows; // sorted, every changed mark clear
    InviteCounts counts;
    DbResult result;
};

// The families of the category (every family for "All Family and Friends"; for "Wedding Party"
// the families with a member holding a role at the party's event, with all their members), each
// with its persons and whether they are invited to the party, sorted as the grid shows them.
InviteView loadInviteRows(const CDBConnection& db, qint64 partyId, const QString& category);

// Grid columns: 0 the narrow fixed column, 1 "Last Name", 2 onwards the person cells.
inline constexpr int LastNameColumn = 1;
inline constexpr int FirstPersonColumn = 2;
// The highest column used plus one, at least 4, so that "Accompanied By" always shows.
int gridColumnCount(const std::vector<FamilyRow>& rows);
QString columnHeader(int column);

// One sort key part per column from "Last Name" on: texts that both read as numbers compare as
// numbers, others in the order of names of every list (Collation.h), a person's name word by word.
struct SortKeyPart {
    QString text;
    std::optional<double> number;
    std::optional<platform::ListSortKey> collated; // empty for the missing cells of a shorter row
};
using RowSortKey = std::vector<SortKeyPart>;
// False only for texts QString::toDouble cannot read (nothing but blanks, or a first letter other
// than those of "inf" and "nan"), so that most names skip the parse.
bool mayReadAsNumber(QStringView text);
RowSortKey sortKey(const FamilyRow& row, const platform::ListCollator& collator = platform::listCollator());
bool sortsBefore(const RowSortKey& a, const RowSortKey& b);
// Ascending by the columns left to right; rows that compare equal keep their order.
void sortFamilyRows(std::vector<FamilyRow>& rows);

// Flips a person cell and sets the row's changed mark, keeping `counts` in step. A cell without a
// name is no person to toggle: false, nothing changed.
bool toggleCell(FamilyRow& row, std::size_t cell, InviteCounts& counts);

struct BulkResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    DbResult result; // the database's reason when Failed
};

// Invites every named person of every row, saving each changed row, in one transaction. On
// success `rows` and `counts` show what is stored and the changed marks stay set (the party's
// names are refreshed when the window leaves it); on failure nothing is stored and `rows` and
// `counts` are as they were.
BulkResult InviteAll(CDBConnection& db, qint64 partyId, std::vector<FamilyRow>& rows, InviteCounts& counts);

// The question UnInviteAll asks first.
QString unInviteAllQuestion();
// After Yes to `ask`, un-invites every person of every row in one transaction, without a
// question per family; the changed marks are cleared. No is Declined and changes nothing; a
// failure stores nothing and leaves `rows` and `counts` as they were.
BulkResult UnInviteAll(CDBConnection& db, qint64 partyId, std::vector<FamilyRow>& rows, InviteCounts& counts,
                       const AskQuestion& ask);

} // namespace invitations
