// The registry reports on a small registry: their pages and their contents.
#include "CatalogueRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace reportlib;
using cataloguerun::ran;
using cataloguerun::texts;

namespace {

// Stores: Acme (whole address), Bolt (no city), Corner (whole address).
// Categories and items: Kitchen: Pot and Pan at Acme, Knife without a store;
//                       Linens: Sheets and Towels at Bolt, Blanket at Corner.
class Registry {
public:
    Registry() : m_db(m_folder.connect())
    {
        const qint64 acme = store("Acme", QStringLiteral("Springfield"));
        const qint64 bolt = store("Bolt", QVariant());
        const qint64 corner = store("Corner", QStringLiteral("Shelbyville"));
        const qint64 kitchen = category("Kitchen");
        const qint64 linens = category("Linens");
        item(kitchen, "Pot", acme);
        item(kitchen, "Pan", acme);
        item(kitchen, "Knife", 0);
        item(linens, "Sheets", bolt);
        item(linens, "Towels", bolt);
        item(linens, "Blanket", corner);
    }

    QString connectionString() const { return m_folder.databasePath(); }

private:
    qint64 store(const char* name, const QVariant& city)
    {
        check(m_db->exec(QStringLiteral("INSERT INTO Stores (Store, Contact, Address, City, State, PostalCode, Phone) "
                                        "VALUES (:name, 'Pat', '1 Main Street', :city, 'IL', '62701', '555-0199')"),
                         {{QStringLiteral(":name"), QString::fromLatin1(name)}, {QStringLiteral(":city"), city}}));
        return m_db->lastInsertId();
    }

    qint64 category(const char* name)
    {
        check(m_db->exec(QStringLiteral("INSERT INTO RegistryCategories (Category) VALUES (:name)"),
                         {{QStringLiteral(":name"), QString::fromLatin1(name)}}));
        return m_db->lastInsertId();
    }

    void item(qint64 category, const char* name, qint64 store)
    {
        check(m_db->exec(QStringLiteral("INSERT INTO Registry (CategoryID, Item, Rgstrd, Rcvd, \"Unit Price\", StoreID) "
                                        "VALUES (:category, :item, 2, 1, 129900, :store)"),
                         {{QStringLiteral(":category"), category}, {QStringLiteral(":item"), QString::fromLatin1(name)},
                          {QStringLiteral(":store"), store}}));
    }

    static void check(const DbResult& result) { EXPECT_TRUE(result) << qPrintable(result.message()); }

    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
};

QStringList contents(const ReportBase& report)
{
    QStringList out;
    for (const auto& [entry, page] : report.pageModel().tableOfContents)
        out << entry;
    return out;
}

TEST(GiftRegistryReports, contentsListEachHeadingOnceWithWhatIsUnderIt)
{
    Registry registry;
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
        auto report = ran(c.report, registry.connectionString());
        ASSERT_NE(report, nullptr) << c.report;
        EXPECT_EQ(contents(*report), c.contents) << c.report;
    }
}

TEST(GiftRegistryReports, theCategoryReportListsAnItemWithoutStoreWithAnEmptyStore)
{
    Registry registry;
    auto report = ran("Gift Registry by Category", registry.connectionString());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtItem"), (QStringList{"Knife", "Pan", "Pot", "Blanket", "Sheets", "Towels"}));
    EXPECT_EQ(texts(*report, "txtStore"), (QStringList{"", "Acme", "Acme", "Corner", "Bolt", "Bolt"}));
    EXPECT_EQ(texts(*report, "txtCost").value(0), QStringLiteral("$12.99"));
}

TEST(GiftRegistryReports, theStoreReportStartsEachStoreOnAPageOfItsOwnWithItsAddressOnlyWhenWhole)
{
    Registry registry;
    auto report = ran("Gift Registry by Store", registry.connectionString());
    ASSERT_NE(report, nullptr);
    const auto& pages = report->pageModel().pages;
    ASSERT_EQ(pages.size(), 4u);
    const QStringList stores[] = {{""}, {"Acme"}, {"Bolt"}, {"Corner"}};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].textsOf(QStringLiteral("txtStore")), stores[i]) << i;
    EXPECT_EQ(pages[1].textsOf(QStringLiteral("txtLabel")), QStringList{"1 Main Street\nSpringfield, IL  62701"});
    // Bolt has no city: no address block, but its contact prints.
    EXPECT_EQ(pages[2].textsOf(QStringLiteral("txtLabel")), QStringList{""});
    EXPECT_EQ(pages[2].textsOf(QStringLiteral("Field4")), QStringList{"Pat"});
    EXPECT_EQ(pages[2].textsOf(QStringLiteral("txtItem")), (QStringList{"Sheets", "Towels"}));
}

TEST(GiftRegistryReports, aCriterionNarrowsBothToOneStore)
{
    Registry registry;
    for (const char* name : {"Gift Registry by Category", "Gift Registry by Store"}) {
        auto report = ran(name, registry.connectionString(), {{QStringLiteral("Stores.StoreID ="), 2}});
        ASSERT_NE(report, nullptr) << name;
        EXPECT_EQ(texts(*report, "txtItem"), (QStringList{"Sheets", "Towels"})) << name;
    }
}

} // namespace
