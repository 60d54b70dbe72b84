/*
 * Counts one party's invitations and attendance for the families a FamilyFilter picks. countsInto
 * builds one SELECT that returns a total row count plus one conditional sum per condition.
 * AttendanceSummary calls it twice: first over families (PartyDetails joined to GroupIDs), then
 * over persons (joined on through GuestNames to Invitees). Both passes pass the same filter to
 * appendFamilyFilter, and a failure in the family pass returns before persons are read.
 */
#include "invitations/AttendanceSummary.h"

#include "platform/DbValues.h"

namespace invitations {

namespace {

// A family counts once however many of its members are invited: the answer is kept per family
// and party in PartyDetails.
const QString familiesJoin = QStringLiteral(
    "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID ");

// One row per invited person whose family is invited to the same party.
const QString personsJoin = QStringLiteral(
    "FROM PartyDetails INNER JOIN ((GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
    "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID) ON (GroupIDs.GroupID = PartyDetails.GroupID) "
    "AND (PartyDetails.PartyID = Invitees.PartyID) ");

// A count of every row `join` gives for the party and the families of `families`, then one per
// condition, all in one pass: the rows are read once, however many counts they feed. A row whose
// column is Null meets no condition, as it would meet no WHERE. `params` binds the conditions' values.
DbResult countsInto(const CDBConnection& db, const QString& join, const QStringList& conditions, SqlParams params,
                    qint64 partyId, const FamilyFilter& families, std::vector<qint32>& results)
{
    QString sql = QStringLiteral("SELECT Count(1)");
    for (const QString& condition : conditions)
        sql += QStringLiteral(", COALESCE(SUM(CASE WHEN ") + condition + QStringLiteral(" THEN 1 ELSE 0 END), 0)");
    sql += QLatin1Char(' ') + join + QStringLiteral("WHERE PartyDetails.PartyID = :partyId ");
    // `params` is taken by value, so adding :partyId here leaves the caller's list untouched.
    params.emplace_back(QStringLiteral(":partyId"), partyId);
    appendFamilyFilter(sql, params, families);
    // One column for Count(1) plus one per condition: the single family condition gives 2 columns,
    // the three person conditions give 4.
    const int columns = int(conditions.size()) + 1;
    const DbRow<std::vector<qint32>> counts = db.readRow(sql, params, [columns](const QSqlQuery& row) {
        std::vector<qint32> out;
        for (int i = 0; i < columns; ++i)
            out.push_back(row.value(i).toInt());
        return out;
    });
    // With no row but a good result, `results` gets `columns` zeros, so the caller's at() calls
    // stay in range; on failure `results` is left as it was.
    if (counts.row)
        results = *counts.row;
    else if (counts.result)
        results.assign(size_t(columns), 0);
    return counts.result;
}

} // namespace

const std::array<QString, AttendanceCountSize>& attendanceCaptions()
{
    static const std::array<QString, AttendanceCountSize> captions = {
        QStringLiteral("Invitations:"), QStringLiteral("Received:"),      QStringLiteral("Outstanding:"),
        QStringLiteral("Invitees:"),    QStringLiteral("Attending:"),     QStringLiteral("Not Attending:"),
        QStringLiteral("Outstanding:"),
    };
    return captions;
}

void appendFamilyFilter(QString& sql, SqlParams& params, const FamilyFilter& families)
{
    if (families.everyFamily)
        return;
    // An empty category picks families without one, whether stored as Null or as an empty string.
    if (families.category.isEmpty()) {
        sql += QStringLiteral("AND (GroupIDs.Category IS NULL OR GroupIDs.Category = '' COLLATE LOCALE) ");
        return;
    }
    sql += QStringLiteral("AND GroupIDs.Category = :category COLLATE LOCALE ");
    params.emplace_back(QStringLiteral(":category"), families.category);
}

DbResult AttendanceSummary(qint64 partyId, AttendanceCounts& results, const CDBConnection& db,
                           const QString& category)
{
    // An empty string here means every family, unlike FamilyFilter::ofCategory(QString()), which
    // picks only the families without a category.
    return AttendanceSummary(partyId, results, db,
                             category.isEmpty() ? FamilyFilter::all() : FamilyFilter::ofCategory(category));
}

DbResult AttendanceSummary(qint64 partyId, AttendanceCounts& results, const CDBConnection& db,
                           const FamilyFilter& families)
{
    const QVariant yes = db::yesNo(true);
    const QVariant no = db::yesNo(false);
    std::vector<qint32> familyCounts;
    if (DbResult r = countsInto(db, familiesJoin, {QStringLiteral("PartyDetails.RSVPd = :answered")},
                                {{QStringLiteral(":answered"), yes}}, partyId, families, familyCounts);
        !r)
        return r;
    results[Invitations] = familyCounts.at(0);
    results[Received] = familyCounts.at(1);
    // Derived rather than counted: 10 invitations with 7 received gives 3 outstanding.
    results[Outstanding] = results[Invitations] - results[Received];

    std::vector<qint32> personCounts;
    // Each placeholder is numbered because every condition binds its own pair of values. The
    // conditions count answered and attending, answered and not attending, and unanswered and not
    // attending. Index 0 is every invited person.
    if (DbResult r = countsInto(db, personsJoin,
                                {QStringLiteral("PartyDetails.RSVPd = :answered1 AND Invitees.Attending = :attends1"),
                                 QStringLiteral("PartyDetails.RSVPd = :answered2 AND Invitees.Attending = :attends2"),
                                 QStringLiteral("PartyDetails.RSVPd = :answered3 AND Invitees.Attending = :attends3")},
                                {{QStringLiteral(":answered1"), yes}, {QStringLiteral(":attends1"), yes},
                                 {QStringLiteral(":answered2"), yes}, {QStringLiteral(":attends2"), no},
                                 {QStringLiteral(":answered3"), no}, {QStringLiteral(":attends3"), no}},
                                partyId, families, personCounts);
        !r)
        return r;
    results[Invitees] = personCounts.at(0);
    results[Attending] = personCounts.at(1);
    results[NotAttending] = personCounts.at(2);
    // Unanswered persons already marked as attending fall into none of the three conditions, so
    // they are counted only in Invitees.
    results[PersonsOutstanding] = personCounts.at(3);
    return {};
}

} // namespace invitations
