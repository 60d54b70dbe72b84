/*
 * Tests the budget editing functions directly on the fixture's connection, with no dialogs: adding
 * and checking expense categories, adding and deleting lines on one worksheet or all of a
 * category's worksheets, and adding a wedding professional's quote. Each function returns a result
 * whose check or notices carry the refusal text and a NoticeKind. The tests compare those results
 * with database state read back through the sheets, items and rowsIn helpers. TEMP triggers force
 * failures so the tests can show that each write leaves nothing half-done, and that a delete
 * inside an editor's transaction leaves that transaction open.
 */
#include "budget/BudgetEdits.h"
#include "budget/BudgetTestSupport.h"

#include <QSqlQuery>

using budget::ItemScope;
using budget::NoticeKind;

namespace {

// One Vendors row as the tests compare it. The defaulted == lets EXPECT_EQ compare whole vectors
// of rows.
struct SheetRow {
    int type = 0;
    QString companyName;
    bool selected = false;
    bool operator==(const SheetRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, since it shares SheetRow's namespace, and
// uses it to print rows in failure messages.
void PrintTo(const SheetRow& s, std::ostream* os)
{
    *os << "{" << s.type << ", " << s.companyName.toStdString() << ", " << s.selected << "}";
}

class EditsTest : public BudgetFixture {
protected:
    // Ordering by VendorID gives a fixed order for the expected vectors. db::toBool reads the
    // stored Selected value (-1 or 0) as a bool.
    std::vector<SheetRow> sheets(qint64 categoryId) const
    {
        return db
            ->readRows(QStringLiteral("SELECT WorksheetType, CompanyName, Selected FROM Vendors WHERE CategoryID = :c "
                                      "ORDER BY VendorID"),
                       {{":c", categoryId}},
                       [](const QSqlQuery& r) {
                           return SheetRow{r.value(0).toInt(), r.value(1).toString(), db::toBool(r.value(2))};
                       })
            .rows;
    }

    // Names are sorted, so a worksheet with no lines gives an empty list.
    QStringList items(qint64 vendorId) const
    {
        QStringList names;
        db->forEachRow(QStringLiteral("SELECT Item FROM Items WHERE VendorID = :v ORDER BY Item"), {{":v", vendorId}},
                       [&](const QSqlQuery& r) { names << r.value(0).toString(); });
        return names;
    }

    // A table name cannot be a bound parameter, so it is put into the text; only literal names are
    // passed.
    qint64 rowsIn(const char* table) const
    {
        return count(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table)));
    }
};

// --- Expense categories ---

TEST_F(EditsTest, ANewCategoryGetsItsWorksheetsAndADuplicateInOtherCaseIsRefused)
{
    // " Flowers " is trimmed, the tick is cleared, and the category goes under event 1.
    const budget::CategoryAdded flowers = budget::addCategory(*db, 1, QStringLiteral(" Flowers "), false);
    ASSERT_TRUE(flowers.check.accepted()) << flowers.check.notice->text.toStdString();
    EXPECT_EQ(flowers.check.name, QStringLiteral("Flowers"));
    // The columns are joined in SQL so that one value can be compared; a false VendorRequired
    // reads back as 0.
    EXPECT_EQ(db->value(QStringLiteral("SELECT Category || '|' || VendorRequired || '|' || EventID FROM SPCategories "
                                       "WHERE CategoryID = :c"),
                        {{":c", flowers.categoryId}})
                  .toString(),
              QStringLiteral("Flowers|0|1"));
    // A category that needs no vendor gets a Budget worksheet and an Actual Amounts worksheet, and
    // only the latter is selected.
    EXPECT_EQ(sheets(flowers.categoryId),
              (std::vector<SheetRow>{{0, QStringLiteral("Budget"), false}, {1, QStringLiteral("Actual Amounts"), true}}));
    EXPECT_EQ(rowsIn("Items"), 0);

    const qint64 categories = rowsIn("SPCategories");
    // "flowers" matches "Flowers" despite the case and is refused with a warning, leaving the
    // count as it was.
    const budget::CategoryAdded again = budget::addCategory(*db, 1, QStringLiteral("flowers"), true);
    ASSERT_FALSE(again.check.accepted());
    EXPECT_EQ(again.check.notice->text, QStringLiteral("You already have an expense category named flowers. "));
    EXPECT_EQ(again.check.notice->kind, NoticeKind::Warning);
    EXPECT_EQ(rowsIn("SPCategories"), categories);
}

TEST_F(EditsTest, CategoryNamesTheDialogRefusesOrAccepts)
{
    // The existing name contains double quotes, so the refusal below must match it case-blind and
    // quote it as typed.
    ASSERT_TRUE(budget::addCategory(*db, 1, QStringLiteral("The \"Big\" Day"), true).check.accepted());
    const struct {
        const char* typed;
        const char* refusal; // nullptr: accepted
    } cases[] = {
        {"   ", "An expense category may not be blank.  Please enter an expense category or select cancel to stop "
                "adding."},
        {"the \"BIG\" day", "You already have an expense category named the \"BIG\" day. "},
        {"The \"Big\" Day's Cake", nullptr},
        {"Cake' OR '1'='1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const budget::NameCheck check = budget::checkCategoryName(*db, QString::fromUtf8(c.typed));
        EXPECT_EQ(check.accepted(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(check.notice->text, QString::fromUtf8(c.refusal));
        }
    }
}

TEST_F(EditsTest, ACategoryPricedByProfessionalsGetsOnlyItsBudgetWorksheet)
{
    const budget::CategoryAdded music = budget::addCategory(*db, 1, QStringLiteral("Music"), true);
    ASSERT_TRUE(music.check.accepted());
    // A category that needs a vendor gets only its Budget worksheet.
    EXPECT_EQ(sheets(music.categoryId), (std::vector<SheetRow>{{0, QStringLiteral("Budget"), false}}));
}

TEST_F(EditsTest, ACategoryWhoseSecondWorksheetFailsLeavesNothingBehind)
{
    // Refusing the type 1 insert makes the failure come after the category and its Budget
    // worksheet were written.
    run(QStringLiteral("CREATE TEMP TRIGGER refuse AFTER INSERT ON Vendors WHEN NEW.WorksheetType = 1 "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    const budget::CategoryAdded r = budget::addCategory(*db, 1, QStringLiteral("Flowers"), false);
    ASSERT_FALSE(r.check.accepted());
    // The notice is a DatabaseError whose text is the explanation, a newline, then the trigger's
    // message.
    EXPECT_EQ(r.check.notice->kind, NoticeKind::DatabaseError);
    EXPECT_EQ(r.check.notice->text,
              QStringLiteral("The expense category Flowers could not be added, and none of it was saved.\n"
                             "forced failure"));
    // No category id is returned, and both tables are as empty as the fixture left them.
    EXPECT_EQ(r.categoryId, 0);
    EXPECT_EQ(rowsIn("SPCategories"), 0);
    EXPECT_EQ(rowsIn("Vendors"), 0);
}

// --- Lines ---

class ItemsTest : public EditsTest {
protected:
    // Bloom already has a lowercase "cake", so a duplicate must be recognised regardless of case.
    // The Music Budget worksheet has Cake to show that other categories are left alone.
    void SetUp() override
    {
        EditsTest::SetUp();
        categoryId = addCategory(QStringLiteral("Reception"), true);
        budgetSheet = addSheet(categoryId, 0, QStringLiteral("Budget"));
        acme = addSheet(categoryId, 2, QStringLiteral("Acme Hall"));
        bloom = addSheet(categoryId, 2, QStringLiteral("Bloom & Co"));
        addLine(bloom, QStringLiteral("cake"));
        // A worksheet of another category is never touched.
        otherSheet = addSheet(addCategory(QStringLiteral("Music"), true), 0, QStringLiteral("Budget"));
        addLine(otherSheet, QStringLiteral("Cake"));
    }

    qint64 categoryId = 0, budgetSheet = 0, acme = 0, bloom = 0, otherSheet = 0;
};

// The refusal quotes the name as typed ("Cake"), not Bloom's stored "cake".
const QString CakeOnBloom = QStringLiteral(
    "Bloom & Co already has an item named Cake  Duplicates are not aloud, so it will not be added for this vendor.");

TEST_F(ItemsTest, ALineForAllWorksheetsSkipsTheOneThatHasItAndNamesIt)
{
    // "  Cake " is trimmed and added to the Budget and Acme worksheets, so added is 2; Bloom is
    // skipped with one warning.
    const budget::ItemAdded r = budget::addItem(*db, categoryId, budgetSheet, QStringLiteral("  Cake "), ItemScope::AllWorksheets);
    EXPECT_EQ(r.name, QStringLiteral("Cake"));
    EXPECT_EQ(r.added, 2);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].text, CakeOnBloom);
    EXPECT_EQ(r.notices[0].kind, NoticeKind::Warning);
    EXPECT_EQ(items(budgetSheet), QStringList{QStringLiteral("Cake")});
    EXPECT_EQ(items(acme), QStringList{QStringLiteral("Cake")});
    EXPECT_EQ(items(bloom), QStringList{QStringLiteral("cake")});
    EXPECT_EQ(items(otherSheet), QStringList{QStringLiteral("Cake")});
    // A new line takes the table's defaults, so it totals.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items WHERE Item = 'Cake' AND Price = 0 AND Qty = 0 AND "
                                   "Tax = 0 AND Tip = 0 AND Purchased = 0 AND VendorID IN (:a, :b)"),
                    {{":a", budgetSheet}, {":b", acme}}),
              2);
}

TEST_F(ItemsTest, ALineForTheEditedWorksheetOnlyNamesThatWorksheetWhenItHasIt)
{
    // Adding to Bloom alone is refused, so nothing is added, yet the trimmed name is still
    // returned.
    budget::ItemAdded r = budget::addItem(*db, categoryId, bloom, QStringLiteral("Cake"), ItemScope::ThisWorksheet);
    EXPECT_EQ(r.name, QStringLiteral("Cake")) << "the name is returned although it was refused";
    EXPECT_EQ(r.added, 0);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].text, CakeOnBloom);

    // A name with double quotes goes in as typed, onto Acme only.
    r = budget::addItem(*db, categoryId, acme, QStringLiteral("Hall \"A\""), ItemScope::ThisWorksheet);
    EXPECT_EQ(r.added, 1);
    EXPECT_TRUE(r.notices.empty());
    EXPECT_EQ(items(acme), QStringList{QStringLiteral("Hall \"A\"")});
    EXPECT_TRUE(items(budgetSheet).isEmpty());

    // A blank name gives an empty result name and adds nothing. The three lines left are Bloom's
    // cake, Music's Cake and Acme's new line.
    EXPECT_TRUE(budget::addItem(*db, categoryId, acme, QStringLiteral("   "), ItemScope::AllWorksheets).name.isEmpty());
    EXPECT_EQ(rowsIn("Items"), 3);
}

// Leaving the block without committing rolls back the editor's transaction, which takes the add
// and the delete with it.
TEST_F(ItemsTest, LinesAddedAndDeletedInTheEditorsTransactionGoWithItsCancel)
{
    {
        DbTransaction editor(*db);
        ASSERT_TRUE(editor.active());
        // Chairs goes onto all three Reception worksheets.
        EXPECT_EQ(budget::addItem(*db, categoryId, acme, QStringLiteral("Chairs"), ItemScope::AllWorksheets).added, 3);
        // "CAKE" matches Bloom's "cake" regardless of case and removes it.
        ASSERT_TRUE(budget::deleteItem(*db, categoryId, acme, QStringLiteral("CAKE"), ItemScope::AllWorksheets).result);
        EXPECT_TRUE(db->inTransaction()) << "the delete's savepoint does not end the editor's transaction";
        EXPECT_EQ(items(bloom), QStringList{QStringLiteral("Chairs")});
        // Cancel.
    }
    EXPECT_EQ(items(bloom), QStringList{QStringLiteral("cake")});
    EXPECT_TRUE(items(acme).isEmpty());
    EXPECT_TRUE(items(budgetSheet).isEmpty());
}

TEST_F(ItemsTest, DeletingFromOneOrEveryWorksheet)
{
    for (const qint64 sheet : {budgetSheet, acme})
        addLine(sheet, QStringLiteral("Cake"));

    // ThisWorksheet removes Cake from Acme alone.
    budget::ItemDeleted r = budget::deleteItem(*db, categoryId, acme, QStringLiteral("Cake"), ItemScope::ThisWorksheet);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(items(acme).isEmpty());
    EXPECT_EQ(items(budgetSheet), QStringList{QStringLiteral("Cake")});
    EXPECT_EQ(items(bloom), QStringList{QStringLiteral("cake")});

    // AllWorksheets then removes the Budget worksheet's Cake and Bloom's "cake", while the Music
    // worksheet keeps its Cake.
    r = budget::deleteItem(*db, categoryId, acme, QStringLiteral("Cake"), ItemScope::AllWorksheets);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(items(budgetSheet).isEmpty());
    EXPECT_TRUE(items(bloom).isEmpty());
    EXPECT_EQ(items(otherSheet), QStringList{QStringLiteral("Cake")});
}

TEST_F(ItemsTest, AFailedDeleteLeavesEveryWorksheetItsLine)
{
    for (const qint64 sheet : {budgetSheet, acme})
        addLine(sheet, QStringLiteral("Cake"));
    // The edited worksheet's line goes last; refusing it must put back the lines deleted before.
    run(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON Items WHEN OLD.VendorID = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
            .arg(acme));
    // The same failure is checked once on its own and once inside an editor's transaction.
    for (const bool inEditor : {false, true}) {
        SCOPED_TRACE(inEditor ? "inside the editor's transaction" : "on its own");
        // The optional opens a transaction only on the second pass, and that transaction is rolled
        // back when the optional goes out of scope at the end of the pass.
        std::optional<DbTransaction> editor;
        if (inEditor)
            editor.emplace(*db);
        const budget::ItemDeleted r =
            budget::deleteItem(*db, categoryId, acme, QStringLiteral("Cake"), ItemScope::AllWorksheets);
        EXPECT_FALSE(r.result);
        ASSERT_EQ(r.notices.size(), 1u);
        // For a failed delete the notice carries only the database's message, with no explanation
        // before it.
        EXPECT_EQ(r.notices[0].text, QStringLiteral("forced failure"));
        EXPECT_EQ(r.notices[0].kind, NoticeKind::DatabaseError);
        EXPECT_EQ(items(budgetSheet), QStringList{QStringLiteral("Cake")});
        EXPECT_EQ(items(acme), QStringList{QStringLiteral("Cake")});
        EXPECT_EQ(items(bloom), QStringList{QStringLiteral("cake")});
        // On its own the delete leaves no transaction open; inside the editor it leaves the
        // editor's transaction open.
        EXPECT_EQ(db->inTransaction(), inEditor);
    }
}

// --- Wedding professionals ---

class ProfessionalsTest : public EditsTest {
protected:
    // The Reception Budget worksheet gets three purchased lines at the same price. Their
    // descriptions, quantities and payers differ, and Linen has NULL for all three.
    void SetUp() override
    {
        EditsTest::SetUp();
        categoryId = addCategory(QStringLiteral("Reception"), true);
        budgetSheet = addSheet(categoryId, 0, QStringLiteral("Budget"));
        const struct {
            const char* item;
            const char* description;
            QVariant qty;
            bool taxed, tipped;
            const char* paidBy;
        } lines[] = {
            {"Hall", "Main room", 1, true, false, "Bride's Family"},
            {"Chairs", "", 120, false, true, "Groom's Family"},
            {"Linen", nullptr, QVariant(), true, true, nullptr},
        };
        // Price goes through db::money and the two flags through db::yesNo, so the rows are stored
        // in the database's own form.
        for (const auto& l : lines)
            run(QStringLiteral("INSERT INTO Items (VendorID, Item, Description, Price, Qty, Tax, Tip, PaidBy, Purchased) "
                               "VALUES (:v, :i, :d, :p, :q, :tax, :tip, :by, -1)"),
                {{":v", budgetSheet},
                 {":i", QString::fromUtf8(l.item)},
                 {":d", l.description ? QVariant(QString::fromUtf8(l.description)) : QVariant()},
                 {":p", db::money(money("55.5"))},
                 {":q", l.qty},
                 {":tax", db::yesNo(l.taxed)},
                 {":tip", db::yesNo(l.tipped)},
                 {":by", l.paidBy ? QVariant(QString::fromUtf8(l.paidBy)) : QVariant()}});
    }

    qint64 categoryId = 0, budgetSheet = 0;
};

TEST_F(ProfessionalsTest, ANewQuoteCopiesTheBudgetLinesUnpriced)
{
    // " Acme Hall " is trimmed, and all three budget lines are copied onto the new worksheet.
    const budget::ProfessionalAdded r =
        budget::addProfessional(*db, categoryId, QStringLiteral("Reception"), QStringLiteral(" Acme Hall "));
    ASSERT_TRUE(r.check.accepted()) << r.check.notice->text.toStdString();
    EXPECT_EQ(r.check.name, QStringLiteral("Acme Hall"));
    EXPECT_EQ(r.linesCopied, 3);
    EXPECT_EQ(sheets(categoryId), (std::vector<SheetRow>{{0, QStringLiteral("Budget"), false},
                                                         {2, QStringLiteral("Acme Hall"), false}}));
    const QString copyOf = QStringLiteral(
        "SELECT Item, Description, Qty, Tax, Tip, PaidBy FROM Items WHERE VendorID = :v ORDER BY Item");
    // Reads the six copied columns as variants, so NULL and "" stay apart when the two worksheets
    // are compared.
    const auto rowsOf = [&](qint64 vendorId) {
        return db->readRows(copyOf, {{":v", vendorId}}, [](const QSqlQuery& q) {
                     QVariantList row;
                     for (int i = 0; i < 6; ++i)
                         row << q.value(i);
                     return row;
                 })
            .rows;
    };
    EXPECT_EQ(rowsOf(r.vendorId), rowsOf(budgetSheet));
    // Every copied line has its price and purchased flag reset to 0.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :v AND Price = 0 AND Purchased = 0"),
                    {{":v", r.vendorId}}),
              3);
    // Only Linen's copy has all three values NULL; Chairs' empty description is not NULL and so is
    // not counted.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Items WHERE VendorID = :v AND Description IS NULL "
                                   "AND Qty IS NULL AND PaidBy IS NULL"),
                    {{":v", r.vendorId}}),
              1)
        << "empty values stay empty";
}

TEST_F(ProfessionalsTest, NamesTheCategoryAlreadyHasAreRefusedInAnyCase)
{
    ASSERT_TRUE(budget::addProfessional(*db, categoryId, QStringLiteral("Reception"), QStringLiteral("The \"Grand\" Hall"))
                    .check.accepted());
    // A professional of the same name in another category must not block the name here.
    const qint64 otherCategory = addCategory(QStringLiteral("Music"), true);
    addSheet(otherCategory, 2, QStringLiteral("Acme Hall"));
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"budget", "You already have a service provider named budget for the Reception expense catgory."},
        {"THE \"GRAND\" HALL",
         "You already have a service provider named THE \"GRAND\" HALL for the Reception expense catgory."},
        {"Acme Hall", nullptr}, // the name of a professional in another category
    };
    // Each refused name must leave the number of worksheets unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const qint64 before = rowsIn("Vendors");
        const budget::ProfessionalAdded r =
            budget::addProfessional(*db, categoryId, QStringLiteral("Reception"), QString::fromUtf8(c.typed));
        EXPECT_EQ(r.check.accepted(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(r.check.notice->text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(r.check.notice->kind, NoticeKind::Warning);
            EXPECT_EQ(rowsIn("Vendors"), before);
        }
    }
}

TEST_F(ProfessionalsTest, AQuoteWhoseLinesFailToCopyIsNotKept)
{
    // Refusing the Linen line makes the copy fail after the quote's worksheet row and any earlier
    // lines were written.
    run(QStringLiteral("CREATE TEMP TRIGGER refuse AFTER INSERT ON Items WHEN NEW.Item = 'Linen' "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    const qint64 vendors = rowsIn("Vendors");
    const qint64 lines = rowsIn("Items");
    const budget::ProfessionalAdded r =
        budget::addProfessional(*db, categoryId, QStringLiteral("Reception"), QStringLiteral("Acme Hall"));
    ASSERT_FALSE(r.check.accepted());
    EXPECT_EQ(r.check.notice->kind, NoticeKind::DatabaseError);
    EXPECT_EQ(r.check.notice->text,
              QStringLiteral("The wedding professional Acme Hall could not be added, and none of the quote was saved.\n"
                             "forced failure"));
    // Neither the quote's worksheet nor any copied line stayed.
    EXPECT_EQ(rowsIn("Vendors"), vendors);
    EXPECT_EQ(rowsIn("Items"), lines);
}

} // namespace
