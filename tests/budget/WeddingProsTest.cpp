/*
 * Tests how a wedding professional's quote is chosen, deleted, edited and listed, and how those
 * actions keep the category's Actual and PaymentsMade totals in step. The fixture builds one
 * professional category, Flowers, with three quotes, and one non-professional category, Cake.
 * Every test starts from Rose Garden being the chosen Flowers quote and from both Flowers totals
 * being 7. A choice, a deletion or a failed write therefore shows up as a change from that
 * starting state. Each assertion reads the database back directly rather than trusting the values
 * the functions return.
 */
#include "budget/BudgetTestSupport.h"
#include "budget/WeddingPros.h"

using budget::ContactField;

namespace {

// Flowers requires professionals and has three quotes; Cake does not.
class WeddingProsTest : public BudgetFixture {
protected:
    void SetUp() override
    {
        // The base fixture must run first, since every helper below writes through its database.
        BudgetFixture::SetUp();
        cake = addCategory(QStringLiteral("Cake"), false);
        addSheet(cake, 0, QStringLiteral("Budget"));
        addSheet(cake, 1, QStringLiteral("Budget"));
        // Passing true makes Flowers a professional category, so its quotes appear in the
        // professionals tree and Cake's do not.
        flowers = addCategory(QStringLiteral("Flowers"), true);
        addSheet(flowers, 0, QStringLiteral("Budget"));
        // The trailing true leaves Rose Garden marked chosen, which the failure test relies on
        // when it expects {rose} to survive.
        rose = addSheet(flowers, 2, QStringLiteral("Rose Garden"), true);
        addLine(rose, QStringLiteral("Bouquet"), db::money(money("80")));
        lily = addSheet(flowers, 2, QStringLiteral("Lily Lane"));
        // Lily's expected Actual of 108.24 is this 99.99 bouquet plus 8.25% tax (8.249175),
        // rounded to cents.
        addLine(lily, QStringLiteral("Bouquet"), db::money(money("99.99")), 1, true);
        // The -1 flags mark the deposit and the balance as paid, so Lily's PaymentsMade is 100 +
        // 50 = 150, and both 30 instalments are left out.
        run(QStringLiteral("UPDATE Vendors SET Tax = 8.25, Deposit = :d, DepositPaid = -1, Pay1 = :p, Pay2 = :p, "
                           "Balance = :b, BalancePaid = -1 WHERE VendorID = :v"),
            {{":d", db::money(money("100"))}, {":p", db::money(money("30"))}, {":b", db::money(money("50"))}, {":v", lily}});
        // Bare Stems has no lines, which shows that paid instalments count even when there is
        // nothing to total.
        bare = addSheet(flowers, 2, QStringLiteral("Bare Stems"));
        run(QStringLiteral("UPDATE Vendors SET Deposit = :d, DepositPaid = -1 WHERE VendorID = :v"),
            {{":d", db::money(money("25"))}, {":v", bare}});
        // 7 matches no computed total, so any overwrite or reset is visible.
        setTotals(flowers, "7", "7");
    }

    void setTotals(qint64 category, const char* actual, const char* payments)
    {
        run(QStringLiteral("UPDATE SPCategories SET Actual = :a, PaymentsMade = :p WHERE CategoryID = :c"),
            {{":a", db::money(money(actual))}, {":p", db::money(money(payments))}, {":c", category}});
    }

    Money stored(const char* column) const
    {
        // The column name is spliced into the SQL, so only this file's fixed column names belong
        // here.
        return db::toMoney(db->value(QStringLiteral("SELECT %1 FROM SPCategories WHERE CategoryID = :c").arg(QLatin1String(column)),
                                     {{":c", flowers}}));
    }

    // The VendorIDs of the category's quotes marked chosen.
    std::vector<qint64> chosen() const
    {
        return db->readRows(QStringLiteral("SELECT VendorID FROM Vendors WHERE CategoryID = :c AND Selected = -1 "
                                           "ORDER BY VendorID"),
                            {{":c", flowers}}, [](const QSqlQuery& r) { return r.value(0).toLongLong(); })
            .rows;
    }

    enum class Quote { None, Rose, Lily, Bare };
    // Quote::None maps to 0, which chooseProfessional takes as "undecided".
    qint64 id(Quote quote) const
    {
        switch (quote) {
        case Quote::Rose: return rose;
        case Quote::Lily: return lily;
        case Quote::Bare: return bare;
        case Quote::None: break;
        }
        return 0;
    }

    qint64 cake = 0, flowers = 0, rose = 0, lily = 0, bare = 0;
};

TEST_F(WeddingProsTest, AChoiceKeepsOneChosenQuoteAndItsTotals)
{
    struct Case {
        const char* what;
        Quote quote;
        const char* actual;
        const char* payments;
    };
    const Case cases[] = {
        {"deposit and balance paid, payments 1 and 2 not; tax and sum rounded to cents", Quote::Lily, "108.24", "150"},
        {"a quote without lines still counts its paid instalments", Quote::Bare, "0", "25"},
        {"Undecided leaves none chosen and both totals at 0", Quote::None, "0", "0"},
        {"choosing the chosen one again writes the same", Quote::Rose, "80", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting to 7 before each case keeps one case's totals from passing for the next.
        setTotals(flowers, "7", "7");
        const DbResult r = budget::chooseProfessional(*db, flowers, id(c.quote));
        ASSERT_TRUE(r) << r.message().toStdString();
        // Exactly one quote, or none, may carry the chosen flag after a choice.
        EXPECT_EQ(chosen(), c.quote == Quote::None ? std::vector<qint64>{} : std::vector<qint64>{id(c.quote)});
        EXPECT_EQ(stored("Actual"), money(c.actual));
        EXPECT_EQ(stored("PaymentsMade"), money(c.payments));
    }
}

TEST_F(WeddingProsTest, AChoiceThatFailsChangesNothing)
{
    // A quote of another category, and a failing total, leave the old choice and totals alone.
    const qint64 music = addCategory(QStringLiteral("Music"), true);
    const qint64 band = addSheet(music, 2, QStringLiteral("Band"));
    // Band belongs to Music, so choosing it for Flowers must fail.
    EXPECT_FALSE(budget::chooseProfessional(*db, flowers, band));
    EXPECT_EQ(chosen(), std::vector<qint64>{rose});

    // The temporary trigger aborts only the totals update, after the chosen flags could already
    // have been written.
    run(QStringLiteral("CREATE TEMP TRIGGER refuseTotals BEFORE UPDATE OF Actual ON SPCategories "
                       "BEGIN SELECT RAISE(ABORT, 'totals refused'); END"));
    const DbResult r = budget::chooseProfessional(*db, flowers, lily);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().indexOf(QStringLiteral("totals refused")), -1) << r.message().toStdString();
    // Rose must still be the only chosen quote, so the flags and the totals are written or rolled
    // back together.
    EXPECT_EQ(chosen(), std::vector<qint64>{rose}) << "the flags were written without the totals";
    EXPECT_EQ(stored("Actual"), money("7"));
}

TEST_F(WeddingProsTest, DeletingTheChosenQuoteZeroesTheTotalsAndOnlyThen)
{
    // Lily is not chosen, so deleting it must leave the totals at 7 while still removing its item
    // lines.
    const budget::ProfessionalDeleted other = budget::deleteProfessional(*db, lily);
    ASSERT_TRUE(other.result) << other.result.message().toStdString();
    EXPECT_FALSE(other.wasChosen);
    EXPECT_EQ(stored("Actual"), money("7"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :v"), {{":v", lily}}), 0);

    const budget::ProfessionalDeleted chosenOne = budget::deleteProfessional(*db, rose);
    ASSERT_TRUE(chosenOne.result);
    EXPECT_TRUE(chosenOne.wasChosen);
    // Deleting the chosen quote resets both totals to the empty Money value.
    EXPECT_EQ(stored("Actual"), Money());
    EXPECT_EQ(stored("PaymentsMade"), Money());

    // A second deletion must fail, because the row is already gone.
    EXPECT_FALSE(budget::deleteProfessional(*db, rose).result) << "a quote deleted twice";
    // This is the Flowers budget worksheet (type 0), used to show that only quotes can be deleted
    // as professionals.
    const qint64 budgetSheet = count(QStringLiteral("SELECT VendorID FROM Vendors WHERE CategoryID = :c AND WorksheetType = 0"),
                                     {{":c", flowers}});
    EXPECT_FALSE(budget::deleteProfessional(*db, budgetSheet).result) << "only quotes are professionals";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Vendors WHERE VendorID = :v"), {{":v", budgetSheet}}), 1);
}

TEST_F(WeddingProsTest, ContactFieldsAreTrimmedTheCompanyNameIsNot)
{
    // Leading and trailing spaces are stripped, as are tabs and newlines in the Notes case.
    ASSERT_TRUE(budget::saveContactField(*db, lily, ContactField::City, QStringLiteral("  Springfield ")));
    ASSERT_TRUE(budget::saveContactField(*db, lily, ContactField::Notes, QStringLiteral("\tcall after 5\n")));
    ASSERT_TRUE(budget::renameProfessional(*db, lily, QStringLiteral(" Lily  Lane ")));
    const DbRow<budget::Professional> read = budget::loadProfessional(*db, lily);
    ASSERT_TRUE(read.row);
    EXPECT_EQ(read.row->field(ContactField::City), QStringLiteral("Springfield"));
    EXPECT_EQ(read.row->field(ContactField::Notes), QStringLiteral("call after 5"));
    // The company name is stored exactly as typed, inner double space included.
    EXPECT_EQ(read.row->companyName, QStringLiteral(" Lily  Lane "));
    EXPECT_EQ(read.row->categoryId, flowers);

    // A quote another window deleted is reported, not written into the void.
    run(QStringLiteral("DELETE FROM Vendors WHERE VendorID = :v"), {{":v", bare}});
    // Saving, renaming and loading must all report the missing row rather than succeed silently.
    EXPECT_FALSE(budget::saveContactField(*db, bare, ContactField::Phone, QStringLiteral("555")));
    EXPECT_FALSE(budget::renameProfessional(*db, bare, QStringLiteral("x")));
    EXPECT_FALSE(budget::loadProfessional(*db, bare).row);
}

TEST_F(WeddingProsTest, TheTreeListsQuotesOfProfessionalCategoriesAndPickListsSkipBlanks)
{
    addCategory(QStringLiteral("Band"), true);
    // Cake is excluded because it is not a professional category; Band sorts ahead of Flowers.
    const DbRows<budget::ProCategory> categories = budget::loadProCategories(*db);
    ASSERT_EQ(categories.rows.size(), 2u);
    EXPECT_EQ(categories.rows[0].category, QStringLiteral("Band"));
    EXPECT_EQ(categories.rows[1].categoryId, flowers);

    // By company name, not in the order entered.
    const DbRows<budget::ProNode> nodes = budget::loadProNodes(*db);
    ASSERT_EQ(nodes.rows.size(), 3u);
    EXPECT_EQ(nodes.rows[0].vendorId, bare);
    EXPECT_EQ(nodes.rows[2].companyName, QStringLiteral("Rose Garden"));

    for (const auto& [vendor, city] : {std::pair{rose, "Austin"}, {lily, " "}, {bare, "Austin"}})
        run(QStringLiteral("UPDATE Vendors SET City = :c WHERE VendorID = :v"), {{":c", QString::fromLatin1(city)}, {":v", vendor}});
    // The blank " " city is dropped and the duplicate Austin is listed once.
    EXPECT_EQ(budget::contactValues(*db, ContactField::City).rows, std::vector<QString>{QStringLiteral("Austin")});

    const DbRows<budget::QuoteChoice> quotes = budget::loadQuoteChoices(*db, flowers);
    EXPECT_EQ(budget::chosenQuote(quotes.rows), rose);
    run(QStringLiteral("UPDATE Vendors SET Selected = -1 WHERE VendorID = :v"), {{":v", bare}});
    // With both Rose and Bare marked, the expected answer is Rose, the one listed later.
    EXPECT_EQ(budget::chosenQuote(budget::loadQuoteChoices(*db, flowers).rows), rose) << "two marked: the one listed later";
}

} // namespace
