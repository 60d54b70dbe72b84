/*
 * Checks that platform::textLimit gives a table column's text width, read through a CDBConnection
 * opened over a test program folder, and that the limit's fits() agrees with that width. A direct
 * insert then shows the database itself accepts a text of exactly that width and refuses one a
 * character longer. Finally, tooLongText is checked to name the field and its limit in its
 * message.
 */
#include "platform/CDBConnection.h"
#include "platform/TextLimits.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLimitsTest, WidthsAreReadFromTheSchemaOfTheFile)
{
    TestProgramFolder folder;
    CDBConnection db;
    struct Case {
        const char* table;
        const char* column;
        int length;
    };
    const Case cases[] = {
        {"CheckListItems", "Item", 255},
        {"Registry", "Item", 75}, // the same column name, another table
        {"PartyDetails", "ACarrierNo", 15},
        {"songs", "Suggested Use", 255}, // a quoted name
        {"CheckListItems", "AssignedTo", 255},
        {"Tables", "TableName", 50},
        {"PartyDetails", "RSVPNote", 0}, // a note of no width
        {"Stores", "Store", 100},
        {"Stores", "StoreID", 0},
        {"NoSuchTable", "Item", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const platform::TextLimit limit =
            platform::textLimit(db, QString::fromLatin1(c.table), QString::fromLatin1(c.column), QStringLiteral("field"));
        EXPECT_EQ(limit.length, c.length);
        EXPECT_TRUE(limit.fits(QString(c.length, QLatin1Char('x'))));
        // A length of 0 is not treated as a width: a one-character text still fits, as for the
        // note, StoreID and the missing table.
        EXPECT_EQ(limit.fits(QString(c.length + 1, QLatin1Char('x'))), c.length == 0);
    }
    // The width found is the one the database enforces.
    const platform::TextLimit item = platform::textLimit(db, QStringLiteral("Registry"), QStringLiteral("Item"),
                                                         QStringLiteral("item"));
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO Registry (Item) VALUES (:i)"),
                        {{QStringLiteral(":i"), QString(item.length, QLatin1Char('x'))}}));
    // One character past the width, the database refuses the insert.
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO Registry (Item) VALUES (:i)"),
                         {{QStringLiteral(":i"), QString(item.length + 1, QLatin1Char('x'))}}));
}

TEST(TextLimitsTest, TheMessageNamesTheFieldAndItsLimit)
{
    // The braces build a TextLimit from its length, 255, and the field's label.
    EXPECT_EQ(platform::tooLongText({255, QStringLiteral("hotel name")}),
              QStringLiteral("The hotel name can hold at most 255 characters."));
}

} // namespace
