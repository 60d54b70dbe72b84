#pragma once
#include "guests/GeneratedWedding.h"
#include "support/RecordingHost.h"

#include <QString>

// What the seating window's benchmark and picture need besides a generated wedding: a main window
// (RecordingHost) that names the party to open, and that party.
inline void nameParty(RecordingHost& host, const QString& party)
{
    host.dateFormat = QStringLiteral("MM/dd/yyyy");
    host.timeFormat = QStringLiteral("h:nn AP");
    host.currentParty = party;
}

struct PartyInfo {
    qint64 partyId = 0;
    QString name;
    int attending = 0;
};

// The party with the most attending guests.
inline PartyInfo largestParty()
{
    CDBConnection db;
    const auto read = db.readRow(QStringLiteral("SELECT p.PartyID, p.PartyName, count(*) FROM Invitees i "
                                                "JOIN Parties p ON p.PartyID = i.PartyID WHERE i.Attending = -1 "
                                                "GROUP BY p.PartyID ORDER BY count(*) DESC LIMIT 1"),
                                 {}, [](const QSqlQuery& row) {
                                     return PartyInfo{row.value(0).toInt(), row.value(1).toString(), row.value(2).toInt()};
                                 });
    if (!read.result || !read.row)
        qFatal("no party with attending guests: %s", qPrintable(read.result.message()));
    return *read.row;
}

struct SeatedFamily {
    qint32 groupId = 0;
    qint32 tableId = 0;
    int members = 0;
};

// Takes the largest family seated at one table of the party off its seats, as if it had never
// been seated: its seats stay free for it.
inline SeatedFamily unseatLargestFamily(qint64 partyId)
{
    CDBConnection db;
    const SqlParams party = {{QStringLiteral(":p"), partyId}};
    const auto read = db.readRow(QStringLiteral("SELECT g.GroupID, i.TableID, count(*) FROM Invitees i "
                                                "JOIN GuestNames g ON g.GuestID = i.GuestID "
                                                "WHERE i.PartyID = :p AND i.Attending = -1 AND i.Seat <> 0 "
                                                "GROUP BY g.GroupID, i.TableID ORDER BY count(*) DESC, g.GroupID LIMIT 1"),
                                 party, [](const QSqlQuery& row) {
                                     return SeatedFamily{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt()};
                                 });
    if (!read.result || !read.row)
        qFatal("no seated family: %s", qPrintable(read.result.message()));
    const DbResult r = db.exec(QStringLiteral("UPDATE Invitees SET TableID = 0, Seat = 0 WHERE PartyID = :p "
                                              "AND GuestID IN (SELECT GuestID FROM GuestNames WHERE GroupID = :g)"),
                               {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), read.row->groupId}});
    if (!r)
        qFatal("cannot unseat the family: %s", qPrintable(r.message()));
    return *read.row;
}
