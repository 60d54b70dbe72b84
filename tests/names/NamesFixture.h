/*
 * Gives the name-function tests a gtest fixture whose helpers write weddings as database rows and
 * read back the labels that composition stores. Each insert goes through run, which records a test
 * failure on any database error, and then returns the new row's id from lastInsertId. A test
 * chains these ids: event to party, family to persons, and invite links persons to a party. The
 * label, formal and casual readers fetch stored text by id so a test can compare it after the name
 * functions have run.
 */
#pragma once
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "names/NameErrors.h"
#include "names/QStringPrinting.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <vector>

// A small wedding in a fresh copy of the shipped database, for the tests of the name functions.
namespace namestest {

using namespace names;

// A null QString binds as NULL; the program writes empty text.
inline QString orEmpty(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// Turns a DbResult into a gtest assertion, so a failure message carries composerErrorText instead
// of a bare false.
inline ::testing::AssertionResult succeeded(const DbResult& result)
{
    if (result)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << composerErrorText(result).toStdString();
}

// Bound into GuestNames by addPerson, where a null field is written as empty text.
struct Names {
    QString title;
    QString first;
    QString last;
    QString suffix;
    QString casual;
};

// A small wedding: rows written the way the program writes them, with only what a case needs.
class NamesDb : public ::testing::Test {
protected:
    // folder must stay declared before db: members initialise in declaration order, and db is
    // opened from folder.connect().
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    COrvFunctions functions;

    void run(const QString& sql, const SqlParams& params = {})
    {
        const DbResult r = db->exec(sql, params);
        // A fatal assertion inside a helper leaves only this helper; the calling test records the
        // failure but keeps running.
        ASSERT_TRUE(r.ok()) << r.message().toStdString() << " in " << sql.toStdString();
    }
    qint64 addEvent()
    {
        // The doubled backslash is C++ escaping, so the stored EventName holds a single backslash
        // between the two surnames.
        run(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Smith \\ Jones Wedding')"));
        return db->lastInsertId();
    }
    // The defaults fill LabelConfiguration2, Separator and ShowChildNamesAs for a party that a
    // test does not tune.
    qint64 addParty(qint64 eventId, const QString& name, qint32 casualOptions = 10665,
                    const QString& separator = QStringLiteral("and"), const QString& children = QStringLiteral("Family"))
    {
        run(QStringLiteral("INSERT INTO Parties (EventID, PartyName, LabelConfiguration2, Separator, ShowChildNamesAs) "
                           "VALUES (:e, :n, :o, :s, :c)"),
            {{QStringLiteral(":e"), eventId}, {QStringLiteral(":n"), name}, {QStringLiteral(":o"), casualOptions},
             {QStringLiteral(":s"), separator}, {QStringLiteral(":c"), children}});
        return db->lastInsertId();
    }
    // A shower whose casual names are per family, first and last names, the children by name on
    // their own line, joined by "&" and shown as "Kids".
    qint64 addShower(qint64 eventId)
    {
        return addParty(eventId, QStringLiteral("Shower"),
                        option::PerFamily | option::FirstNames | option::LastNames | option::IncludeChildren
                            | option::ChildNamesWhereEntered | option::ChildrenOwnLine,
                        QStringLiteral("&"), QStringLiteral("Kids"));
    }
    // The childrenByName flag is stored in ChildFlag as 1 or 0, and the label starts as 'old
    // label' so a test can tell whether it was rewritten.
    qint64 addFamily(bool childrenByName = true, const QString& country = QStringLiteral("USA"))
    {
        run(QStringLiteral("INSERT INTO GroupIDs (Address, City, State, PostalCode, Country, ChildFlag, Label) "
                           "VALUES ('12 Elm St', 'Springfield', 'IL', '62701', :country, :flag, 'old label')"),
            {{QStringLiteral(":country"), country}, {QStringLiteral(":flag"), childrenByName ? 1 : 0}});
        return db->lastInsertId();
    }
    // When guestOf is true, GuestOf is stored as -1 and otherwise as 0, the same true/false
    // convention that invite uses for Primary.
    qint64 addPerson(qint64 groupId, int type, const Names& n, int age = 0, bool guestOf = false)
    {
        run(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GuestOf, GTitle, GFName, GLName, GSuffix, GCName, Age) "
                           "VALUES (:g, :t, :o, :title, :first, :last, :suffix, :casual, :age)"),
            {{QStringLiteral(":g"), groupId}, {QStringLiteral(":t"), type}, {QStringLiteral(":o"), guestOf ? -1 : 0},
             {QStringLiteral(":title"), orEmpty(n.title)}, {QStringLiteral(":first"), orEmpty(n.first)},
             {QStringLiteral(":last"), orEmpty(n.last)}, {QStringLiteral(":suffix"), orEmpty(n.suffix)},
             {QStringLiteral(":casual"), orEmpty(n.casual)}, {QStringLiteral(":age"), age}});
        return db->lastInsertId();
    }
    // Invites the persons, the first as the family's primary invitee; returns the PartyGroupID.
    qint64 invite(qint64 partyId, qint64 groupId, const std::vector<qint64>& guests)
    {
        // Reuses the family's existing PartyDetails row, so a second call for the same party and
        // family adds invitees under one PartyGroupID; 0 is taken to mean no row yet.
        qint64 partyGroupId = db->value(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE PartyID = :p AND GroupID = :g"),
                                        {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), groupId}})
                                  .toLongLong();
        if (partyGroupId == 0) {
            // Seeded with placeholder labels so a test can see whether composition replaced them.
            run(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (:p, :g, 'old formal', 'old casual')"),
                {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), groupId}});
            partyGroupId = db->lastInsertId();
        }
        // Only the first guest of each call is marked Primary (-1). A second call for the same
        // family also marks its own first guest.
        bool first = true;
        for (const qint64 guest : guests) {
            run(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, :primary)"),
                {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), guest}, {QStringLiteral(":primary"), first ? -1 : 0}});
            first = false;
        }
        return partyGroupId;
    }
    // Reads a single value, binding the id as :id; label, formal and casual are thin wrappers over
    // it.
    QString text(const QString& sql, qint64 id)
    {
        return db->value(sql, {{QStringLiteral(":id"), id}}).toString();
    }
    QString label(qint64 groupId) { return text(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = :id"), groupId); }
    QString formal(qint64 partyGroupId)
    {
        return text(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE PartyGroupID = :id"), partyGroupId);
    }
    QString casual(qint64 partyGroupId)
    {
        return text(QStringLiteral("SELECT CasualLabel FROM PartyDetails WHERE PartyGroupID = :id"), partyGroupId);
    }
};

inline const Names John{QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), QString(), QStringLiteral("Johnny")};
inline const Names Mary{QStringLiteral("Mrs."), QStringLiteral("Mary"), QStringLiteral("Smith"), QString(), QString()};
inline const Names MaryJones{QStringLiteral("Ms."), QStringLiteral("Mary"), QStringLiteral("Jones"), QString(), QString()};
// Matches the address written by addFamily, as composed labels lay it out: a leading CRLF, then
// two spaces after the comma and before the postcode.
inline const QString Address = QStringLiteral("\r\n12 Elm St\r\nSpringfield,  IL  62701");

} // namespace namestest
