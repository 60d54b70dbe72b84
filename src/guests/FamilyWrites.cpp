/*
 * Creates and removes whole families, and holds the texts and small rules that the families window
 * and its actions use. addFamily inserts the GroupIDs row first and takes its new id, then the
 * primary person, then either the significant other or a placeholder, all in one transaction.
 * deleteFamily removes the persons and then the family row. The other functions build question
 * texts, choose the list row after a removal, count invitations, and put back a family's party
 * rows and primary invitees.
 */
#include "guests/FamilyWrites.h"

#include "guests/StoredText.h"
#include "platform/DbOutcome.h"
#include "platform/DbValues.h"

#include "names/NameComposer.h"
#include "names/PersonName.h"

#include <QObject>

namespace guests {

namespace {

enum class NewPerson { Primary, Partner, Placeholder };

// Both the significant other and the placeholder are Type 1 rows. GuestOf is Yes only for the
// placeholder.
DbResult insertPerson(const CDBConnection& db, qint64 groupId, NewPerson kind, const PersonNames& person,
                      const QString& casual)
{
    // The primary person leaves Type and GuestOf to their defaults (0 and No).
    const QString sql = kind == NewPerson::Primary
        ? QStringLiteral("INSERT INTO GuestNames (GroupID, GTitle, GFName, GLName, GSuffix, GCName) "
                         "VALUES (:groupId, :title, :first, :last, :suffix, :casual)")
        : QStringLiteral("INSERT INTO GuestNames (GroupID, GTitle, GFName, GLName, GSuffix, GCName, \"Type\", GuestOf) "
                         "VALUES (:groupId, :title, :first, :last, :suffix, :casual, 1, :guestOf)");
    SqlParams params{{QStringLiteral(":groupId"), groupId},
                     {QStringLiteral(":title"), storedText(person.title)},
                     {QStringLiteral(":first"), storedText(person.firstName)},
                     {QStringLiteral(":last"), storedText(person.lastName)},
                     {QStringLiteral(":suffix"), storedText(person.suffix)},
                     {QStringLiteral(":casual"), storedText(casual)}};
    if (kind != NewPerson::Primary)
        params.emplace_back(QStringLiteral(":guestOf"), db::yesNo(kind == NewPerson::Placeholder));
    return db.exec(sql, params);
}

} // namespace

// A title, suffix or casual name alone does not make a significant other; the family then gets a
// placeholder.
bool hasPartner(const NewFamily& family)
{
    return !names::trimBlanks(family.partner.firstName).isEmpty() || !names::trimBlanks(family.partner.lastName).isEmpty();
}

GuestListEntry newFamilyEntry(qint64 groupId, const NewFamily& family)
{
    return familyListEntry(groupId, formallyNamed(family.primary, family.primaryCasual),
                           hasPartner(family) ? std::optional<PersonNames>(formallyNamed(family.partner, family.partnerCasual))
                                              : std::nullopt);
}

// Group 0 stands in before the family is added; only the text is used.
QString newFamilyListEntry(const NewFamily& family) { return newFamilyEntry(0, family).text; }

AddedFamily addFamily(CDBConnection& db, const NewFamily& family)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return platform::failedWith<AddedFamily>(transaction.result());
    // Only the category: the column defaults give the rest of the family row, ChildFlag included.
    DbResult step = db.exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (:category)"),
                            {{QStringLiteral(":category"), storedText(family.category)}});
    if (!step)
        return platform::failedWith<AddedFamily>(step);
    // Read straight after the insert, before any other statement on the connection.
    const qint64 groupId = db.lastInsertId();

    // Type and GuestOf take their defaults: the primary person.
    step = insertPerson(db, groupId, NewPerson::Primary, family.primary, family.primaryCasual);
    if (step) {
        if (hasPartner(family)) {
            step = insertPerson(db, groupId, NewPerson::Partner, family.partner, family.partnerCasual);
        } else {
            // This placeholder keeps the suffix apart; the names boxes compose it anew once the primary
            // person's names are next saved.
            const PersonNames placeholder{
                QString(),
                fitNameColumn(names::trimBlanks(QStringLiteral("Guest Of ") + family.primary.title + u' '
                                                + family.primary.firstName)),
                family.primary.lastName, family.primary.suffix};
            step = insertPerson(db, groupId, NewPerson::Placeholder, placeholder, QStringLiteral("Guest"));
        }
    }
    // The commit happens only when every insert succeeded.
    if (step)
        step = transaction.commit();
    if (!step)
        return platform::failedWith<AddedFamily>(step);
    // The list entry is built from the entered names, not read back from the stored rows.
    return {step, groupId, newFamilyEntry(groupId, family)};
}

DbResult deleteFamily(CDBConnection& db, qint64 groupId)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    const SqlParams params{{QStringLiteral(":groupId"), groupId}};
    // The persons go before the family row they belong to, in one transaction.
    DbResult step = db.exec(QStringLiteral("DELETE FROM GuestNames WHERE GroupID = :groupId"), params);
    if (step)
        step = db.exec(QStringLiteral("DELETE FROM GroupIDs WHERE GroupID = :groupId"), params);
    if (step)
        step = transaction.commit();
    return step;
}

QString familyDisplayName(const QString& firstNameShown, const QString& lastNameShown)
{
    return names::formalName({}, firstNameShown, lastNameShown, {});
}

QString deleteFamilyQuestion(const QString& name)
{
    return QStringLiteral("Are you sure that you want to remove ") + name + QStringLiteral(" from the ")
           + QStringLiteral("list of Family and Friends?  All information about ") + name
           + QStringLiteral(" will be removed ") + QStringLiteral("including any significant other or children.");
}

// For example, removing row 3 of six leaves five and selects row 2; removing row 0 selects row 0.
// Removing the last of six (row 5) selects min(4, 4), which is 4. When no row is left, the result
// is -1.
int rowAfterFamilyRemoved(int removedRow, int remainingCount)
{
    if (remainingCount <= 0)
        return -1;
    if (removedRow <= 0)
        return 0;
    return std::min(removedRow - 1, remainingCount - 1);
}

InvitationCount countInvitations(const CDBConnection& db, const std::vector<qint64>& guestIds)
{
    InvitationCount counted;
    // An empty list counts 0. The first failure stops the count, and a good result without a row
    // is turned into a failure.
    for (const qint64 guestId : guestIds) {
        const DbRow<int> invitations =
            db.readRow(QStringLiteral("SELECT count(*) FROM Invitees WHERE GuestID = :guestId"),
                       {{QStringLiteral(":guestId"), guestId}}, [](const QSqlQuery& row) { return row.value(0).toInt(); });
        if (!invitations.result || !invitations.row) {
            counted.result = invitations.result ? DbResult::failure(QObject::tr("The invitations of a person could not be counted."))
                                                : invitations.result;
            return counted;
        }
        counted.count += *invitations.row;
    }
    return counted;
}

// The party rows are dropped first, so the update below only meets parties where the family still
// has an invitee. The update then marks the first invitee, ordered by Type and then GuestID, as
// -1, at each such party where no invitee of the family has a nonzero Primary.
DbResult keepInvitationRules(CDBConnection& db, qint64 groupId)
{
    const SqlParams family{{QStringLiteral(":groupId"), groupId}};
    const DbResult dropped = db.exec(
        QStringLiteral("DELETE FROM PartyDetails WHERE GroupID = :groupId AND NOT EXISTS ("
                       "SELECT 1 FROM Invitees INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE GuestNames.GroupID = PartyDetails.GroupID AND Invitees.PartyID = PartyDetails.PartyID)"),
        family);
    if (!dropped)
        return dropped;
    return db.exec(
        QStringLiteral("UPDATE Invitees SET \"Primary\" = -1 WHERE rowid IN ("
                       "SELECT (SELECT Invitees.rowid FROM Invitees "
                       "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE GuestNames.GroupID = PartyDetails.GroupID AND Invitees.PartyID = PartyDetails.PartyID "
                       "ORDER BY GuestNames.\"Type\", GuestNames.GuestID LIMIT 1) "
                       "FROM PartyDetails WHERE PartyDetails.GroupID = :groupId AND NOT EXISTS ("
                       "SELECT 1 FROM Invitees INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                       "WHERE GuestNames.GroupID = PartyDetails.GroupID AND Invitees.PartyID = PartyDetails.PartyID "
                       "AND Invitees.\"Primary\" <> 0))"),
        family);
}

QString removeInvitedChildQuestion()
{
    return QStringLiteral("A child you are removing has been invited to some of your parties.  You will lose all "
                          "RSVP and gift information about this child.  Do you want to continue?");
}

} // namespace guests
