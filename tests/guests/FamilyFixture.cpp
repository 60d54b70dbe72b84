/*
 * Test helpers for guest families. They insert rows into GroupIDs, GuestNames, Parties, Invitees
 * and Roles through the fixture's connection, and read results back as text rows or integer
 * counts. Each insert helper wraps its exec in EXPECT_TRUE, so a failed insert marks the test
 * failed while the helper still returns lastInsertId and the test runs on. Rows must be added in
 * dependency order: a family before its persons, and a party and a person before an invitation.
 * rowsOfFamily gathers nonzero counts per table for a family, its persons and its per-party rows,
 * so a test can compare the database before and after a write.
 */
#include "guests/FamilyFixture.h"
#include "support/QueryText.h"

#include <QSqlRecord>

qint64 FamilyFixture::addFamily(const QString& first, const QString& last, int childFlag)
{
    // The GroupIDs row comes first because the GuestNames row needs its GroupID. The primary
    // person's Type is not set here, so primaryOf's Type = 0 lookup depends on that column's
    // default.
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO GroupIDs (ChildFlag) VALUES (:flag)"),
                         {{QStringLiteral(":flag"), childFlag}}));
    // Read right after the GroupIDs insert, before the GuestNames insert changes the last insert
    // id.
    const qint64 groupId = db->lastInsertId();
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, GTitle, GFName, GLName) "
                                        "VALUES (:g, 'Mr.', :f, :l)"),
                         {{QStringLiteral(":g"), groupId}, {QStringLiteral(":f"), first}, {QStringLiteral(":l"), last}}));
    return groupId;
}

qint64 FamilyFixture::primaryOf(qint64 groupId)
{
    // Finds the family's primary person by Type 0 within the group; the first matching row's
    // GuestID is returned as an integer.
    return db->value(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = :g AND \"Type\" = 0"),
                     {{QStringLiteral(":g"), groupId}})
        .toLongLong();
}

qint64 FamilyFixture::addPerson(qint64 groupId, int type, const QString& first, const QString& last, const QVariant& age,
                                bool guestOf)
{
    // GuestOf is stored as -1 for true and 0 for false, the same convention used for
    // Invitees.Primary. The age is bound exactly as the caller passes it.
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GuestOf, GTitle, GFName, GLName, Age) "
                                        "VALUES (:g, :t, :o, '', :f, :l, :a)"),
                         {{QStringLiteral(":g"), groupId},
                          {QStringLiteral(":t"), type},
                          {QStringLiteral(":o"), guestOf ? -1 : 0},
                          {QStringLiteral(":f"), first},
                          {QStringLiteral(":l"), last},
                          {QStringLiteral(":a"), age}}));
    return db->lastInsertId();
}

qint64 FamilyFixture::addParty(const QString& name)
{
    // Every party made here belongs to the fixture's single EventId.
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, :n)"),
                         {{QStringLiteral(":e"), EventId}, {QStringLiteral(":n"), name}}));
    return db->lastInsertId();
}

void FamilyFixture::invite(qint64 partyId, qint64 guestId, bool primary)
{
    // Primary uses the -1/0 convention. Without a primary flag the invitation is stored with 0.
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, :pr)"),
                         {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), guestId}, {QStringLiteral(":pr"), primary ? -1 : 0}}));
}

void FamilyFixture::giveRole(qint64 guestId, const QString& role, qint64 eventId)
{
    // eventId defaults to the fixture's event. Passing another id (the writes tests use 7) gives a
    // role that only a delete by GuestID, not by event, would remove.
    EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, :r)"),
                         {{QStringLiteral(":e"), eventId}, {QStringLiteral(":g"), guestId}, {QStringLiteral(":r"), role}}));
}

QStringList FamilyFixture::rows(const QString& sql, const SqlParams& params)
{
    return testsupport::rowsText(*db, sql, params);
}

// Intended for single-value queries such as count(*): the first column of the first row is
// converted to an integer.
qint64 FamilyFixture::count(const QString& sql, const SqlParams& params) { return db->value(sql, params).toLongLong(); }

QStringList FamilyFixture::childNames(qint64 groupId)
{
    // Only Type 2 persons are children. Ordering by GuestID returns them in the order they were
    // inserted.
    return rows(QStringLiteral("SELECT GFName FROM GuestNames WHERE GroupID = :g AND \"Type\" = 2 ORDER BY GuestID"),
                {{QStringLiteral(":g"), groupId}});
}

QStringList FamilyFixture::rowsOfFamily(qint64 groupId, const std::vector<qint64>& guestIds,
                                        const std::vector<qint64>& partyGroupIds)
{
    QStringList out;
    // Only nonzero counts are listed, so a family with nothing left yields an empty list, while
    // one with a role on each of two persons yields two "Roles:1" entries.
    const auto note = [&out](const char* table, qint64 n) {
        if (n > 0)
            out << QStringLiteral("%1:%2").arg(QLatin1String(table)).arg(n);
    };
    const SqlParams group{{QStringLiteral(":id"), groupId}};
    // The group-level tables are counted by GroupID.
    note("GroupIDs", count(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE GroupID = :id"), group));
    note("GuestNames", count(QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = :id"), group));
    note("PartyDetails", count(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE GroupID = :id"), group));
    // GuestNames is counted again per GuestID, so a person moved to another group is still
    // reported. Roles and Invitees are counted per person across all events and parties.
    for (const qint64 guestId : guestIds) {
        const SqlParams guest{{QStringLiteral(":id"), guestId}};
        note("GuestNames", count(QStringLiteral("SELECT count(*) FROM GuestNames WHERE GuestID = :id"), guest));
        note("Roles", count(QStringLiteral("SELECT count(*) FROM Roles WHERE GuestID = :id"), guest));
        note("Invitees", count(QStringLiteral("SELECT count(*) FROM Invitees WHERE GuestID = :id"), guest));
    }
    for (const qint64 partyGroupId : partyGroupIds) {
        const SqlParams pg{{QStringLiteral(":id"), partyGroupId}};
        // Table names cannot be bound as parameters, so each fixed name is spliced into the text
        // with arg. Only this literal list ever reaches the SQL.
        for (const char* table : {"HotelRooms", "OtherGifts", "LabelText", "EnvelopeText", "StationeryText", "GiftsGiven"})
            note(table, count(QStringLiteral("SELECT count(*) FROM %1 WHERE PartyGroupID = :id").arg(QLatin1String(table)), pg));
    }
    // The entry order depends only on the query sequence and the input vectors, so two calls on
    // unchanged data compare equal.
    return out;
}
