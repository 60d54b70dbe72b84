/*
 * Reads the wedding's event row and its primary party's countdown, and rebuilds the event's name
 * from the holders of its roles. Each reader hands back the connection's DbResult together with an
 * optional row, so a failed read and a missing row stay apart. changeEventName takes at most two
 * last names in role order, composes the name from them and then writes it into the event, so the
 * stored name and the returned one match.
 */
#include "shell/WeddingRules.h"

#include "platform/DbValues.h"
#include "platform/TextValues.h"

namespace shell {

WeddingRead readWedding(const CDBConnection& db)
{
    // Event type 1 is the one read as the wedding; the lambda maps the four columns in SELECT
    // order onto a WeddingRow.
    DbRow<WeddingRow> read = db.readRow(
        QStringLiteral("SELECT EventTypeID, EventID, EventName, EventFlag FROM Events WHERE EventTypeID = :type"),
        {{QStringLiteral(":type"), 1}}, [](const QSqlQuery& row) {
            return WeddingRow{row.value(0).toLongLong(), row.value(1).toLongLong(), db::toText(row.value(2)), row.value(3).toInt()};
        });
    return {read.result, std::move(read.row)};
}

DaysLeftRead readDaysLeft(const CDBConnection& db, qint64 eventId, const QDate& today)
{
    // Only parties flagged primary are read, sorted by name so that the first by name comes first.
    DbRow<DaysLeft> read = db.readRow(QStringLiteral("SELECT PartyName, Date FROM Parties "
                                                     "WHERE EventID = :eventId AND PrimaryFlag > 0 "
                                                     "ORDER BY PartyName"),
                                      {{QStringLiteral(":eventId"), eventId}}, [&](const QSqlQuery& row) {
                                          // Shown in the status bar as names show.
                                          DaysLeft left{text::singleBlanked(db::toText(row.value(0))), std::nullopt};
                                          // daysTo counts from today to the party, so a party ten
                                          // days ahead gives 10 and one three days past gives -3.
                                          if (const std::optional<QDate> date = db::toDate(row.value(1)))
                                              left.days = today.daysTo(*date);
                                          return left;
                                      });
    return {read.result, std::move(read.row)};
}

// Only the first two names are used: {"Smith", "Jones", "Brown"} gives "Smith\Jones Wedding" and
// "Brown" is dropped.
QString composeEventName(const QStringList& lastNames)
{
    if (lastNames.isEmpty())
        return {};
    if (lastNames.size() == 1)
        return lastNames.at(0) + QStringLiteral("\\??? Wedding");
    return lastNames.at(0) + QLatin1Char('\\') + lastNames.at(1) + QStringLiteral(" Wedding");
}

EventNameChange changeEventName(CDBConnection& db, qint64 eventTypeId, qint64 eventId)
{
    EventNameChange change;
    QStringList lastNames;
    // The rows come sorted by the role's ValueID, and the callback answers true only while fewer
    // than two names are held.
    change.result = db.forEachRow(
        QStringLiteral("SELECT GuestNames.GLName, GuestNames.GSuffix, PickLists.ValueID "
                       "FROM Events "
                       "INNER JOIN Roles ON Events.EventID = Roles.EventID "
                       "INNER JOIN GuestNames ON GuestNames.GuestID = Roles.GuestID "
                       "INNER JOIN PickLists ON Roles.Role = PickLists.[Value] "
                       "AND Events.EventTypeID = PickLists.EventTypeID "
                       "WHERE PickLists.ValueID <> 0 AND PickLists.EventTypeID = :eventTypeId "
                       "AND PickLists.ListType = 'Role' "
                       "ORDER BY PickLists.ValueID"),
        {{QStringLiteral(":eventTypeId"), eventTypeId}}, [&](const QSqlQuery& row) {
            // Stored as the wizard writes it: a tab pasted into a last name one blank.
            lastNames << text::singleBlanked(db::toText(row.value(0)) + QLatin1Char(' ') + db::toText(row.value(1)));
            return lastNames.size() < 2;
        });
    // On a failed read nothing is written and the returned name stays empty.
    if (!change.result)
        return change;
    // With no role holders the composed name is empty, and that empty name is still written.
    change.name = composeEventName(lastNames);
    // The result now reports the UPDATE, replacing the read's result.
    change.result = db.exec(QStringLiteral("UPDATE Events SET EventName = :name WHERE EventID = :eventId"),
                            {{QStringLiteral(":name"), change.name}, {QStringLiteral(":eventId"), eventId}});
    return change;
}

} // namespace shell
