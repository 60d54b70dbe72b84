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

enum class Answered { Any, Yes, No };
enum class Attends { Any, Yes, No };

DbResult countInto(const CDBConnection& db, const QString& join, Answered answered, Attends attends,
                   qint64 partyId, const FamilyFilter& families, qint32& result)
{
    QString sql = QStringLiteral("SELECT Count(1) AS Total FROM (SELECT 1 ") + join
                  + QStringLiteral("WHERE PartyDetails.PartyID = :partyId ");
    SqlParams params{{QStringLiteral(":partyId"), partyId}};
    if (answered != Answered::Any) {
        sql += QStringLiteral("AND PartyDetails.RSVPd = :rsvpd ");
        params.emplace_back(QStringLiteral(":rsvpd"), db::yesNo(answered == Answered::Yes));
    }
    if (attends != Attends::Any) {
        sql += QStringLiteral("AND Invitees.Attending = :attending ");
        params.emplace_back(QStringLiteral(":attending"), db::yesNo(attends == Attends::Yes));
    }
    appendFamilyFilter(sql, params, families);
    sql += QLatin1Char(')');

    const DbRow<int> count = db.readRow(sql, params, [](const QSqlQuery& row) { return row.value(0).toInt(); });
    if (count.row)
        result = *count.row;
    return count.result;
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
    if (families.category.isEmpty()) {
        sql += QStringLiteral("AND (GroupIDs.Category IS NULL OR GroupIDs.Category = '') ");
        return;
    }
    sql += QStringLiteral("AND GroupIDs.Category = :category ");
    params.emplace_back(QStringLiteral(":category"), families.category);
}

DbResult AttendanceSummary(qint64 partyId, AttendanceCounts& results, const CDBConnection& db,
                           const QString& category)
{
    return AttendanceSummary(partyId, results, db,
                             category.isEmpty() ? FamilyFilter::all() : FamilyFilter::ofCategory(category));
}

DbResult AttendanceSummary(qint64 partyId, AttendanceCounts& results, const CDBConnection& db,
                           const FamilyFilter& families)
{
    if (DbResult r = countInto(db, familiesJoin, Answered::Any, Attends::Any, partyId, families,
                               results[Invitations]);
        !r)
        return r;
    if (DbResult r = countInto(db, familiesJoin, Answered::Yes, Attends::Any, partyId, families,
                               results[Received]);
        !r)
        return r;
    results[Outstanding] = results[Invitations] - results[Received];

    struct PersonCount {
        AttendanceCount index;
        Answered answered;
        Attends attends;
    };
    static constexpr PersonCount persons[] = {
        {Invitees, Answered::Any, Attends::Any},
        {Attending, Answered::Yes, Attends::Yes},
        {NotAttending, Answered::Yes, Attends::No},
        {PersonsOutstanding, Answered::No, Attends::No},
    };
    for (const PersonCount& p : persons) {
        if (DbResult r = countInto(db, personsJoin, p.answered, p.attends, partyId, families, results[p.index]);
            !r)
            return r;
    }
    return {};
}

} // namespace invitations
