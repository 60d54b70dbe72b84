#pragma once
#include "guests/GuestRules.h"
#include "platform/CDBConnection.h"

#include <QString>

// Adding and removing whole families, and what the families window asks before it removes persons.
namespace guests {

// What frmAddGuest takes on OK, each value trimmed.
struct NewFamily {
    QString category;
    PersonNames primary;
    QString primaryCasual;
    PersonNames partner;
    QString partnerCasual;
};

// A significant other is written when the partner's first or last name is given; otherwise the
// family gets its "Guest Of" placeholder.
bool hasPartner(const NewFamily& family);

// The list entry of the new family, as familyListEntry composes it of the formally named persons.
QString newFamilyListEntry(const NewFamily& family);
// The same with the name the list orders it by.
GuestListEntry newFamilyEntry(qint64 groupId, const NewFamily& family);

struct AddedFamily {
    DbResult result;
    qint64 groupId = 0;
    GuestListEntry entry;
};

// Writes the family row, its primary person and either the significant other or the placeholder,
// all in one transaction: a failure leaves no row of the family behind.
AddedFamily addFamily(CDBConnection& db, const NewFamily& family);

// Removes the family with all its persons in one transaction; the database removes their roles,
// invitations and the family's per-party rows with them. A failure leaves every row in place.
DbResult deleteFamily(CDBConnection& db, qint64 groupId);

// The name the delete question shows: the first-name and last-name boxes as shown, joined and trimmed.
QString familyDisplayName(const QString& firstNameShown, const QString& lastNameShown);

// "Are you sure that you want to remove <name> from the list of Family and Friends?  All information
// about <name> will be removed including any significant other or children."
QString deleteFamilyQuestion(const QString& name);

// The list row to select after row `removedRow` was taken out of the list, leaving `remainingCount`
// entries: the entry before it, or the first when it was the first; -1 when the list is empty.
int rowAfterFamilyRemoved(int removedRow, int remainingCount);

// The invitations of the persons together. Removing an invited person loses its answers and gifts,
// so the window asks first (a child deleted, the children that lowering the number removes).
struct InvitationCount {
    DbResult result;
    int count = 0;
};
InvitationCount countInvitations(const CDBConnection& db, const std::vector<qint64>& guestIds);

// After persons of the family were removed: at each party the family keeps exactly one primary
// invitee (the first person left invited, primary person first), and a party where nobody of the
// family is invited any more loses the family's per-party row. Run it inside the removal's transaction.
DbResult keepInvitationRules(CDBConnection& db, qint64 groupId);

// The question before an invited child is removed.
QString removeInvitedChildQuestion();

} // namespace guests
