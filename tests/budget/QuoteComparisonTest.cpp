/*
 * Checks how a category's quotes are laid side by side. budget::compareQuotes reads them from the
 * fixture's database into columns, item rows and per-column totals. budget::pivotComparison builds
 * the same QuoteComparison from loose ComparisonCell records, keyed either by column name or by
 * worksheet. The database test builds worksheets with the BudgetFixture helpers, then checks
 * column order, rows merged by item regardless of case, tax added into amounts, and the totals.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/QuoteComparison.h"

namespace {

using Amounts = std::vector<std::optional<Money>>;

class QuoteComparisonTest : public BudgetFixture {};

TEST_F(QuoteComparisonTest, OneColumnPerQuoteEvenWhenTwoShareACompanyName)
{
    // Only the Budget worksheet (second argument 0) and the three type-2 quotes belong to this
    // category, and the Budget worksheet yields no column, as the three expected columns show.
    const qint64 id = addCategory(QStringLiteral("Flowers"), true);
    addLine(addSheet(id, 0, QStringLiteral("Budget")), QStringLiteral("Bouquet"), db::money(money("1")));
    const qint64 bloomA = addSheet(id, 2, QStringLiteral("Bloom"));
    const qint64 acme = addSheet(id, 2, QStringLiteral("acme"), true);
    const qint64 bloomB = addSheet(id, 2, QStringLiteral("Bloom"));
    // Only the second Bloom quote gets a tax of 10. Its taxed Corsage line below becomes 12 × 1.10
    // = 13.2, while its untaxed Arch stays 200.
    run(QStringLiteral("UPDATE Vendors SET Tax = 10 WHERE VendorID = :v"), {{":v", bloomB}});
    // 30 at quantity 2 gives the 60 expected in bloomA's Bouquet cell.
    addLine(bloomA, QStringLiteral("Bouquet"), db::money(money("30")), 2);
    addLine(acme, QStringLiteral("bouquet"), db::money(money("55")));
    addLine(bloomB, QStringLiteral("Corsage"), db::money(money("12")), 1, true);
    addLine(bloomB, QStringLiteral("Arch"), db::money(money("200")));
    // Another category's quote stays out.
    addLine(addSheet(addCategory(QStringLiteral("Music"), true), 2, QStringLiteral("Band")), QStringLiteral("Bouquet"));

    const auto read = budget::compareQuotes(*db, id);
    ASSERT_TRUE(read.result && read.row) << read.result.message().toStdString();
    const budget::QuoteComparison& c = *read.row;
    ASSERT_EQ(c.columns.size(), 3u);
    // acme comes first though it was added between the Bloom quotes, so column names are ordered
    // regardless of case ("2-acme" before "2-Bloom"); the two equal Bloom names keep the order in
    // which their worksheets were added.
    EXPECT_EQ(c.columns[0].vendorId, acme);
    EXPECT_EQ(c.columns[0].columnName, QStringLiteral("2-acme"));
    EXPECT_TRUE(c.columns[0].selected);
    EXPECT_EQ(c.columns[1].vendorId, bloomA);
    EXPECT_EQ(c.columns[2].vendorId, bloomB);
    EXPECT_EQ(c.columns[2].companyName, QStringLiteral("Bloom"));

    ASSERT_EQ(c.rows.size(), 3u);
    EXPECT_EQ(c.rows[0].item, QStringLiteral("Arch"));
    EXPECT_EQ(c.rows[0].amounts, (Amounts{std::nullopt, std::nullopt, money("200")}));
    EXPECT_EQ(c.rows[1].item.toLower(), QStringLiteral("bouquet")) << "items of other case share a row";
    EXPECT_EQ(c.rows[1].amounts, (Amounts{money("55"), money("60"), std::nullopt}));
    EXPECT_EQ(c.rows[2].item, QStringLiteral("Corsage"));
    EXPECT_EQ(c.rows[2].amounts, (Amounts{std::nullopt, std::nullopt, money("13.2")})) << "with its tax";
    // Each total adds its column's cells: 55, 60, and 200 + 13.2 = 213.2.
    EXPECT_EQ(c.totals, (std::vector<Money>{money("55"), money("60"), money("213.2")}));
}

TEST_F(QuoteComparisonTest, ACategoryWithoutQuotesHasTheItemColumnOnly)
{
    const qint64 id = addCategory(QStringLiteral("Flowers"), true);
    addLine(addSheet(id, 0, QStringLiteral("Budget")), QStringLiteral("Bouquet"));
    const auto read = budget::compareQuotes(*db, id);
    ASSERT_TRUE(read.result && read.row);
    // A Budget worksheet alone gives no quote column, and without columns no item rows are built.
    EXPECT_TRUE(read.row->columns.empty());
    EXPECT_TRUE(read.row->rows.empty());
}

// The printed comparison shares a column between worksheets of one type and company name (letter
// case aside); the window's keeps each worksheet apart. Items differing only in case share a row.
TEST(PivotComparison, ColumnsByNameOrByWorksheet)
{
    // Fields in order are vendor id, column name, company name, a flag, item and amount; vendors 1
    // and 3 differ only in the case of their names, as do Vase and vase.
    const std::vector<budget::ComparisonCell> cells = {
        {3, QStringLiteral("2-Bloom"), QStringLiteral("Bloom"), false, QStringLiteral("Vase"), Money::whole(10)},
        {1, QStringLiteral("2-BLOOM"), QStringLiteral("BLOOM"), true, QStringLiteral("vase"), Money::whole(5)},
        {2, QStringLiteral("0-Budget"), QStringLiteral("Budget"), false, QStringLiteral("Arch"), Money::whole(7)},
        {1, QStringLiteral("2-BLOOM"), QStringLiteral("BLOOM"), true, QStringLiteral("Arch"), Money::whole(1)},
    };
    const struct {
        const char* name;
        budget::ColumnKey key;
        std::vector<qint64> columns; // by the vendor standing for each
        std::vector<Amounts> rows;   // Arch, then Vase
        std::vector<Money> totals;
    } cases[] = {
        {"by name", budget::ColumnKey::ColumnName, {2, 1},
         {{Money::whole(7), Money::whole(1)}, {std::nullopt, Money::whole(15)}}, {Money::whole(7), Money::whole(16)}},
        {"by worksheet", budget::ColumnKey::Worksheet, {2, 1, 3},
         {{Money::whole(7), Money::whole(1), std::nullopt}, {std::nullopt, Money::whole(5), Money::whole(10)}},
         {Money::whole(7), Money::whole(6), Money::whole(10)}},
    };
    // By name, vendor 1's column also takes vendor 3's Vase amount, 5 + 10 = 15, for a total of 15
    // + 1 = 16. By worksheet, the two stay apart with totals 6 and 10, ordered 0-Budget, 2-BLOOM,
    // 2-Bloom.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const budget::QuoteComparison pivot = budget::pivotComparison(cells, c.key);
        std::vector<qint64> columns;
        for (const budget::QuoteColumn& column : pivot.columns)
            columns.push_back(column.vendorId);
        EXPECT_EQ(columns, c.columns);
        ASSERT_EQ(pivot.rows.size(), 2u);
        EXPECT_EQ(pivot.rows[0].item, QStringLiteral("Arch"));
        EXPECT_EQ(pivot.rows[0].amounts, c.rows[0]);
        EXPECT_EQ(pivot.rows[1].amounts, c.rows[1]);
        EXPECT_EQ(pivot.totals, c.totals);
    }
}

} // namespace
