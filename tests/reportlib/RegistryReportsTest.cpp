// The registry reports on a small registry: their pages and their contents.
#include "reportlib/CatalogueRun.h"
#include "reportlib/RegistryFixture.h"

#include <gtest/gtest.h>

using namespace reportlib;
using cataloguerun::ran;
using cataloguerun::texts;

namespace {

// Reads the table of contents in order and keeps only each entry's text, dropping the page it
// points to.
QStringList contents(const ReportBase& report)
{
    QStringList out;
    for (const auto& [entry, page] : report.pageModel().tableOfContents)
        out << entry;
    return out;
}

// An entry under a heading joins the two with a backslash, as "Kitchen\Knife", and within a
// heading the items come alphabetically: Knife, Pan, Pot.
TEST(GiftRegistryReports, contentsListEachHeadingOnceWithWhatIsUnderIt)
{
    RegistryFixture registry;
    const struct {
        const char* report;
        QStringList contents;
    } cases[] = {
        {"Gift Registry by Category",
         {"Kitchen", "Kitchen\\Knife", "Kitchen\\Pan", "Kitchen\\Pot", "Linens", "Linens\\Blanket", "Linens\\Sheets", "Linens\\Towels"}},
        // Items without a store come first, under an empty heading.
        {"Gift Registry by Store", {"", "\\Kitchen", "Acme", "Acme\\Kitchen", "Bolt", "Bolt\\Linens", "Corner", "Corner\\Linens"}},
    };
    for (const auto& c : cases) {
        // Runs the named catalogue report on the fixture's database with no criteria.
        auto report = ran(c.report, registry.connectionString());
        ASSERT_NE(report, nullptr) << c.report;
        EXPECT_EQ(contents(*report), c.contents) << c.report;
    }
}

TEST(GiftRegistryReports, theCategoryReportListsAnItemWithoutStoreWithAnEmptyStore)
{
    RegistryFixture registry;
    auto report = ran("Gift Registry by Category", registry.connectionString());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtItem"), (QStringList{"Knife", "Pan", "Pot", "Blanket", "Sheets", "Towels"}));
    // These pair up with the items above: Knife has no store, Pan and Pot are Acme's, Blanket is
    // Corner's, Sheets and Towels are Bolt's.
    EXPECT_EQ(texts(*report, "txtStore"), (QStringList{"", "Acme", "Acme", "Corner", "Bolt", "Bolt"}));
    // The first cost is Knife's unit price of 129900, printed as $12.99.
    EXPECT_EQ(texts(*report, "txtCost").value(0), QStringLiteral("$12.99"));
}

TEST(GiftRegistryReports, theStoreReportStartsEachStoreOnAPageOfItsOwnWithItsAddressOnlyWhenWhole)
{
    RegistryFixture registry;
    auto report = ran("Gift Registry by Store", registry.connectionString());
    ASSERT_NE(report, nullptr);
    const auto& pages = report->pageModel().pages;
    // Four pages: one for the items without a store, then one for each of the three stores.
    ASSERT_EQ(pages.size(), 4u);
    const QStringList stores[] = {{""}, {"Acme"}, {"Bolt"}, {"Corner"}};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].textsOf(QStringLiteral("txtStore")), stores[i]) << i;
    // The address block puts the street on one line and city, state and postal code on the next,
    // with two spaces before the code.
    EXPECT_EQ(pages[1].textsOf(QStringLiteral("txtLabel")), QStringList{"1 Main Street\nSpringfield, IL  62701"});
    // Bolt has no city: no address block, but its contact prints.
    EXPECT_EQ(pages[2].textsOf(QStringLiteral("txtLabel")), QStringList{""});
    EXPECT_EQ(pages[2].textsOf(QStringLiteral("Field4")), QStringList{"Pat"});
    EXPECT_EQ(pages[2].textsOf(QStringLiteral("txtItem")), (QStringList{"Sheets", "Towels"}));
}

TEST(GiftRegistryReports, aCriterionNarrowsBothToOneStore)
{
    RegistryFixture registry;
    for (const char* name : {"Gift Registry by Category", "Gift Registry by Store"}) {
        // The criterion keeps StoreID 2, and the expected Sheets and Towels are the items of Bolt,
        // the second store inserted.
        auto report = ran(name, registry.connectionString(), {{QStringLiteral("Stores.StoreID ="), 2}});
        ASSERT_NE(report, nullptr) << name;
        EXPECT_EQ(texts(*report, "txtItem"), (QStringList{"Sheets", "Towels"})) << name;
    }
}

} // namespace
