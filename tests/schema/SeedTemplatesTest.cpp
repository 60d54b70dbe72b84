// The shipped templates from which a new wedding's budget, registry, checklists and music come:
// the rules their copies rely on, checked on a fresh copy of the shipped database.
#include "schema/SeedRows.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using seedtest::nameKey;
using seedtest::number;
using seedtest::rows;

namespace {

class SeedTemplatesTest : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
};

struct CountCase {
    const char* what;
    const char* sql;
    int atLeast;
};

TEST_F(SeedTemplatesTest, EverySeedTableIsShippedFilled)
{
    const CountCase cases[] = {
        {"budget categories", "SELECT count(*) FROM DefCategories", 10},
        {"budget lines", "SELECT count(*) FROM DefExpenseItems", 50},
        {"registry categories", "SELECT count(*) FROM DefaultRegistryCategories", 8},
        {"registry items", "SELECT count(*) FROM DefaultRegistry", 50},
        {"checklists", "SELECT count(*) FROM DefCheckLists", 1},
        {"checklist tasks", "SELECT count(*) FROM DefListItems", 40},
        {"suggested songs", "SELECT count(*) FROM songs", 30},
        {"envelope kinds", "SELECT count(*) FROM EnvelopeTypes", 1},
        {"label kinds", "SELECT count(*) FROM LabelTypes", 1},
        {"stationery kinds", "SELECT count(*) FROM StationeryTypes", 1},
        {"sheet makers", "SELECT count(*) FROM LabelManufacturers", 1},
        {"label sheets", "SELECT count(*) FROM LabelDefinitions", 5},
        {"card sheets offered for stationery", "SELECT count(*) FROM LabelDefinitions WHERE TentCard = -1", 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(number(*db, QString::fromUtf8(c.sql)), c.atLeast);
    }
}

struct NameCase {
    const char* what;
    const char* sql; // one column: the names
};

// The copies are matched by name or land in columns with a unique index, so two names that the
// database takes for the same (blanks around, other case) would break the setup of a new wedding.
TEST_F(SeedTemplatesTest, NamesThatMustBeUniqueAreDistinctAndNotBlank)
{
    const NameCase cases[] = {
        {"budget categories", "SELECT Category FROM DefCategories"},
        {"registry categories", "SELECT Category FROM DefaultRegistryCategories"},
        {"checklist names", "SELECT ListName FROM DefCheckLists"},
        {"envelope kinds", "SELECT Description FROM EnvelopeTypes"},
        {"label kinds", "SELECT Description FROM LabelTypes"},
        {"stationery kinds", "SELECT Description FROM StationeryTypes"},
        {"sheet makers", "SELECT Manufacturer FROM LabelManufacturers"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        QSet<QString> seen;
        for (const seedtest::Row& row : rows(*db, QString::fromUtf8(c.sql))) {
            const QString key = nameKey(row.at(0));
            EXPECT_FALSE(key.isEmpty()) << "a blank name";
            EXPECT_FALSE(seen.contains(key)) << "twice: " << qPrintable(row.at(0).toString());
            seen.insert(key);
        }
    }
}

struct ChildNameCase {
    const char* what;
    const char* sql; // two columns: the parent's key, the child's name
};

// A budget line is copied to every worksheet of its category, whose unique index refuses a second
// line of the same name and would abort the setup; the other lists would just show a task, item,
// song or sheet twice.
TEST_F(SeedTemplatesTest, NamesWithinOneParentAreDistinctAndNotBlank)
{
    const ChildNameCase cases[] = {
        {"budget lines of a category", "SELECT CategoryID, Item FROM DefExpenseItems"},
        {"registry items of a category", "SELECT CategoryID, Item FROM DefaultRegistry"},
        {"tasks of a checklist", "SELECT ListID, Item FROM DefListItems"},
        {"songs of a moment", "SELECT \"Suggested Use\", Song FROM songs"},
        {"part numbers of a maker", "SELECT ManufacturerID, PartNumber FROM LabelDefinitions"},
    };
    for (const ChildNameCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<QString, QSet<QString>> seen;
        for (const seedtest::Row& row : rows(*db, QString::fromUtf8(c.sql))) {
            const QString key = nameKey(row.at(1));
            QSet<QString>& siblings = seen[nameKey(row.at(0))];
            EXPECT_FALSE(key.isEmpty()) << "a blank name under " << qPrintable(row.at(0).toString());
            EXPECT_FALSE(siblings.contains(key))
                << "twice under " << qPrintable(row.at(0).toString()) << ": " << qPrintable(row.at(1).toString());
            siblings.insert(key);
        }
    }
}

struct ParentCase {
    const char* what;
    const char* childSql;  // one column: the parent each child row names
    const char* parentSql; // one column: the keys of the parents
};

TEST_F(SeedTemplatesTest, EveryChildRowNamesAnExistingParent)
{
    const ParentCase cases[] = {
        {"budget lines", "SELECT CategoryID FROM DefExpenseItems", "SELECT CategoryID FROM DefCategories"},
        {"registry items", "SELECT CategoryID FROM DefaultRegistry", "SELECT CategoryID FROM DefaultRegistryCategories"},
        {"checklist tasks", "SELECT ListID FROM DefListItems", "SELECT ListID FROM DefCheckLists"},
        {"label sheets", "SELECT ManufacturerID FROM LabelDefinitions", "SELECT ManufacturerID FROM LabelManufacturers"},
        {"stationery templates", "SELECT StationeryTypeID FROM StationeryTemplates",
         "SELECT StationeryTypeID FROM StationeryTypes"},
        {"sheets of templates printed several to a page",
         "SELECT LabelID FROM StationeryTemplates WHERE MultiplePerPage = -1", "SELECT LabelID FROM LabelDefinitions"},
    };
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.what);
        QSet<qint64> parents;
        for (const seedtest::Row& row : rows(*db, QString::fromUtf8(c.parentSql)))
            parents.insert(row.at(0).toLongLong());
        for (const seedtest::Row& row : rows(*db, QString::fromUtf8(c.childSql))) {
            EXPECT_FALSE(row.at(0).isNull()) << "a row without a parent";
            EXPECT_TRUE(parents.contains(row.at(0).toLongLong())) << "no parent " << row.at(0).toLongLong();
        }
    }
}

// A template with nothing under it is legal, but as shipped content it is a hole: most likely a
// mistyped key that moved its rows to another parent.
TEST_F(SeedTemplatesTest, EveryTemplateParentHasRowsUnderIt)
{
    const ParentCase cases[] = {
        {"budget categories", "SELECT CategoryID FROM DefExpenseItems", "SELECT CategoryID FROM DefCategories"},
        {"registry categories", "SELECT CategoryID FROM DefaultRegistry", "SELECT CategoryID FROM DefaultRegistryCategories"},
        {"checklists", "SELECT ListID FROM DefListItems", "SELECT ListID FROM DefCheckLists"},
        {"sheet makers", "SELECT ManufacturerID FROM LabelDefinitions", "SELECT ManufacturerID FROM LabelManufacturers"},
    };
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.what);
        QSet<qint64> used;
        for (const seedtest::Row& row : rows(*db, QString::fromUtf8(c.childSql)))
            used.insert(row.at(0).toLongLong());
        for (const seedtest::Row& row : rows(*db, QString::fromUtf8(c.parentSql)))
            EXPECT_TRUE(used.contains(row.at(0).toLongLong())) << "nothing under " << row.at(0).toLongLong();
    }
}

// The suggested budget hands out the total by these shares; every category gets a part of it.
TEST_F(SeedTemplatesTest, SuggestedSharesOfTheBudgetAddUpToAHundred)
{
    EXPECT_NEAR(number(*db, QStringLiteral("SELECT sum(PercentBgt) FROM DefCategories")), 100.0, 1e-9);
    for (const seedtest::Row& row : rows(*db, QStringLiteral("SELECT Category, PercentBgt FROM DefCategories"))) {
        SCOPED_TRACE(qPrintable(row.at(0).toString()));
        EXPECT_FALSE(row.at(1).isNull());
        EXPECT_GT(row.at(1).toDouble(), 0.0);
    }
}

// A template line's quantity is copied to every worksheet; a price times no quantity would
// silently drop the line from every total.
TEST_F(SeedTemplatesTest, EveryBudgetLineHasAQuantity)
{
    for (const seedtest::Row& row : rows(*db, QStringLiteral("SELECT Item, Qty FROM DefExpenseItems"))) {
        SCOPED_TRACE(qPrintable(row.at(0).toString()));
        EXPECT_FALSE(row.at(1).isNull());
        EXPECT_GT(row.at(1).toDouble(), 0.0);
    }
}

TEST_F(SeedTemplatesTest, ChecklistOffsetsAreNotNegative)
{
    const auto tasks = rows(*db, QStringLiteral("SELECT Item, \"Month\", Week, \"Day\" FROM DefListItems"));
    for (const seedtest::Row& row : tasks) {
        SCOPED_TRACE(qPrintable(row.at(0).toString()));
        for (int column = 1; column <= 3; ++column) {
            EXPECT_FALSE(row.at(column).isNull());
            EXPECT_GE(row.at(column).toInt(), 0);
        }
    }
}

// Tasks are generated in the order Month, Week, Day descending; that is their order in time only
// while fewer than four weeks and seven days are given beyond the months and weeks.
TEST_F(SeedTemplatesTest, ChecklistOffsetsAreWrittenInTheirLargestUnit)
{
    const auto tasks = rows(*db, QStringLiteral("SELECT Item, Week, \"Day\" FROM DefListItems"));
    for (const seedtest::Row& row : tasks) {
        SCOPED_TRACE(qPrintable(row.at(0).toString()));
        EXPECT_LE(row.at(1).toInt(), 3);
        EXPECT_LE(row.at(2).toInt(), 6);
    }
}

// Among tasks due the same day the sort order decides; two equal ones would list in no set order.
TEST_F(SeedTemplatesTest, TasksDueTheSameDayHaveDistinctSortOrders)
{
    const auto clashes = rows(*db,
        QStringLiteral("SELECT ListID, \"Month\", Week, \"Day\", SortOrder FROM DefListItems "
                       "GROUP BY ListID, \"Month\", Week, \"Day\", SortOrder HAVING count(*) > 1"));
    for (const seedtest::Row& row : clashes)
        ADD_FAILURE() << "list " << row.at(0).toInt() << " sort order " << row.at(4).toInt() << " is used twice";
}

// The song picker lists the songs by the moment they suit; every row of the programme a new
// wedding starts with should find songs under its own words.
TEST_F(SeedTemplatesTest, EveryMomentOfTheFirstMusicProgrammeHasSuggestedSongs)
{
    const char* moments[] = {
        "Prelude", "Processional", "Recessional", "Postlude", "Arrival of Newlyweds", "Bride and Groom dance",
        "Father and Daughter dance", "Mother and Son dance", "Wedding Party dance", "Cake Cutting", "Garter Toss",
        "Last Dance",
    };
    for (const char* moment : moments) {
        SCOPED_TRACE(moment);
        EXPECT_GE(number(*db, QStringLiteral("SELECT count(*) FROM songs WHERE \"Suggested Use\" = :use"),
                      {{QStringLiteral(":use"), QString::fromUtf8(moment)}}),
            2);
    }
}

// The picker hands back the song and its performer joined by "|" and splits them again there.
TEST_F(SeedTemplatesTest, EverySongHasATitleAndAPerformerWithoutTheSplitMark)
{
    for (const seedtest::Row& row : rows(*db, QStringLiteral("SELECT \"Suggested Use\", Song, SungBy FROM songs"))) {
        SCOPED_TRACE(qPrintable(row.at(1).toString()));
        for (const QVariant& text : row) {
            EXPECT_FALSE(text.toString().trimmed().isEmpty());
            EXPECT_FALSE(text.toString().contains(QLatin1Char('|')));
        }
    }
}

} // namespace
