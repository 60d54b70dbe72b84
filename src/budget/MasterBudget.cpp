/*
 * Reads and edits the SPCategories rows behind the master budget window: loading and summing the
 * listed totals, renaming and deleting categories, picking the current row after a removal,
 * switching a category between professionals and the couple, and spreading a suggested total by
 * percentages. setVendorRequired makes its table changes inside one transaction and calls
 * UpdateMasterBudget only after the commit, so a failed recompute adds a message but leaves the
 * switch in place. loadBudget hands the money columns' stored integers to Money::fromRaw, while
 * loadSuggested converts its amount through db::toMoney.
 */
#include "budget/MasterBudget.h"

#include "budget/BudgetTotals.h"
#include "platform/DbRawRows.h"
#include "platform/DbValues.h"

#include <QCoreApplication>

namespace budget {

// Read column by column in their own types: the window lists every category at once.
DbRows<BudgetRow> loadBudget(const CDBConnection& db)
{
    DbRows<BudgetRow> read;
    read.result = db::forEachRawRow(db,
                                    QStringLiteral("SELECT CategoryID, VendorRequired, Category, ABudget, Budget, "
                                                   "Actual, PaymentsMade FROM SPCategories ORDER BY Category COLLATE LOCALE, CategoryID"),
                                    {}, [&](const db::RawRow& r) {
                                        BudgetRow& row = read.rows.emplace_back();
                                        row.categoryId = r.int64(0);
                                        // Any nonzero VendorRequired counts as required, not only
                                        // 1.
                                        row.vendorRequired = r.int64(1) != 0;
                                        row.category = r.text(2);
                                        // The stored integers go to Money::fromRaw unchanged, with
                                        // no trip through a floating value.
                                        row.suggested = Money::fromRaw(r.int64(3));
                                        row.budget = Money::fromRaw(r.int64(4));
                                        row.actual = Money::fromRaw(r.int64(5));
                                        row.payments = Money::fromRaw(r.int64(6));
                                    });
    return read;
}

// Only the four stored money columns are summed; the id, flag and name stay default, and the sum's
// balance due and over/under come from the summed actual, payments and budget. An empty list gives
// all zeros.
BudgetRow sumBudget(const std::vector<BudgetRow>& rows)
{
    BudgetRow sum;
    for (const BudgetRow& row : rows) {
        sum.suggested += row.suggested;
        sum.budget += row.budget;
        sum.actual += row.actual;
        sum.payments += row.payments;
    }
    return sum;
}

DbResult renameCategory(CDBConnection& db, qint64 categoryId, const QString& name)
{
    return db.exec(QStringLiteral("UPDATE SPCategories SET Category = :name WHERE CategoryID = :categoryId"),
                   {{":name", name}, {":categoryId", categoryId}});
}

DbResult deleteCategory(CDBConnection& db, qint64 categoryId)
{
    return db.exec(QStringLiteral("DELETE FROM SPCategories WHERE CategoryID = :categoryId"),
                   {{":categoryId", categoryId}});
}

// Examples with 5 categories: removing 0 gives 0, removing 2 gives 2 (the row that moved up),
// removing 4 gives 3 (the new last row); with 1 category there is none.
std::optional<int> rowAfterRemoving(int removed, int count)
{
    if (count < 2)
        return std::nullopt;
    if (removed == 0)
        return 0;
    if (removed >= count - 1)
        return count - 2;
    return removed;
}

SwitchOutcome setVendorRequired(CDBConnection& db, qint64 categoryId, bool required)
{
    SwitchOutcome out;
    {
        // The transaction lives only in this inner block, so it has ended before the totals are
        // recomputed below.
        DbTransaction transaction(db);
        out.result = transaction.result();
        if (out.result)
            out.result = db.exec(QStringLiteral("UPDATE SPCategories SET VendorRequired = :required "
                                                "WHERE CategoryID = :categoryId"),
                                 {{":required", db::yesNo(required)}, {":categoryId", categoryId}});
        // The count of actual-cost worksheets (type 1) is read only when the category stops
        // requiring professionals.
        DbRow<qint64> actualSheets;
        if (out.result && !required) {
            actualSheets = db.readRow(QStringLiteral("SELECT count(*) FROM Vendors WHERE CategoryID = :categoryId "
                                                     "AND WorksheetType = 1"),
                                      {{":categoryId", categoryId}},
                                      [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
            out.result = actualSheets.result;
        }
        // A read that gives no row counts as no worksheet, so one is created.
        if (out.result && !required && actualSheets.row.value_or(0) == 0) {
            out.result = db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, CompanyName, WorksheetType) "
                                                "VALUES (:categoryId, 'Budget', 1)"),
                                 {{":categoryId", categoryId}});
            // The new worksheet's id is read only after a successful insert; the copy below never
            // runs with the 0.
            const qint64 vendorId = out.result ? db.lastInsertId() : 0;
            // Only Tax, Tip, Item and Description are copied from the budget worksheet's (type 0)
            // lines; ordering by rowid keeps the order in which they were entered.
            if (out.result)
                out.result = db.exec(QStringLiteral("INSERT INTO Items (VendorID, Tax, Tip, Item, Description) "
                                                    "SELECT :vendorId, Items.Tax, Items.Tip, Items.Item, "
                                                    "Items.Description FROM Vendors INNER JOIN Items "
                                                    "ON Vendors.VendorID = Items.VendorID "
                                                    "WHERE CategoryID = :categoryId AND WorksheetType = 0 "
                                                    "ORDER BY Items.rowid"),
                                     {{":vendorId", vendorId}, {":categoryId", categoryId}});
        }
        if (out.result)
            out.result = transaction.commit();
    }
    // The message is built from the first failing step's result, and the function returns before
    // any totals are rewritten.
    if (!out.result) {
        out.messages << QCoreApplication::translate("budget", "The category could not be switched, and nothing was "
                                                              "changed.\n%1")
                            .arg(out.result.message());
        return out;
    }
    // A failed recompute records its result and message but does not stop the next one, so the
    // user can get two messages; out.result ends as the last failure.
    const auto recompute = [&](bool budget, bool vendorRequired) {
        const MasterBudgetOutcome outcome = UpdateMasterBudget(db, categoryId, budget, vendorRequired);
        if (!outcome.result) {
            out.result = outcome.result;
            out.messages << outcome.message;
        }
    };
    // Going to professionals rewrites only Actual and PaymentsMade from the chosen quote; going to
    // the couple rewrites them from the actual-cost worksheet and then rewrites Budget as well.
    if (required) {
        recompute(false, true);
    } else {
        recompute(false, false);
        recompute(true, false);
    }
    return out;
}

DbRows<SuggestedRow> loadSuggested(const CDBConnection& db)
{
    return db.readRows(QStringLiteral("SELECT CategoryID, Category, PercentBgt, ABudget FROM SPCategories "
                                      "ORDER BY Category COLLATE LOCALE, CategoryID"),
                       {}, [](const QSqlQuery& r) {
                           SuggestedRow row;
                           row.categoryId = r.value(0).toLongLong();
                           row.category = db::toText(r.value(1));
                           row.percent = r.value(2).toDouble();
                           row.amount = db::toMoney(r.value(3));
                           return row;
                       });
}

// The float round trip is exact for 12.5 (20000 gives 2500) but not for 10.1, whose float value
// lifts 20000 × 10.1 % slightly above 2020 before rounding halves to even.
Money suggestedAmount(Money total, double percent)
{
    return Money::fromDoubleHalfEven(total.toDouble() * static_cast<double>(static_cast<float>(percent)) * 0.01);
}

DbResult storeSuggested(CDBConnection& db, const SuggestedRow& row)
{
    return db.exec(QStringLiteral("UPDATE SPCategories SET PercentBgt = :percent, ABudget = :amount "
                                  "WHERE CategoryID = :categoryId"),
                   {{":percent", row.percent},
                    {":amount", db::money(row.amount)},
                    {":categoryId", row.categoryId}});
}

// One prepared statement serves every row. No transaction is opened here: on a failure the earlier
// rows keep their new amount, in the database and in `rows`, while the failing row and those after
// it keep their old amount.
DbResult spreadTotal(CDBConnection& db, std::vector<SuggestedRow>& rows, Money total)
{
    DbStatement store = db.statement(QStringLiteral("UPDATE SPCategories SET ABudget = :amount "
                                                    "WHERE CategoryID = :categoryId"));
    for (SuggestedRow& row : rows) {
        const Money amount = suggestedAmount(total, row.percent);
        if (const DbResult stored = store.run({{":amount", db::money(amount)}, {":categoryId", row.categoryId}});
            !stored)
            return stored;
        row.amount = amount;
    }
    return {};
}

} // namespace budget
