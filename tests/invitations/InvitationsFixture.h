/*
 * Shared fixture for the invitation tests. InvitationDb opens a fresh database per test and adds
 * one wedding event with a Reception party. It offers helpers that run SQL which must succeed,
 * insert families, persons and invitations as a save would, and read back a family's invitations
 * and PartyDetails count in compact strings. ScriptedAnswer and mustNotAsk supply AskQuestion
 * callbacks that record questions or forbid them. AnsweredAndOpenFamily adds one family that has
 * answered and one that has not.
 */
#pragma once
#include "invitations/InvitationRules.h"
#include "invitations/InviteRows.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// A wedding with one party in a fresh copy of the shipped database; each case adds the families
// it needs, written the way the program writes them.
namespace invitationstest {

using namespace invitations;

class InvitationDb : public ::testing::Test {
protected:
    // folder comes first so that the database copy exists before db connects to it, and db comes
    // before eventId and party, whose initialisers run SQL through it.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    qint64 eventId = addEvent();
    qint64 party = addParty(eventId, QStringLiteral("Reception"));

    void run(const QString& sql, const SqlParams& params = {})
    {
        const DbResult r = db->exec(sql, params);
        // Inside a helper, ASSERT_TRUE returns only from this helper; the failure is recorded, but
        // the calling test goes on.
        ASSERT_TRUE(r.ok()) << r.message().toStdString() << " in " << sql.toStdString();
    }
    qint64 number(const QString& sql, const SqlParams& params = {}) const
    {
        // toLongLong gives 0 for a value that is not a number.
        return db->value(sql, params).toLongLong();
    }
    qint64 addEvent()
    {
        // Every event gets EventTypeID 1, the type whose picklist rows
        // PickListsOfPartiesAndCategories expects to see.
        run(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Our Wedding')"));
        return db->lastInsertId();
    }
    qint64 addParty(qint64 event, const QString& name)
    {
        run(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, :n)"),
            {{QStringLiteral(":e"), event}, {QStringLiteral(":n"), name}});
        return db->lastInsertId();
    }
    qint64 addFamily(const QString& category = QStringLiteral("Friends"))
    {
        // Families default to Friends, so a test loading Friends sees them unless it names another
        // category.
        run(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (:c)"), {{QStringLiteral(":c"), category}});
        return db->lastInsertId();
    }
    qint64 addPerson(qint64 groupId, int type, const QString& first, const QString& last,
                     const QString& title = QStringLiteral(""))
    {
        // GSuffix is stored empty, and the first name is bound a second time as :f2 for GCName.
        run(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName, GSuffix, GCName) "
                           "VALUES (:g, :t, :title, :f, :l, '', :f2)"),
            {{QStringLiteral(":g"), groupId}, {QStringLiteral(":t"), type}, {QStringLiteral(":title"), title},
             {QStringLiteral(":f"), first}, {QStringLiteral(":l"), last}, {QStringLiteral(":f2"), first}});
        return db->lastInsertId();
    }
    // Invites the persons to the party as a save would leave them, the first as Primary; returns
    // the family's PartyGroupID.
    qint64 invite(qint64 groupId, const std::vector<qint64>& guests, qint64 atParty = 0)
    {
        // An atParty of 0 means the fixture's Reception party.
        const qint64 p = atParty ? atParty : party;
        run(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) "
                           "VALUES (:p, :g, 'sentinel formal', 'sentinel casual')"),
            {{QStringLiteral(":p"), p}, {QStringLiteral(":g"), groupId}});
        const qint64 partyGroupId = db->lastInsertId();
        // The first guest gets -1 and the rest 0; invitations() reads any nonzero Primary as "*".
        for (std::size_t i = 0; i < guests.size(); ++i)
            run(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, :primary)"),
                {{QStringLiteral(":p"), p}, {QStringLiteral(":g"), guests[i]}, {QStringLiteral(":primary"), i == 0 ? -1 : 0}});
        return partyGroupId;
    }

    InviteView load(const QString& category = allFamiliesAndFriends()) const
    {
        InviteView view = loadInviteRows(*db, party, category);
        // EXPECT rather than ASSERT, so a failed load is recorded and the view is still returned.
        EXPECT_TRUE(view.result.ok()) << view.result.message().toStdString();
        return view;
    }
    // The family's row as the grid holds it.
    FamilyRow rowOf(qint64 groupId) const
    {
        // Each call loads the whole default view and copies the family's row; if the family is not
        // shown, a failure is recorded and an empty row is returned.
        for (const FamilyRow& row : load().rows) {
            if (row.groupId == groupId)
                return row;
        }
        ADD_FAILURE() << "family " << groupId << " is not shown";
        return {};
    }
    // For an unknown person this returns one past the last cell after recording a failure, so
    // callers must not index with that result.
    static std::size_t cellOf(const FamilyRow& row, qint64 guestId)
    {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (row.cells[i].guestId == guestId)
                return i;
        }
        ADD_FAILURE() << "person " << guestId << " has no cell";
        return row.cells.size();
    }

    // The family's invitations at the party as "GuestID" with a "*" on the Primary one, by GuestID.
    QStringList invitations(qint64 groupId) const
    {
        // The join on GuestNames picks the family's members, so a person deleted from GuestNames
        // drops out of the list; only invitations to the fixture's party count.
        const auto read = db->readRows(QStringLiteral("SELECT Invitees.GuestID, Invitees.\"Primary\" FROM Invitees "
                                      "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                      "WHERE Invitees.PartyID = :p AND GuestNames.GroupID = :g ORDER BY Invitees.GuestID"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), groupId}},
                       [](const QSqlQuery& row) {
                           return row.value(0).toString() + (row.value(1).toInt() != 0 ? QStringLiteral("*") : QString());
                       });
        return QStringList(read.rows.begin(), read.rows.end());
    }
    qint64 familyRows(qint64 groupId) const
    {
        return number(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = :p AND GroupID = :g"),
                      {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), groupId}});
    }
    // Builds entries in the same form invitations() returns, so expectations can be written
    // directly.
    static QString primary(qint64 guestId) { return QString::number(guestId) + QStringLiteral("*"); }
    static QString invited(qint64 guestId) { return QString::number(guestId); }
};

// An answer to the withdrawal warning that records every question.
struct ScriptedAnswer {
    bool yes = true;
    QStringList asked = {};
    // The lambda captures this, so the ScriptedAnswer must outlive the callback, and a later
    // change to yes applies to the calls made after it.
    AskQuestion ask()
    {
        return [this](const QString& question) {
            asked << question;
            return yes;
        };
    }
};

inline AskQuestion mustNotAsk()
{
    // Returns yes after recording the failure, so the code under test carries on as if the user
    // had agreed.
    return [](const QString& question) {
        ADD_FAILURE() << "asked: " << question.toStdString();
        return true;
    };
}

// At the Reception, family A: three invited, answered, two attending; family B: two invited, no
// answer.
class AnsweredAndOpenFamily : public InvitationDb {
protected:
    qint64 a = addFamily(QStringLiteral("Friends"));
    qint64 a1 = addPerson(a, 0, QStringLiteral("Al"), QStringLiteral("Able"));
    qint64 a2 = addPerson(a, 1, QStringLiteral("Ada"), QStringLiteral("Able"));
    qint64 a3 = addPerson(a, 2, QStringLiteral("Abe"), QStringLiteral("Able"));
    qint64 aGroup = invite(a, {a1, a2, a3});
    qint64 b = addFamily(QStringLiteral("Work"));
    qint64 b1 = addPerson(b, 0, QStringLiteral("Bo"), QStringLiteral("Baker"));
    qint64 b2 = addPerson(b, 1, QStringLiteral("Bea"), QStringLiteral("Baker"));
    qint64 bGroup = invite(b, {b1, b2});

    // The constructor body runs after the fields, so the invitations exist before they are
    // updated: family A is RSVPd, and Al and Ada attend while Abe does not.
    AnsweredAndOpenFamily()
    {
        run(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1 WHERE PartyGroupID = :pg"), {{QStringLiteral(":pg"), aGroup}});
        run(QStringLiteral("UPDATE Invitees SET Attending = -1 WHERE GuestID IN (:x, :y)"),
            {{QStringLiteral(":x"), a1}, {QStringLiteral(":y"), a2}});
    }
};

} // namespace invitationstest
