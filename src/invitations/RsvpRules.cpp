/*
 * Database reads and writes behind a party's RSVPs: categories, invited families with answer
 * counts, the meal menu, a family's attendance, its RSVP mark and each person's attendance and
 * meal. A family is addressed by its PartyGroupID in PartyDetails. familyInvitees ties one party's
 * Invitees rows to that family's members and needs both :partyId and :partyGroupId bound. Writes
 * touching two tables run in one DbTransaction, and commit is reached only after every statement
 * has succeeded.
 */
#include "invitations/RsvpRules.h"

#include "guests/PartyFamilies.h"
#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/DbValues.h"

namespace invitations {

namespace {

// Binds only :partyGroupId; callers that use familyInvitees add :partyId themselves.
SqlParams partyGroup(qint64 partyGroupId) { return {{QStringLiteral(":partyGroupId"), partyGroupId}}; }

// The family's members invited to the party, as a condition on Invitees.
const QString familyInvitees = QStringLiteral(
    "Invitees.PartyID = :partyId AND Invitees.GuestID IN (SELECT GuestNames.GuestID FROM GuestNames "
    "INNER JOIN PartyDetails ON PartyDetails.GroupID = GuestNames.GroupID "
    "WHERE PartyDetails.PartyGroupID = :partyGroupId)");

} // namespace

DbRows<QString> rsvpCategoryChoices(const CDBConnection& db)
{
    DbRows<QString> read = db.readRows(
        QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' "
                       "UNION SELECT DISTINCT Category FROM GroupIDs"),
        {}, [](const QSqlQuery& row) { return db::toText(row.value(0)); });
    // Rows are sorted and made distinct whether or not the read succeeded. There is no event type
    // filter, blank values are not dropped, and no entry for all families is appended.
    QStringList texts(read.rows.begin(), read.rows.end());
    platform::sortDistinctTexts(texts);
    read.rows.assign(texts.begin(), texts.end());
    return read;
}

DbRows<InviteeEntry> partyInvitees(const CDBConnection& db, qint64 partyId, const FamilyFilter& families,
                                   AttendanceCounts* counts)
{
    QString condition;
    SqlParams params;
    // The filter is written into the condition text and its parameters, which are handed on
    // unchanged to partyFamilyEntries.
    appendFamilyFilter(condition, params, families);
    guests::PartyAnswerCounts answers;
    DbRows<guests::PartyFamilyEntry> listed = guests::partyFamilyEntries(db, partyId, condition, params, &answers);
    // Counts are filled only when asked for and only when the read succeeded. Unanswered families
    // are derived: 12 families with 9 answered gives 3.
    if (counts && listed.result)
        *counts = {answers.families, answers.answered, answers.families - answers.answered, answers.invitees,
                   answers.attending, answers.notAttending, answers.unanswered};
    return guests::asFamilyRows<InviteeEntry>(std::move(listed));
}

MealChoices mealChoices(const CDBConnection& db, qint64 partyId)
{
    MealChoices meals;
    const SqlParams params{{QStringLiteral(":partyId"), partyId}};
    const DbRow<bool> required =
        db.readRow(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = :partyId"), params,
                   [](const QSqlQuery& row) { return db::toBool(row.value(0)); });
    meals.result = required.result;
    // A missing party row reads as no meal required.
    meals.required = required.row.value_or(false);
    // The menu is read only when the flag was read and is true; otherwise choices stay empty.
    if (!meals.result || !meals.required)
        return meals;
    // MenuID breaks ties between items with equal names, so their order is stable.
    DbRows<MealChoice> read = db.readRows(
        QStringLiteral("SELECT MenuID, MenuItem FROM Menu WHERE PartyID = :partyId ORDER BY MenuItem COLLATE LOCALE, MenuID"),
        params, [](const QSqlQuery& row) { return MealChoice{row.value(0).toLongLong(), db::toText(row.value(1))}; });
    meals.result = read.result;
    meals.choices = std::move(read.rows);
    return meals;
}

DbRows<AttendanceRow> familyAttendance(const CDBConnection& db, qint64 partyId, qint64 partyGroupId)
{
    SqlParams params = partyGroup(partyGroupId);
    params.emplace_back(QStringLiteral(":partyId"), partyId);
    // Persons come in Type order, then by GuestID, rather than by name.
    return db.readRows(
        QStringLiteral("SELECT Invitees.GuestID, GTitle, GFName, GCName, GLName, GSuffix, Invitees.Attending, Invitees.MenuID "
                       "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID WHERE ")
            + familyInvitees + QStringLiteral(" ORDER BY GuestNames.\"Type\", GuestNames.GuestID"),
        params, [](const QSqlQuery& row) {
            AttendanceRow person;
            person.guestId = row.value(0).toLongLong();
            person.name = names::personName(db::toText(row.value(1)), db::toText(row.value(2)), db::toText(row.value(3)),
                                            db::toText(row.value(4)), db::toText(row.value(5)));
            person.attending = db::toBool(row.value(6));
            // A Null MenuID leaves menuId unset.
            if (!row.value(7).isNull())
                person.menuId = row.value(7).toLongLong();
            return person;
        });
}

DbRow<bool> rsvpReceived(const CDBConnection& db, qint64 partyGroupId)
{
    return db.readRow(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyGroupID = :partyGroupId"),
                      partyGroup(partyGroupId), [](const QSqlQuery& row) { return db::toBool(row.value(0)); });
}

DbResult setRsvpReceived(CDBConnection& db, qint64 partyId, qint64 partyGroupId, bool received)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    SqlParams params = partyGroup(partyGroupId);
    // Clearing the mark also sets Attending to 0 for every invited member of the family, in the
    // same transaction and before the mark itself changes. Only here is :partyId needed, for
    // familyInvitees.
    if (!received) {
        params.emplace_back(QStringLiteral(":partyId"), partyId);
        if (DbResult r = db.exec(QStringLiteral("UPDATE Invitees SET Attending = 0 WHERE ") + familyInvitees, params);
            !r)
            return r;
    }
    if (DbResult r = db.exec(QStringLiteral("UPDATE PartyDetails SET RSVPd = :rsvpd WHERE PartyGroupID = :partyGroupId"),
                             {{QStringLiteral(":rsvpd"), db::yesNo(received)},
                              {QStringLiteral(":partyGroupId"), partyGroupId}});
        !r)
        return r;
    // Every early return above skips the commit.
    return transaction.commit();
}

AttendanceChange setAttending(CDBConnection& db, qint64 partyId, qint64 partyGroupId, qint64 guestId,
                              bool attending)
{
    AttendanceChange change;
    DbTransaction transaction(db);
    if (!transaction.active()) {
        change.result = transaction.result();
        return change;
    }
    // The mark is read inside the transaction, so the check and the update below belong together.
    const DbRow<bool> answered = rsvpReceived(db, partyGroupId);
    if (!answered.result) {
        change.result = answered.result;
        return change;
    }
    // Only a row read as false is rewritten. A family without a PartyDetails row is left alone,
    // and answerRecorded stays false.
    if (answered.row && !*answered.row) {
        if (DbResult r = db.exec(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1 WHERE PartyGroupID = :partyGroupId"),
                                 partyGroup(partyGroupId));
            !r) {
            change.result = r;
            return change;
        }
        change.answerRecorded = true;
    }
    change.result = db.exec(
        QStringLiteral("UPDATE Invitees SET Attending = :attending WHERE PartyID = :partyId AND GuestID = :guestId"),
        {{QStringLiteral(":attending"), db::yesNo(attending)},
         {QStringLiteral(":partyId"), partyId},
         {QStringLiteral(":guestId"), guestId}});
    // The commit runs only when the attendance update succeeded.
    if (change.result)
        change.result = transaction.commit();
    // When the update or the commit fails, answerRecorded is cleared so the caller is not told of
    // a mark that was not stored.
    if (!change.result)
        change.answerRecorded = false;
    return change;
}

DbResult setMeal(CDBConnection& db, qint64 partyId, qint64 guestId, std::optional<qint64> menuId)
{
    // This is a single statement, so it runs without a transaction. The optional menuId is bound
    // through db::nullable.
    return db.exec(
        QStringLiteral("UPDATE Invitees SET MenuID = :menuId WHERE PartyID = :partyId AND GuestID = :guestId"),
        {{QStringLiteral(":menuId"), db::nullable(menuId)},
         {QStringLiteral(":partyId"), partyId},
         {QStringLiteral(":guestId"), guestId}});
}

} // namespace invitations
