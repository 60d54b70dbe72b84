/*
 * Tests for the category names derived from a wedding's bride and groom, and for rebuilding the
 * category picklist from their roles. A table of name pairs checks guestCategoryNames directly.
 * The CategoryRebuildTest fixture seeds one wedding event, role picklist entries, an "Old"
 * category for event type 1 and one for event type 2, and three persons, each in a group of their
 * own. Each test gives roles through saveRole, calls rebuildCategoryPicklist for type 1, and reads
 * the category list back in insertion order.
 */
#include "guests/FamilyNames.h"
#include "guests/GuestRules.h"
#include "guests/RolesAndCategories.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace guests;

namespace {

TEST(GuestCategoryNames, AreNamedFromTheCouple)
{
    struct Case {
        CoupleMember bride;
        CoupleMember groom;
        QStringList expected;
    };
    // The cases show the rules. Shared last names gain first initials. An empty first name gives
    // "Bride's family" or "Groom's family" but a bare "'s friend". Blanks around names are
    // trimmed. Last names differing only in letter case stay distinct.
    const Case cases[] = {
        {{"Mary", "Smith"},
         {"John", "Jones"},
         {"Smith family", "Jones family", "Smith family friend", "Jones family friend", "Mary's friend", "John's friend",
          "Mutual Friend"}},
        {{"Mary", "Smith"},
         {"John", "Smith"},
         {"M. Smith family", "J. Smith family", "M. Smith family friend", "J. Smith family friend", "Mary's friend",
          "John's friend", "Mutual Friend"}},
        {{"", "Smith"},
         {"John", " Smith "},
         {"Bride's family", "J. Smith family", "Bride's family friend", "J. Smith family friend", "'s friend",
          "John's friend", "Mutual Friend"}},
        {{" Mary ", "Smith"},
         {"", "Smith"},
         {"M. Smith family", "Groom's family", "M. Smith family friend", "Groom's family friend", "Mary's friend",
          "'s friend", "Mutual Friend"}},
        // A zero-width space pasted before a first name costs no initial; blanks of other kinds
        // inside a last name make it the same name.
        {{QString::fromUtf16(u"\u200BMary"), "Smith"},
         {QString::fromUtf16(u"\u3000John"), QString::fromUtf16(u"Smith\u200B")},
         {"M. Smith family", "J. Smith family", "M. Smith family friend", "J. Smith family friend", "Mary's friend",
          "John's friend", "Mutual Friend"}},
        {{"Mary", QString::fromUtf16(u"Van\tDyke")},
         {"Bob", "Van Dyke"},
         {"M. Van Dyke family", "B. Van Dyke family", "M. Van Dyke family friend", "B. Van Dyke family friend", "Mary's friend",
          "Bob's friend", "Mutual Friend"}},
        // Last names differing only in case are two families.
        {{"Mary", "Smith"},
         {"John", "smith"},
         {"Smith family", "smith family", "Smith family friend", "smith family friend", "Mary's friend", "John's friend",
          "Mutual Friend"}},
    };
    for (const Case& c : cases) {
        // The trace prints the expected list joined by slashes, which identifies the failing row.
        SCOPED_TRACE(c.expected.join(u'/').toStdString());
        EXPECT_EQ(guestCategoryNames(c.bride, c.groom), c.expected);
    }
}

// A wedding whose unique roles are the bride and the groom, with a category list of its own and
// one of another event type.
class CategoryRebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Event type 1 matches the picklist rows below. The other event type's "Other type" entry
        // exists only to show the rebuild leaves it alone.
        run("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) VALUES (1, 'Wedding', '', 0)");
        eventId = db->lastInsertId();
        // Bride and Groom carry ValueIDs 1 and 2, while Best Man carries 0. "Old" is the type 1
        // list a rebuild should replace.
        run("INSERT INTO Picklists (EventTypeID, ListType, \"Value\", ValueID) VALUES "
            "(1, 'Role', 'Bride', 1), (1, 'Role', 'Groom', 2), (1, 'Role', 'Best Man', 0), "
            "(1, 'Category', 'Old', 0), (2, 'Category', 'Other type', 0)");
        bride = person("Mary", "Smith");
        groom = person("John", "Jones");
        bestMan = person("Carl", "Best");
    }

    void run(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = db->exec(sql, params);
        // ASSERT_TRUE in a helper returns only from the helper, so the calling test keeps running
        // after a failed statement. The message shows the database's error.
        ASSERT_TRUE(result) << result.message().toStdString();
    }

    qint64 person(const QString& first, const QString& last)
    {
        // Each person gets a fresh group with an empty category, so no category is attached before
        // a test sets one.
        run(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('')"));
        const qint64 group = db->lastInsertId();
        run(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName) VALUES (:g, :f, :l)"),
            {{QStringLiteral(":g"), group}, {QStringLiteral(":f"), first}, {QStringLiteral(":l"), last}});
        return db->lastInsertId();
    }

    void role(qint64 guestId, const QString& role)
    {
        // Roles go through saveRole, the code under test, rather than a direct insert into Roles.
        ASSERT_TRUE(saveRole(*db, eventId, guestId, role));
    }

    QStringList categories(int eventTypeId)
    {
        QStringList values;
        // Ordering by rowid returns the entries in insertion order, which is the order the rebuilt
        // list is checked in.
        auto query = db->select(QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' "
                                               "AND EventTypeID = :t ORDER BY rowid"),
                                {{QStringLiteral(":t"), eventTypeId}});
        // A failed select leaves the list empty instead of crashing the test.
        while (query && query->next())
            values << query->value(0).toString();
        return values;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    qint64 eventId = 0;
    qint64 bride = 0;
    qint64 groom = 0;
    qint64 bestMan = 0;
};

TEST_F(CategoryRebuildTest, TheCoupleNamesTheListWhateverOrderTheirRolesWereGiven)
{
    // The groom's role first, in another letter case, and an ordinary role beside them.
    role(groom, QStringLiteral("groom"));
    // The best man's role must not take part in naming the list.
    role(bestMan, QStringLiteral("Best Man"));
    role(bride, QStringLiteral("Bride"));
    // The groom's role was saved first and in lower case, yet the expected list starts with the
    // bride's family.
    const CategoryRebuild rebuild = rebuildCategoryPicklist(*db, 1, eventId);
    ASSERT_TRUE(rebuild.result) << rebuild.result.message().toStdString();
    EXPECT_TRUE(rebuild.rebuilt);
    EXPECT_EQ(categories(1), (QStringList{"Smith family", "Jones family", "Smith family friend", "Jones family friend",
                                          "Mary's friend", "John's friend", "Mutual Friend"}));
    // The rebuild for type 1 leaves type 2's list unchanged.
    EXPECT_EQ(categories(2), QStringList{"Other type"});
}

// A wedding file of an earlier build stored the couple's categories with the tab pasted into a last
// name. Once a last name is edited, the list is written single-blanked: each category is still one
// entry, which finds all its families, and nothing the families hold is rewritten.
TEST_F(CategoryRebuildTest, AnEarlierBuildsCategoryWithATabStaysOneWithAllItsFamilies)
{
    const QString earlier = QString::fromUtf16(u"M. Van\tDyke family");
    // Both get a tab inside the last name, as the earlier build stored it. The groom then becomes
    // Bob so the initials differ (M. and B.).
    run(QStringLiteral("UPDATE GuestNames SET GLName = :l WHERE GuestID IN (:b, :g)"),
        {{QStringLiteral(":l"), QString::fromUtf16(u"Van\tDyke")}, {QStringLiteral(":b"), bride}, {QStringLiteral(":g"), groom}});
    run(QStringLiteral("UPDATE GuestNames SET GFName = 'Bob' WHERE GuestID = :g"), {{QStringLiteral(":g"), groom}});
    // The earlier build's category text, containing the tab, is put into the picklist next to
    // "Old".
    run(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (1, 'Category', :c)"), {{QStringLiteral(":c"), earlier}});
    for (const QString& family : {QStringLiteral("Aunt"), QStringLiteral("Uncle")}) {
        person(family, QStringLiteral("Van Dyke"));
        // max(GroupID) is the group that person() has just created, so each of the two extra
        // families is tagged with the tab category.
        run(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID = (SELECT max(GroupID) FROM GroupIDs)"),
            {{QStringLiteral(":c"), earlier}});
    }
    role(bride, QStringLiteral("Bride"));
    role(groom, QStringLiteral("Groom"));
    // The groom's last name edited to read as the bride's.
    run(QStringLiteral("UPDATE GuestNames SET GLName = 'Van Dyke' WHERE GuestID = :g"), {{QStringLiteral(":g"), groom}});
    const CategoryRebuild rebuild = rebuildCategoryPicklist(*db, 1, eventId);
    ASSERT_TRUE(rebuild.result) << rebuild.result.message().toStdString();
    EXPECT_EQ(categories(1).first(), QStringLiteral("M. Van Dyke family"));

    const TextList choices = categoryChoices(*db);
    ASSERT_TRUE(choices.result);
    // Exactly one choice may read as the family once blanks are single-spaced, so the tab entry
    // and the rebuilt entry must not both appear.
    const auto readsAsTheFamily = [](const QString& c) { return text::singleBlanked(c) == QStringLiteral("M. Van Dyke family"); };
    EXPECT_EQ(std::count_if(choices.values.begin(), choices.values.end(), readsAsTheFamily), 1) << choices.values.join(u'|').toStdString();
    // Every spelling finds both tagged families: the clean text, the tab text, and one differing
    // in letter case and blank count.
    for (const QString& chosen : {QStringLiteral("M. Van Dyke family"), earlier, QStringLiteral("m. van  dyke FAMILY")}) {
        const GuestList families = FillGuestList(*db, chosen);
        ASSERT_TRUE(families.result);
        EXPECT_EQ(families.entries.size(), 2u) << chosen.toStdString();
    }
    // The families' stored Category values still hold the tab text, because the rebuild rewrites
    // only the picklist.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Category = :c"), {{QStringLiteral(":c"), earlier}}).toInt(), 2);
}

TEST_F(CategoryRebuildTest, WithoutBothTheBrideAndTheGroomTheListStays)
{
    role(bride, QStringLiteral("Bride"));
    // With only the bride, the rebuild reports success but rebuilt stays false and "Old" remains.
    const CategoryRebuild rebuild = rebuildCategoryPicklist(*db, 1, eventId);
    EXPECT_TRUE(rebuild.result);
    EXPECT_FALSE(rebuild.rebuilt);
    EXPECT_EQ(categories(1), QStringList{"Old"});
}

TEST_F(CategoryRebuildTest, AFailedInsertLeavesTheOldListWhole)
{
    role(bride, QStringLiteral("Bride"));
    role(groom, QStringLiteral("Groom"));
    // The temporary trigger aborts any picklist insert whose value ends in "friend". The rebuild
    // therefore fails partway, after its "family" entries.
    run(QStringLiteral("CREATE TEMP TRIGGER refuseFriends BEFORE INSERT ON Picklists WHEN NEW.\"Value\" LIKE '%friend' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const CategoryRebuild rebuild = rebuildCategoryPicklist(*db, 1, eventId);
    EXPECT_FALSE(rebuild.result);
    EXPECT_FALSE(rebuild.rebuilt);
    // Neither "Old" being deleted nor the partial entries survive, and no transaction is left
    // open, so the failed rebuild left the list as it was.
    EXPECT_EQ(categories(1), QStringList{"Old"});
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(CategoryRebuildTest, ARoleIsOneRowPerPersonAndAnEmptyRoleRemovesIt)
{
    const auto rolesOf = [this](qint64 guestId) {
        QStringList values;
        auto query = db->select(QStringLiteral("SELECT Role FROM Roles WHERE GuestID = :g"), {{QStringLiteral(":g"), guestId}});
        while (query && query->next())
            values << query->value(0).toString();
        return values;
    };
    // A role of blanks only stores no row.
    ASSERT_TRUE(saveRole(*db, eventId, bestMan, QStringLiteral("   ")));
    EXPECT_EQ(rolesOf(bestMan), QStringList{});
    ASSERT_TRUE(saveRole(*db, eventId, bestMan, QStringLiteral("  Reader ")));
    // After a second role is saved, only one row remains for the person, holding the latest role.
    ASSERT_TRUE(saveRole(*db, eventId, bestMan, QStringLiteral("Best Man")));
    EXPECT_EQ(rolesOf(bestMan), QStringList{"Best Man"});
    // A null string removes the existing row.
    ASSERT_TRUE(saveRole(*db, eventId, bestMan, QString()));
    EXPECT_EQ(rolesOf(bestMan), QStringList{});
}

} // namespace
