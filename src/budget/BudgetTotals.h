#pragma once
#include "platform/CDBConnection.h"
#include "platform/Money.h"

#include <QString>
#include <vector>

// The arithmetic of the budget: a line's amounts with its worksheet's rates, a worksheet's total and
// payments, and the stored totals of a category (Budget, Actual, PaymentsMade) that follow them.
namespace budget {

enum class WorksheetType : int {
    Budget = 0,      // the category's budget worksheet
    ActualCosts = 1, // what the couple paid, for a category priced without professionals
    Quote = 2,       // a professional's quote; the chosen one has Selected set
};

// Where a worksheet's sum is rounded. The three places that rewrite a category's totals have always
// rounded at different points, and their stored figures must stay as users know them: one taxed line
// of 99.99 at 8.25 % totals 108.2392 with EachSum and 108.24 with the other two.
enum class Rounding {
    // Each line's grand total added exactly; every running sum converted to money (four places,
    // halves to even). Switching a category between professionals and the couple.
    EachSum,
    // Each line's tax and tip taken as money; the tax sum and the tip sum rounded to cents before
    // they join the sum of the line totals. The worksheet editor when it closes.
    TaxAndTipSumsToCents,
    // Before each line is added, the running total and the line's tax and tip are rounded to cents.
    // A change of a category's chosen professional.
    EachLineToCents,
};

struct Line {
    Money price;
    double qty = 0;
    bool taxed = false;
    bool tipped = false;
    bool purchased = false;
};

// The worksheet's rates in percent.
struct Rates {
    double tax = 0;
    double tip = 0;
};

// One line's amounts, each rounded to four places (halves to even) for showing. The tip is taken on
// the line total, not on the total with tax: 100 × 2 at 8.25 % and 15 % is 246.5.
struct LineAmounts {
    Money total;
    Money tax;
    Money tip;
    Money grandTotal;
};
LineAmounts lineAmounts(const Line& line, const Rates& rates);

// A quote's instalments and which of them are paid.
struct Instalments {
    Money deposit, pay1, pay2, balance;
    bool depositPaid = false, pay1Paid = false, pay2Paid = false, balancePaid = false;

    Money paid() const;
};

struct Worksheet {
    qint64 vendorId = 0;
    WorksheetType type = WorksheetType::Budget;
    Rates rates;
    Instalments instalments;
    std::vector<Line> lines;
};

struct WorksheetTotals {
    Money total;
    // Actual-cost worksheet: the grand totals of its lines ticked Purchased. Quote: its paid
    // instalments, read from the quote's own row, so they count also on a quote without lines.
    // Budget worksheet: none.
    Money payments;
};

// The one totalling function behind every stored total.
WorksheetTotals totalWorksheet(const Worksheet& sheet, Rounding rounding);

// A worksheet with its lines (in the order they were entered); no row when `vendorId` is no
// worksheet of `categoryId`. Null amounts and rates of files written by older versions read as 0.
DbRow<Worksheet> readWorksheet(const CDBConnection& db, qint64 categoryId, qint64 vendorId);

// The stored totals of a category and the two figures listed beside them.
struct CategoryTotals {
    Money budget;
    Money actual;
    Money paymentsMade;

    Money balanceDue() const { return actual - paymentsMade; }
    Money overUnder() const { return actual - budget; }
};

// The category's totals worked out from its worksheets: the budget worksheet; the actual-cost
// worksheet when `VendorRequired` is off, else the chosen quote (0 and 0 when none is chosen).
DbRow<CategoryTotals> categoryTotals(const CDBConnection& db, qint64 categoryId,
                                     Rounding rounding = Rounding::EachSum);

struct MasterBudgetOutcome {
    DbResult result;
    // Empty on success; else the text the user is shown (exclamation icon, product name as title).
    QString message;
};

// Rewrites the category's stored Budget (`budget` true), or its Actual and PaymentsMade from the
// actual-cost worksheet (`vendorRequired` false) or the chosen quote (true). A missing worksheet
// totals 0. `vendorRequired` is not looked at when `budget` is true.
MasterBudgetOutcome UpdateMasterBudget(CDBConnection& db, qint64 categoryId, bool budget, bool vendorRequired);

// Rewrites the category's Actual and PaymentsMade from the quote `vendorId`, or 0 and 0 for
// `vendorId` 0 (no professional chosen).
DbResult UpdateActual(CDBConnection& db, qint64 categoryId, qint64 vendorId);

} // namespace budget
