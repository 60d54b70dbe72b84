/*
 * Works out line and worksheet amounts exactly in 128-bit integers and writes a category's budget,
 * actual and payments-made columns from them. readSheet loads one worksheet and its lines, and
 * findSheet picks a category's worksheet of one type. totalWorksheet sums the lines under one of
 * three roundings, and categoryTotals, UpdateMasterBudget and UpdateActual build on these. Each
 * read returns a DbRow whose result reports failure; a missing row means nothing was found, which
 * totalsOf counts as zero.
 */
#include "budget/BudgetTotals.h"

#include "budget/BudgetText.h"
#include "platform/DbColumns.h"
#include "platform/DbValues.h"

#include <cmath>

namespace budget {
namespace {

// Amounts are worked out exactly, in 10^-18 of a currency unit: a price in ten-thousandths times a
// quantity in millionths times a rate in millionths of a percent. No binary fraction enters, so a
// half is a true half when it is rounded to even.
__extension__ typedef __int128 Wide;
constexpr Wide PerRaw = 100'000'000'000'000;       // 10^-18 units in one ten-thousandth
constexpr Wide PerCent = 10'000'000'000'000'000;   // 10^-18 units in one cent
constexpr Wide TotalToWide = 100'000'000;          // price × quantity is in 10^-10 units

// Rounded to the nearest millionth: quantity 2.5 becomes 2500000 and 8.25 percent becomes 8250000.
std::int64_t millionths(double value) { return std::llround(value * 1e6); }

// `value` rounded to a whole multiple of `step`, halves to the even multiple.
Wide roundHalfEven(Wide value, Wide step)
{
    // Division truncates toward zero, so the size of the doubled remainder decides. With step 10,
    // 25 becomes 20 because 2 is even, 35 becomes 40, and -35 becomes -40.
    Wide quotient = value / step;
    const Wide rest = value % step;
    const Wide twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > step || (twice == step && quotient % 2 != 0))
        quotient += value < 0 ? -1 : 1;
    return quotient * step;
}

// toMoney rounds to a whole ten-thousandth. toCents rounds to a whole cent but keeps 10^-18 units,
// so its result adds directly to other Wide values. wide converts a Money back exactly.
Money toMoney(Wide value) { return Money::fromRaw(static_cast<std::int64_t>(roundHalfEven(value, PerRaw) / PerRaw)); }
Wide toCents(Wide value) { return roundHalfEven(value, PerCent); }
Wide wide(Money value) { return Wide(value.raw()) * PerRaw; }

struct Exact {
    Wide total = 0;
    Wide tax = 0;
    Wide tip = 0;
};

Exact exactAmounts(const Line& line, const Rates& rates)
{
    // Example: price 10.00 (raw 100000) times quantity 2 (2000000) is 2×10^11, so e.total is
    // 2×10^19, twenty units. At 8.25 percent, tax is 2×10^11 × 8250000 = 1.65×10^18, which is
    // 1.65.
    const Wide total = Wide(line.price.raw()) * millionths(line.qty);
    Exact e;
    e.total = total * TotalToWide;
    // total × rate × 0.01: the 0.01 is the difference between 10^-10 × 10^-6 and 10^-18.
    e.tax = line.taxed ? total * millionths(rates.tax) : 0;
    e.tip = line.tipped ? total * millionths(rates.tip) : 0;
    return e;
}

WorksheetType typeOf(const QVariant& value)
{
    // Any value other than 1 or 2, null included, reads as a budget worksheet.
    switch (value.toInt()) {
    case 1:
        return WorksheetType::ActualCosts;
    case 2:
        return WorksheetType::Quote;
    default:
        return WorksheetType::Budget;
    }
}

const QString WorksheetSql = QStringLiteral(
    "SELECT VendorID, WorksheetType, Tax, Tip, Deposit, DepositPaid, Pay1, Pay1Paid, Pay2, Pay2Paid, "
    "Balance, BalancePaid FROM Vendors WHERE VendorID = :vendorId AND CategoryID = :categoryId");
const QString LinesSql =
    QStringLiteral("SELECT Price, Qty, Tax, Tip, Purchased FROM Items WHERE VendorID = :vendorId ORDER BY rowid");

// Reads the worksheet, noting in `statement` the statement being run, for the caller's message.
DbRow<Worksheet> readSheet(const CDBConnection& db, qint64 categoryId, qint64 vendorId, QString& statement)
{
    statement = WorksheetSql;
    DbRow<Worksheet> read = db.readRow(WorksheetSql, {{":vendorId", vendorId}, {":categoryId", categoryId}},
                                       [](const QSqlQuery& r) {
                                           Worksheet w;
                                           w.vendorId = r.value(0).toLongLong();
                                           w.type = typeOf(r.value(1));
                                           w.rates = {r.value(2).toDouble(), r.value(3).toDouble()};
                                           Instalments& i = w.instalments;
                                           db::readColumns(r, 4, i.deposit, i.depositPaid, i.pay1, i.pay1Paid,
                                                           i.pay2, i.pay2Paid, i.balance, i.balancePaid);
                                           return w;
                                       });
    // A worksheet missing from this category returns at once with an ok result and no lines read.
    if (!read.result || !read.row)
        return read;
    statement = LinesSql;
    DbRows<Line> lines = db.readRows(LinesSql, {{":vendorId", vendorId}}, [](const QSqlQuery& r) {
        Line l;
        l.price = db::toMoney(r.value(0));
        l.qty = r.value(1).toDouble();
        l.taxed = db::toBool(r.value(2));
        l.tipped = db::toBool(r.value(3));
        l.purchased = db::toBool(r.value(4));
        return l;
    });
    // A failed line read drops the worksheet as well, so callers never total partial lines.
    if (!lines.result)
        return {std::nullopt, lines.result};
    read.row->lines = std::move(lines.rows);
    return read;
}

// The category's worksheet of `type` (for a quote, the chosen one); no row when it has none.
// Should the data hold two, the first entered counts.
DbRow<Worksheet> findSheet(const CDBConnection& db, qint64 categoryId, WorksheetType type, QString& statement)
{
    // A quote counts only when Selected holds -1; budget and actual-cost worksheets are found by
    // type alone.
    statement = type == WorksheetType::Quote
        ? QStringLiteral("SELECT VendorID FROM Vendors WHERE CategoryID = :categoryId AND WorksheetType = :type "
                         "AND Selected = -1 ORDER BY VendorID LIMIT 1")
        : QStringLiteral("SELECT VendorID FROM Vendors WHERE CategoryID = :categoryId AND WorksheetType = :type "
                         "ORDER BY VendorID LIMIT 1");
    const DbRow<qint64> found = db.readRow(statement, {{":categoryId", categoryId}, {":type", static_cast<int>(type)}},
                                           [](const QSqlQuery& r) { return r.value(0).toLongLong(); });
    if (!found.result || !found.row)
        return {std::nullopt, found.result};
    return readSheet(db, categoryId, *found.row, statement);
}

WorksheetTotals totalsOf(const DbRow<Worksheet>& sheet, Rounding rounding)
{
    return sheet.row ? totalWorksheet(*sheet.row, rounding) : WorksheetTotals{};
}

} // namespace

LineAmounts lineAmounts(const Line& line, const Rates& rates)
{
    const Exact e = exactAmounts(line, rates);
    // Each part is rounded on its own and the grand total is rounded from the exact sum, so the
    // grand may differ by a ten-thousandth from the sum of the rounded parts.
    return {toMoney(e.total), toMoney(e.tax), toMoney(e.tip), toMoney(e.total + e.tax + e.tip)};
}

Money Instalments::paid() const
{
    Money sum;
    if (depositPaid)
        sum += deposit;
    if (pay1Paid)
        sum += pay1;
    if (pay2Paid)
        sum += pay2;
    if (balancePaid)
        sum += balance;
    return sum;
}

WorksheetTotals totalWorksheet(const Worksheet& sheet, Rounding rounding)
{
    // Only actual-cost worksheets count purchased lines as payments; a budget worksheet's payments
    // stay zero.
    const bool countPurchased = sheet.type == WorksheetType::ActualCosts;
    WorksheetTotals t;
    Money lineSum, taxSum, tipSum;
    for (const Line& line : sheet.lines) {
        const Exact e = exactAmounts(line, sheet.rates);
        Wide grand = 0;
        switch (rounding) {
        case Rounding::EachSum:
            // The exact grand total is added, and the running total is rounded to a ten-thousandth
            // after every line.
            grand = e.total + e.tax + e.tip;
            t.total = toMoney(wide(t.total) + grand);
            break;
        case Rounding::TaxAndTipSumsToCents: {
            // Each line's tax and tip are rounded to ten-thousandths here; the tax and tip sums
            // are rounded to cents only once, after the loop.
            const Money tax = toMoney(e.tax);
            const Money tip = toMoney(e.tip);
            grand = e.total + wide(tax) + wide(tip);
            lineSum = toMoney(wide(lineSum) + e.total);
            taxSum += tax;
            tipSum += tip;
            break;
        }
        case Rounding::EachLineToCents:
            // Tax and tip are rounded to cents per line, and the running total to cents before
            // each addition. The line's own price × quantity stays exact, so the sum is then
            // rounded only to a ten-thousandth.
            grand = e.total + toCents(e.tax) + toCents(e.tip);
            t.total = toMoney(toCents(wide(t.total)) + grand);
            break;
        }
        // A purchased line adds the grand just worked out for it, rounded to a ten-thousandth
        // after each addition.
        if (countPurchased && line.purchased)
            t.payments = toMoney(wide(t.payments) + grand);
    }
    if (rounding == Rounding::TaxAndTipSumsToCents)
        t.total = lineSum + taxSum.roundedHalfEven(2) + tipSum.roundedHalfEven(2);
    // Quotes took no purchased lines above, so their payments are the ticked instalments.
    if (sheet.type == WorksheetType::Quote)
        t.payments = sheet.instalments.paid();
    return t;
}

DbRow<Worksheet> readWorksheet(const CDBConnection& db, qint64 categoryId, qint64 vendorId)
{
    QString statement;
    return readSheet(db, categoryId, vendorId, statement);
}

DbRow<CategoryTotals> categoryTotals(const CDBConnection& db, qint64 categoryId, Rounding rounding)
{
    const DbRow<bool> category =
        db.readRow(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE CategoryID = :categoryId"),
                   {{":categoryId", categoryId}}, [](const QSqlQuery& r) { return db::toBool(r.value(0)); });
    // An unknown category returns no row with an ok result; any failed read returns that failure
    // and no totals.
    if (!category.result || !category.row)
        return {std::nullopt, category.result};
    QString statement;
    const DbRow<Worksheet> budgetSheet = findSheet(db, categoryId, WorksheetType::Budget, statement);
    if (!budgetSheet.result)
        return {std::nullopt, budgetSheet.result};
    const DbRow<Worksheet> actualSheet =
        findSheet(db, categoryId, *category.row ? WorksheetType::Quote : WorksheetType::ActualCosts, statement);
    if (!actualSheet.result)
        return {std::nullopt, actualSheet.result};
    const WorksheetTotals actual = totalsOf(actualSheet, rounding);
    return {CategoryTotals{totalsOf(budgetSheet, rounding).total, actual.total, actual.payments}, {}};
}

MasterBudgetOutcome UpdateMasterBudget(CDBConnection& db, qint64 categoryId, bool budget, bool vendorRequired)
{
    QString statement;
    // The message shows whichever query `statement` held when the failure came, which findSheet
    // and the writes below keep current.
    const auto failed = [&statement](const DbResult& result) {
        return MasterBudgetOutcome{
            result, budgetText("An unexpected error has occurred in COrvFunction.UpdateMasterBudget: \n%1\n%2")
                        .arg(result.message(), statement)};
    };
    const WorksheetType type = budget ? WorksheetType::Budget
        : vendorRequired              ? WorksheetType::Quote
                                      : WorksheetType::ActualCosts;
    const DbRow<Worksheet> sheet = findSheet(db, categoryId, type, statement);
    if (!sheet.result)
        return failed(sheet.result);
    // A missing worksheet writes zeros.
    const WorksheetTotals totals = totalsOf(sheet, Rounding::EachSum);

    DbResult written;
    if (budget) {
        statement = QStringLiteral("UPDATE SPCategories SET Budget = :budget WHERE CategoryID = :categoryId");
        written = db.exec(statement, {{":budget", db::money(totals.total)}, {":categoryId", categoryId}});
    } else {
        statement = QStringLiteral(
            "UPDATE SPCategories SET Actual = :actual, PaymentsMade = :payments WHERE CategoryID = :categoryId");
        written = db.exec(statement, {{":actual", db::money(totals.total)},
                                      {":payments", db::money(totals.payments)},
                                      {":categoryId", categoryId}});
    }
    if (!written)
        return failed(written);
    return {};
}

DbResult UpdateActual(CDBConnection& db, qint64 categoryId, qint64 vendorId)
{
    WorksheetTotals totals;
    // vendorId 0 skips the read and writes zero actual and payments; a worksheet not found in the
    // category also totals zero.
    if (vendorId != 0) {
        const DbRow<Worksheet> sheet = readWorksheet(db, categoryId, vendorId);
        if (!sheet.result)
            return sheet.result;
        // This rounds tax, tip and the running total to cents per line, whereas UpdateMasterBudget
        // uses EachSum, so the two may store different actual amounts for the same worksheet.
        totals = totalsOf(sheet, Rounding::EachLineToCents);
    }
    return db.exec(
        QStringLiteral("UPDATE SPCategories SET Actual = :actual, PaymentsMade = :payments WHERE CategoryID = :categoryId"),
        {{":actual", db::money(totals.total)}, {":payments", db::money(totals.payments)}, {":categoryId", categoryId}});
}

} // namespace budget
