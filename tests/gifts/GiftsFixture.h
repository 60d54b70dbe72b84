/*
 * Free helpers that insert the rows the gift tests start from through a CDBConnection: a party of
 * an event, and a family made of a new group, its primary guest, that guest's invitation and the
 * party's detail row. Each insert is checked with a gtest expectation that prints the failing SQL,
 * so a failed insert marks the test failed without stopping it, and the helper still returns
 * whatever lastInsertId gives.
 */
#pragma once
#include "platform/CDBConnection.h"

#include <gtest/gtest.h>

// Rows the gift tests start from: parties and families invited to them.
namespace giftstest {

// EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void; the new row's id is returned either way.
inline qint64 insertRow(CDBConnection& db, const QString& sql, const SqlParams& params = {})
{
    EXPECT_TRUE(db.exec(sql, params)) << sql.toStdString();
    return db.lastInsertId();
}

inline qint64 addParty(CDBConnection& db, qint64 eventId, const QString& name)
{
    return insertRow(db, QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, :n)"),
                     {{QStringLiteral(":e"), eventId}, {QStringLiteral(":n"), name}});
}

// A family of one primary person invited to the party; its PartyGroupID.
inline qint64 addFamily(CDBConnection& db, qint64 partyId, const QString& first, const QString& last,
                        const QString& suffix = {})
{
    // The inserts run in dependency order: the group id goes into the guest row, the guest id into
    // the invitation, and the group id again into the party's detail row.
    const qint64 group = insertRow(db, QStringLiteral("INSERT INTO GroupIDs DEFAULT VALUES"));
    const qint64 guest = insertRow(db,
                                   QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName, GSuffix) "
                                                  "VALUES (:g, 0, :f, :l, :s)"),
                                   {{QStringLiteral(":g"), group}, {QStringLiteral(":f"), first},
                                    {QStringLiteral(":l"), last}, {QStringLiteral(":s"), suffix}});
    insertRow(db, QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, -1)"),
              {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), guest}});
    // The PartyDetails row id is what the tests use as the family's PartyGroupID.
    return insertRow(db, QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)"),
                     {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), group}});
}

} // namespace giftstest
