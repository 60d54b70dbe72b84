/*
 * Tests registry categories and items, stores and the per-family gifts-given records, each against
 * a fresh database. GiftRulesTest connects in SetUp and offers helpers that add categories or
 * items under event 1 and read one integer bound to :id. GiftsGivenTest builds on it with a party,
 * two families and two kitchen items, a GivenGift builder and a reader of an item's received and
 * returned totals. Several tests install SQLite triggers that abort one statement, to show a
 * multi-step change is undone as a whole. The last test checks the library's readers column by
 * column against hand-written queries.
 */
#include "gifts/GiftRules.h"
#include "gifts/GiftsFixture.h"
#include "gifts/RegistryRules.h"
#include "gifts/StoreRules.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class GiftRulesTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.connect(); }

    // Adds a category under event 1 and returns its new id; item does the same for an item in a
    // category.
    qint64 category(const QString& name) { return gifts::addRegistryCategory(*db, 1, name).id; }
    qint64 item(qint64 categoryId, const QString& name) { return gifts::addRegistryItem(*db, categoryId, name).id; }
    // Runs sql with id bound to :id and returns the first column of the first row as an integer,
    // used here for counts and single values.
    qint64 number(const QString& sql, qint64 id)
    {
        return db->value(sql, {{QStringLiteral(":id"), id}}).toLongLong();
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
};

TEST_F(GiftRulesTest, CategoryNamedLikeAnotherInAnyCaseIsRefusedAsDuplicate)
{
    // The duplicate check ignores case: "KITCHEN" against "Kitchen" fails with a duplicate-key
    // result, not a generic error, and the message names the category as typed.
    ASSERT_GT(category(QStringLiteral("Kitchen")), 0);
    const gifts::Added again = gifts::addRegistryCategory(*db, 1, QStringLiteral("KITCHEN"));
    EXPECT_FALSE(again.result);
    EXPECT_TRUE(again.result.isDuplicateKey());
    EXPECT_EQ(gifts::duplicateCategoryMessage(QStringLiteral("KITCHEN")),
              QStringLiteral("You already have a category named KITCHEN.  Duplicates are not allowed."));
}

TEST_F(GiftRulesTest, LoadListsEmptyCategoriesOnceAndItemsByName)
{
    const qint64 kitchen = category(QStringLiteral("Kitchen"));
    category(QStringLiteral("Bath"));
    item(kitchen, QStringLiteral("toaster"));
    item(kitchen, QStringLiteral("Blender"));
    // Bath has no items, so it appears once with no giftId; Kitchen gives one row per item, so
    // three rows in all, Bath first and Kitchen's items by name.
    const DbRows<gifts::RegistryRow> rows = gifts::loadRegistry(*db);
    ASSERT_TRUE(rows.result);
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].category, QStringLiteral("Bath"));
    EXPECT_FALSE(rows.rows[0].giftId.has_value());
    EXPECT_EQ(rows.rows[1].item, QStringLiteral("Blender"));
    EXPECT_EQ(rows.rows[2].item, QStringLiteral("toaster"));
}

TEST_F(GiftRulesTest, RegisteredQuantityRoundsHalvesToEvenAndRefusesText)
{
    // Halves round to even, so 2.5 gives 2 and 3.5 gives 4; surrounding spaces are ignored, while
    // text, an empty string and a number past the 32-bit range give no value.
    const struct {
        const char* typed;
        std::optional<qint64> stored;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-3", -3}, {" 7 ", 7}, {"abc", std::nullopt}, {"", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(gifts::parseQuantity(QString::fromLatin1(c.typed), QLocale::c()), c.stored);
    }
}

TEST_F(GiftRulesTest, DeletingAStoreClearsItsItemsAndLeavesOtherGiftNames)
{
    const qint64 kitchen = category(QStringLiteral("Kitchen"));
    const qint64 toaster = item(kitchen, QStringLiteral("Toaster"));
    const qint64 kettle = item(kitchen, QStringLiteral("Kettle"));
    // The apostrophes make sure a store name with quotes is stored and matched without breaking
    // the statement.
    const qint64 store = gifts::addStore(*db, QStringLiteral("O'Brien's")).id;
    const qint64 other = gifts::addStore(*db, QStringLiteral("Macy's")).id;
    ASSERT_TRUE(gifts::setItemStore(*db, toaster, store));
    ASSERT_TRUE(gifts::setItemStore(*db, kettle, store));
    EXPECT_EQ(gifts::storeUseCount(*db, store), 2);
    EXPECT_EQ(gifts::storeUseCount(*db, other), 0);

    // Deleting a store keeps its items but sets their StoreID to 0, so both stay in Kitchen while
    // the store row is gone.
    ASSERT_TRUE(gifts::deleteStore(*db, store));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry WHERE StoreID = :id"), store), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Registry WHERE StoreID = 0 AND CategoryID = :id"), kitchen), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM Stores WHERE StoreID = :id"), store), 0);
}

TEST_F(GiftRulesTest, StoreDeleteThatFailsPartWayKeepsTheItemsStore)
{
    const qint64 toaster = item(category(QStringLiteral("Kitchen")), QStringLiteral("Toaster"));
    const qint64 store = gifts::addStore(*db, QStringLiteral("Acme")).id;
    ASSERT_TRUE(gifts::setItemStore(*db, toaster, store));
    // The trigger refuses the Stores delete; the item still pointing at the store shows that
    // clearing its items' StoreID is undone along with the refused delete.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Stores "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(gifts::deleteStore(*db, store));
    EXPECT_EQ(number(QStringLiteral("SELECT StoreID FROM Registry WHERE GiftID = :id"), toaster), store);
}

TEST_F(GiftRulesTest, StoreRenameTrimsAndRefusesATakenNameInAnyCase)
{
    const qint64 acme = gifts::addStore(*db, QStringLiteral("Acme")).id;
    const qint64 other = gifts::addStore(*db, QStringLiteral("  Bell  ")).id;
    // addStore keeps the name untrimmed, but renameStore trims before both its duplicate check and
    // its write: " acme " collides with "Acme", and " Acme Home " is saved as "Acme Home".
    EXPECT_EQ(gifts::loadStore(*db, other).row->name, QStringLiteral("  Bell  ")) << "added as typed";
    const DbResult taken = gifts::renameStore(*db, other, QStringLiteral(" acme "));
    EXPECT_TRUE(taken.isDuplicateKey());
    ASSERT_TRUE(gifts::renameStore(*db, acme, QStringLiteral(" Acme Home ")));
    EXPECT_EQ(gifts::loadStore(*db, acme).row->name, QStringLiteral("Acme Home"));
}

class GiftsGivenTest : public GiftRulesTest {
protected:
    void SetUp() override
    {
        GiftRulesTest::SetUp();
        party = giftstest::addParty(*db, 1, QStringLiteral("Reception"));
        first = giftstest::addFamily(*db, party, QStringLiteral("John"), QStringLiteral("Smith"));
        second = giftstest::addFamily(*db, party, QStringLiteral("Ann"), QStringLiteral("Lee"));
        kitchen = category(QStringLiteral("Kitchen"));
        toaster = item(kitchen, QStringLiteral("Toaster"));
        kettle = item(kitchen, QStringLiteral("Kettle"));
    }
    // Builds a GivenGift for the toaster, or for any other id the kettle, with fixed category,
    // manufacturer and description; qty and returned are the family's typed numbers.
    gifts::GivenGift given(qint64 giftId, qint64 qty, qint64 returned)
    {
        return {giftId, QStringLiteral("Kitchen"), giftId == toaster ? QStringLiteral("Toaster") : QStringLiteral("Kettle"),
                QStringLiteral("Acme"), QStringLiteral("4-slice"), qty, returned};
    }
    QString totals(qint64 giftId)
    {
        // Reads an item's Rcvd and ReturnQty as "rcvd/returned", for example "2/1".
        return db->value(QStringLiteral("SELECT Rcvd || '/' || ReturnQty FROM Registry WHERE GiftID = :id"),
                         {{QStringLiteral(":id"), giftId}})
            .toString();
    }

    qint64 party = 0, first = 0, second = 0, kitchen = 0, toaster = 0, kettle = 0;
};

TEST_F(GiftsGivenTest, TotalsFollowEveryFamilysGifts)
{
    const gifts::GiftsSaved saved = gifts::saveGiftsGiven(*db, first, {given(toaster, 2, 1)});
    ASSERT_TRUE(saved.result) << saved.result.message().toStdString();
    // One line per gift: "Category: (qty) Item - Manufacturer Description  (Return n)" ending in
    // CRLF. Rcvd then sums over families: 2 from the first and 1 from the second give 3.
    EXPECT_EQ(saved.description, QStringLiteral("Kitchen: (2) Toaster - Acme 4-slice  (Return 1)\r\n"));
    EXPECT_EQ(totals(toaster), QStringLiteral("2/1"));

    ASSERT_TRUE(gifts::saveGiftsGiven(*db, second, {given(toaster, 1, 0)}).result);
    EXPECT_EQ(totals(toaster), QStringLiteral("3/1"));

    // Setting the first family's quantity to 0 deletes its row, so totals fall back to the second
    // family's 1/0 even though this gift carries a return of 1; the quoted texts are still written
    // to the item.
    gifts::GivenGift quoted = given(toaster, 0, 1);
    quoted.manufacturer = QStringLiteral("Acme \"Pro\"");
    quoted.description = QStringLiteral("4\" wide");
    const gifts::GiftsSaved none = gifts::saveGiftsGiven(*db, first, {quoted});
    EXPECT_EQ(db->value(QStringLiteral("SELECT Manufacturer || '|' || Description FROM Registry WHERE GiftID = :id"),
                        {{QStringLiteral(":id"), toaster}})
                  .toString(),
              QStringLiteral("Acme \"Pro\"|4\" wide"))
        << "written back as typed, even for a quantity set back to 0";
    EXPECT_TRUE(none.description.isEmpty());
    EXPECT_EQ(totals(toaster), QStringLiteral("1/0")) << "a quantity of 0 removes the family's row";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GiftsGiven WHERE PartyGroupID = :id"), first), 0);
}

TEST_F(GiftsGivenTest, FailurePartWayLeavesEveryRowAndTotalAsBefore)
{
    ASSERT_TRUE(gifts::saveGiftsGiven(*db, first, {given(toaster, 2, 0)}).result);
    // Only the kettle's insert is refused, yet the toaster listed before it keeps its total of 2
    // and the family's Qty of 2, so the whole save is undone together.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON GiftsGiven WHEN NEW.GiftID = %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(kettle)));
    const gifts::GiftsSaved saved = gifts::saveGiftsGiven(*db, first, {given(toaster, 5, 1), given(kettle, 1, 0)});
    EXPECT_FALSE(saved.result);
    EXPECT_EQ(totals(toaster), QStringLiteral("2/0"));
    EXPECT_EQ(totals(kettle), QStringLiteral("0/0"));
    EXPECT_EQ(number(QStringLiteral("SELECT Qty FROM GiftsGiven WHERE PartyGroupID = :id"), first), 2);
}

TEST_F(GiftsGivenTest, SelectionListsAnItemNamedLikeAGivenOneInAnotherCategory)
{
    const qint64 bath = category(QStringLiteral("Bath"));
    const qint64 bathKettle = item(bath, QStringLiteral("Kettle"));
    ASSERT_TRUE(gifts::saveGiftsGiven(*db, first, {given(kettle, 1, 0)}).result);
    // The Bath "Kettle" shows quantity 0 although the Kitchen kettle of the same name was given,
    // so given quantities attach by GiftID; rows order by category and then item.
    const DbRows<gifts::SelectionRow> rows = gifts::selectionRows(*db, first);
    ASSERT_TRUE(rows.result);
    std::vector<std::pair<qint64, qint64>> listed;
    for (const gifts::SelectionRow& row : rows.rows)
        listed.emplace_back(row.giftId, row.qty);
    EXPECT_EQ(listed, (std::vector<std::pair<qint64, qint64>>{{bathKettle, 0}, {kettle, 1}, {toaster, 0}}));
}

// A party's families stand in the list order: letter case and accents aside, "Ångström" among
// the A's and "adams" beside "Adams"; families outside the party are not listed.
TEST_F(GiftRulesTest, PartyFamiliesStandInTheListOrder)
{
    const qint64 party = giftstest::addParty(*db, 1, QStringLiteral("Reception"));
    const qint64 other = giftstest::addParty(*db, 1, QStringLiteral("Shower"));
    for (const char* last : {"Zeller", "\u00c5ngstr\u00f6m", "adams", "\u00c9mile", "Bo", "Adamson", "Emery"})
        giftstest::addFamily(*db, party, QStringLiteral("Al"), QString::fromUtf8(last));
    // Aaron would sort first if listed, so its absence shows that only the chosen party's families
    // are returned.
    giftstest::addFamily(*db, other, QStringLiteral("Al"), QStringLiteral("Aaron"));
    const DbRows<gifts::FamilyChoice> families = gifts::partyFamilies(*db, party);
    ASSERT_TRUE(families.result);
    QStringList labels;
    for (const gifts::FamilyChoice& family : families.rows)
        labels << family.label;
    EXPECT_EQ(labels, (QStringList{"adams, Al", "Adamson, Al", "\u00c5ngstr\u00f6m, Al", "Bo, Al", "Emery, Al",
                                   "\u00c9mile, Al", "Zeller, Al"}));
}

// The registry and the gift selection read straight from SQLite; every column must come back as the
// row helpers hand it over, NULL texts staying null and empty texts empty.
TEST_F(GiftsGivenTest, RegistryReadsMatchTheRowHelpersColumnForColumn)
{
    // The name mixes accented Latin, CJK and a character outside the basic plane, checking that
    // text reads back unchanged.
    const qint64 kueche = category(QString::fromUtf8("K\u00fcche \u53a8\u623f \U0001F373"));
    category(QStringLiteral("Bath"));
    // A category with a NULL name, which sorts first in SQLite's ascending order and so becomes
    // row 0.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) VALUES (1, NULL)")));
    // An item with an empty description, a unit price too large for 32 bits, store 7 and nonzero
    // counts.
    ASSERT_TRUE(db->exec(
        QStringLiteral("INSERT INTO Registry (CategoryID, Item, Manufacturer, Description, Rgstrd, \"Unit Price\", "
                       "StoreID, Rcvd, ReturnQty) VALUES (:c, :i, :m, '', 3, :p, 7, 2, 1)"),
        {{QStringLiteral(":c"), kueche}, {QStringLiteral(":i"), QString::fromUtf8("Pf\u00e4nnchen \u00e9t\u00e9")},
         {QStringLiteral(":m"), QStringLiteral("Acme")}, {QStringLiteral(":p"), qint64(123456789012345)}}));
    // An empty item name with a negative price, then an item given only its category, leaving
    // every other column unset.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Registry (CategoryID, Item, \"Unit Price\") VALUES (:c, '', -5)"),
                         {{QStringLiteral(":c"), kueche}}));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Registry (CategoryID) VALUES (:c)"), {{QStringLiteral(":c"), kueche}}));
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Registry SET \"Unit Price\" = 4999 WHERE GiftID = :id"),
                         {{QStringLiteral(":id"), toaster}}));
    ASSERT_TRUE(gifts::saveGiftsGiven(*db, first, {given(toaster, 2, 1)}).result);

    // text keeps NULL as a null QString; same also compares nullness, because QString's == treats
    // null and empty as equal.
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    const auto same = [](const QString& a, const QString& b) { return a == b && a.isNull() == b.isNull(); };
    const QString registrySql = QStringLiteral(
        "SELECT RegistryCategories.CategoryID, RegistryCategories.Category, Registry.GiftID, Registry.Item, "
        "Registry.Manufacturer, Registry.Description, Registry.Rgstrd, Registry.\"Unit Price\", Registry.StoreID, "
        "Registry.Rcvd, Registry.ReturnQty FROM RegistryCategories "
        "LEFT JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID "
        "ORDER BY RegistryCategories.Category, Registry.Item, Registry.GiftID");
    const DbRows<gifts::RegistryRow> expected = db->readRows(registrySql, {}, [&](const QSqlQuery& q) {
        gifts::RegistryRow row;
        row.categoryId = q.value(0).toLongLong();
        row.category = text(q.value(1));
        if (!q.value(2).isNull())
            row.giftId = q.value(2).toLongLong();
        row.item = text(q.value(3));
        row.manufacturer = text(q.value(4));
        row.description = text(q.value(5));
        row.registered = q.value(6).toLongLong();
        // A NULL price becomes a default Money rather than a raw 0.
        row.unitPrice = q.value(7).isNull() ? Money() : Money::fromRaw(q.value(7).toLongLong());
        row.storeId = q.value(8).toLongLong();
        row.received = q.value(9).toLongLong();
        row.returned = q.value(10).toLongLong();
        return row;
    });
    const DbRows<gifts::RegistryRow> read = gifts::loadRegistry(*db);
    ASSERT_TRUE(expected.result);
    ASSERT_TRUE(read.result);
    ASSERT_EQ(read.rows.size(), expected.rows.size());
    // Seven rows: the NULL category, Bath with no items, Kitchen's two items and the three items
    // in the first category.
    ASSERT_EQ(read.rows.size(), 7u);
    const auto check = [&](const gifts::RegistryRow& a, const gifts::RegistryRow& b) {
        EXPECT_EQ(a.categoryId, b.categoryId);
        EXPECT_TRUE(same(a.category, b.category)) << a.category.toStdString();
        EXPECT_EQ(a.giftId, b.giftId);
        EXPECT_TRUE(same(a.item, b.item)) << a.item.toStdString();
        EXPECT_TRUE(same(a.manufacturer, b.manufacturer)) << a.manufacturer.toStdString();
        EXPECT_TRUE(same(a.description, b.description)) << a.description.toStdString();
        EXPECT_EQ(a.registered, b.registered);
        EXPECT_EQ(a.unitPrice.raw(), b.unitPrice.raw());
        EXPECT_EQ(a.storeId, b.storeId);
        EXPECT_EQ(a.received, b.received);
        EXPECT_EQ(a.returned, b.returned);
    };
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        SCOPED_TRACE(i);
        check(read.rows[i], expected.rows[i]);
        // Each row that has an item is also read back through the single-item loader and must
        // match the same row.
        if (expected.rows[i].giftId) {
            const DbRow<gifts::RegistryRow> one = gifts::loadRegistryItem(*db, *expected.rows[i].giftId);
            ASSERT_TRUE(one.result);
            ASSERT_TRUE(one.row.has_value());
            check(*one.row, expected.rows[i]);
        }
    }
    EXPECT_TRUE(read.rows[0].category.isNull()) << "a NULL category name stays null";
    // An unknown id yields no row rather than a row of defaults.
    EXPECT_FALSE(gifts::loadRegistryItem(*db, 9999).row.has_value());

    const DbRows<gifts::SelectionRow> wanted = db->readRows(
        QStringLiteral("SELECT RegistryCategories.CategoryID, RegistryCategories.Category, Registry.GiftID, Registry.Item, "
                       "Registry.Manufacturer, Registry.Description, GiftsGiven.Qty, GiftsGiven.ReturnQty, "
                       "GiftsGiven.GiftID IS NOT NULL FROM RegistryCategories "
                       "INNER JOIN Registry ON RegistryCategories.CategoryID = Registry.CategoryID "
                       "LEFT JOIN GiftsGiven ON GiftsGiven.GiftID = Registry.GiftID AND GiftsGiven.PartyGroupID = :id "
                       "ORDER BY RegistryCategories.Category, Registry.Item, Registry.GiftID"),
        {{QStringLiteral(":id"), first}}, [&](const QSqlQuery& q) {
            return gifts::SelectionRow{q.value(0).toLongLong(), text(q.value(1)),     q.value(2).toLongLong(),
                                       text(q.value(3)),        text(q.value(4)),     text(q.value(5)),
                                       q.value(6).toLongLong(), q.value(7).toLongLong(), q.value(8).toBool()};
        });
    const DbRows<gifts::SelectionRow> selection = gifts::selectionRows(*db, first);
    ASSERT_TRUE(selection.result);
    ASSERT_EQ(selection.rows.size(), wanted.rows.size());
    // The inner join drops the two categories without items, leaving Kitchen's two and the other
    // category's three; only the toaster was given by this family, so one row counts as given.
    ASSERT_EQ(selection.rows.size(), 5u);
    int givenRows = 0;
    for (std::size_t i = 0; i < selection.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const gifts::SelectionRow& a = selection.rows[i];
        const gifts::SelectionRow& b = wanted.rows[i];
        EXPECT_EQ(a.categoryId, b.categoryId);
        EXPECT_TRUE(same(a.category, b.category));
        EXPECT_EQ(a.giftId, b.giftId);
        EXPECT_TRUE(same(a.item, b.item));
        EXPECT_TRUE(same(a.manufacturer, b.manufacturer));
        EXPECT_TRUE(same(a.description, b.description));
        EXPECT_EQ(a.qty, b.qty);
        EXPECT_EQ(a.returnQty, b.returnQty);
        EXPECT_EQ(a.given, b.given);
        givenRows += a.given;
    }
    EXPECT_EQ(givenRows, 1);
}

} // namespace
