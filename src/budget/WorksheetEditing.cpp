/*
 * Backs the worksheet editor. findEditorSheet maps the column the editor was opened from to a
 * single Vendors row and decides its caption, its tab and which category total it feeds. The line
 * and sheet readers and writers then load and update Items and Vendors fields, naming columns only
 * through the itemColumn and sheetColumn switches and binding every value. screenTotals and
 * computedBalance produce the figures shown while editing, each rounding to cents half-even. After
 * the editor closes, storeEditorTotals rereads the worksheet and writes the category's Budget, or
 * its Actual and PaymentsMade, into SPCategories; a failed read returns before any write.
 */
#include "budget/WorksheetEditing.h"

#include "budget/BudgetText.h"
#include "platform/DbColumns.h"
#include "platform/DbValues.h"

namespace budget {
namespace {

// Maps each ItemField to its Items column. The empty fallback is reached only for a value outside
// the enum.
QString itemColumn(ItemField field)
{
    switch (field) {
    case ItemField::Tax: return QStringLiteral("Tax");
    case ItemField::Tip: return QStringLiteral("Tip");
    case ItemField::Item: return QStringLiteral("Item");
    case ItemField::Description: return QStringLiteral("Description");
    case ItemField::Price: return QStringLiteral("Price");
    case ItemField::Qty: return QStringLiteral("Qty");
    case ItemField::PaidBy: return QStringLiteral("PaidBy");
    case ItemField::Purchased: return QStringLiteral("Purchased");
    }
    return {};
}

// The same mapping for the worksheet columns of Vendors.
QString sheetColumn(SheetField field)
{
    switch (field) {
    case SheetField::DeliveryDate: return QStringLiteral("DeliveryDate");
    case SheetField::DeliveryTime: return QStringLiteral("DeliveryTime");
    case SheetField::DeliveryAddress: return QStringLiteral("DeliveryAddress");
    case SheetField::CancellationPolicy: return QStringLiteral("CancellationPolicy");
    case SheetField::Notes: return QStringLiteral("Notes");
    case SheetField::Tax: return QStringLiteral("Tax");
    case SheetField::Tip: return QStringLiteral("Tip");
    case SheetField::Deposit: return QStringLiteral("Deposit");
    case SheetField::Pay1: return QStringLiteral("Pay1");
    case SheetField::Pay2: return QStringLiteral("Pay2");
    case SheetField::Balance: return QStringLiteral("Balance");
    case SheetField::DepositDue: return QStringLiteral("DepositDue");
    case SheetField::Pay1Due: return QStringLiteral("Pay1Due");
    case SheetField::Pay2Due: return QStringLiteral("Pay2Due");
    case SheetField::BalanceDue: return QStringLiteral("BalanceDue");
    case SheetField::DepositPaid: return QStringLiteral("DepositPaid");
    case SheetField::Pay1Paid: return QStringLiteral("Pay1Paid");
    case SheetField::Pay2Paid: return QStringLiteral("Pay2Paid");
    case SheetField::BalancePaid: return QStringLiteral("BalancePaid");
    }
    return {};
}

// The four columns both worksheet lookups select, in this order, so foundOf can read them by
// position.
struct FoundSheet {
    qint64 vendorId = 0;
    int type = 0;
    QString companyName;
    bool selected = false;
};

FoundSheet foundOf(const QSqlQuery& r)
{
    return {r.value(0).toLongLong(), r.value(1).toInt(), db::toText(r.value(2)), db::toBool(r.value(3))};
}

} // namespace

// Any key other than the three listed, including an empty one, opens a quote.
EditorMode editorModeFromKey(const QString& colKey)
{
    if (colKey == QLatin1String("Budget"))
        return EditorMode::Budget;
    if (colKey == QLatin1String("Actual"))
        return EditorMode::Actual;
    if (colKey == QLatin1String("Payments"))
        return EditorMode::Payments;
    return EditorMode::Quote;
}

EditorOpening findEditorSheet(const CDBConnection& db, qint64 categoryId, const QString& categoryName,
                              qint64 vendorId, EditorMode mode)
{
    EditorOpening out;
    const DbRow<bool> required =
        db.readRow(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE CategoryID = :categoryId"),
                   {{":categoryId", categoryId}}, [](const QSqlQuery& r) { return db::toBool(r.value(0)); });
    // A failed read is shown to the user with the database's own message as the refusal.
    if (!required.result) {
        out.result = required.result;
        out.refusal = required.result.message();
        return out;
    }
    // A category with no SPCategories row is treated as not requiring professionals.
    const bool vendorRequired = required.row.value_or(false);
    const QString select = QStringLiteral("SELECT VendorID, WorksheetType, CompanyName, Selected FROM Vendors ");
    DbRow<FoundSheet> found;
    // A quote is found by its own id and must belong to this category; its WorksheetType is not
    // filtered.
    if (mode == EditorMode::Quote)
        found = db.readRow(select + QStringLiteral("WHERE VendorID = :vendorId AND CategoryID = :categoryId"),
                           {{":vendorId", vendorId}, {":categoryId", categoryId}}, foundOf);
    else {
        // Budget mode opens the budget worksheet. Actual and Payments open the chosen quote when
        // the category needs professionals, and the actual-costs worksheet otherwise. For example,
        // Payments on a VendorRequired category looks for a Quote row with Selected = -1.
        const WorksheetType type = mode == EditorMode::Budget ? WorksheetType::Budget
            : vendorRequired                                 ? WorksheetType::Quote
                                                             : WorksheetType::ActualCosts;
        // %1 adds the Selected filter only for quotes. ORDER BY VendorID LIMIT 1 picks the lowest
        // id when several rows match.
        found = db.readRow(select + QStringLiteral("WHERE CategoryID = :categoryId AND WorksheetType = :type %1"
                                                   "ORDER BY VendorID LIMIT 1")
                                        .arg(type == WorksheetType::Quote ? QStringLiteral("AND Selected = -1 ")
                                                                          : QString()),
                           {{":categoryId", categoryId}, {":type", static_cast<int>(type)}}, foundOf);
    }
    if (!found.result) {
        out.result = found.result;
        out.refusal = found.result.message();
        return out;
    }
    if (!found.row) {
        // Only Actual or Payments on a category priced by professionals can fail for want of a
        // chosen quote. Every other miss is reported as a missing worksheet.
        if (mode != EditorMode::Quote && mode != EditorMode::Budget && vendorRequired) {
            out.noChosenProfessional = true;
            out.refusal = budgetText("You must first select a prefered wedding professional for %1 before you can view the "
                             "actual quote!  To do this, click on the Wedding Professionals icon on the left and then "
                             "select the wedding professional that you will use for this category.")
                              .arg(categoryName);
        } else {
            out.refusal = budgetText("The worksheet to edit was not found in the expense category %1.").arg(categoryName);
        }
        return out;
    }

    EditorSheet sheet;
    sheet.vendorId = found.row->vendorId;
    sheet.type = static_cast<WorksheetType>(found.row->type);
    sheet.companyName = found.row->companyName;
    sheet.vendorRequired = vendorRequired;
    // Selected is honoured only on quote worksheets, so the flag on a budget or actual-costs row
    // is ignored.
    sheet.selected = found.row->selected && sheet.type == WorksheetType::Quote;
    switch (sheet.type) {
    case WorksheetType::Budget:
        sheet.caption = budgetText("Budget for %1").arg(categoryName);
        break;
    case WorksheetType::ActualCosts:
        sheet.caption = budgetText("Actual Costs for %1").arg(categoryName);
        break;
    case WorksheetType::Quote:
        sheet.caption = budgetText("Quote from %1 for %2").arg(sheet.companyName, categoryName);
        // Only quotes offer the delivery and payment tab.
        sheet.paymentsTab = true;
        break;
    }
    // A quote stands for the category's actual cost only when it is the chosen one of a category
    // priced by professionals; else the category's totals are left alone.
    if (mode == EditorMode::Quote)
        sheet.totalled = sheet.selected && vendorRequired ? std::optional(WorksheetType::Quote) : std::nullopt;
    else
        sheet.totalled = sheet.type;
    out.sheet = sheet;
    return out;
}

Money ItemLine::total() const
{
    // Uses a default-constructed Rates, unlike screenTotals, which is given the caller's rates.
    return lineAmounts(Line{price, qty, tax, tip, purchased}, Rates{}).total;
}

DbRows<ItemLine> readItemLines(const CDBConnection& db, qint64 vendorId)
{
    // rowid is read first so each line stays addressable after its Item is renamed. It also orders
    // lines that share a name.
    return db.readRows(QStringLiteral("SELECT rowid, Tax, Tip, Item, Description, Price, Qty, PaidBy, Purchased "
                                      "FROM Items WHERE VendorID = :vendorId ORDER BY Item COLLATE LOCALE, rowid"),
                       {{":vendorId", vendorId}}, [](const QSqlQuery& r) {
                           ItemLine l;
                           // readColumns fills the members from column 0 in SELECT order, so the
                           // two lists must change together.
                           db::readColumns(r, 0, l.rowId, l.tax, l.tip, l.item, l.description, l.price, l.qty,
                                           l.paidBy, l.purchased);
                           return l;
                       });
}

DbResult writeItemField(CDBConnection& db, qint64 rowId, ItemField field, const QVariant& value)
{
    // changed receives the number of rows the UPDATE touched.
    int changed = 0;
    const DbResult written =
        db.exec(QStringLiteral("UPDATE Items SET %1 = :value WHERE rowid = :rowId").arg(itemColumn(field)),
                {{":value", value}, {":rowId", rowId}}, changed);
    // A statement that succeeds without changing exactly one row means the line is gone. This is
    // reported as a failure rather than as success.
    if (written && changed != 1)
        return DbResult::failure(budgetText("The line was not found; it may have been deleted."));
    return written;
}

DbRows<QString> readPayers(const CDBConnection& db, qint64 eventId)
{
    // Joins each category of the event to its worksheets and their lines, so only this wedding's
    // payers count. Empty and NULL PaidBy values fail the <> '' test and are left out.
    return db.readRows(QStringLiteral("SELECT DISTINCT Items.PaidBy FROM SPCategories "
                                      "INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID "
                                      "INNER JOIN Items ON Vendors.VendorID = Items.VendorID "
                                      "WHERE SPCategories.EventID = :eventId AND Items.PaidBy <> '' "
                                      "ORDER BY Items.PaidBy COLLATE LOCALE"),
                       {{":eventId", eventId}}, [](const QSqlQuery& r) { return db::toText(r.value(0)); });
}

DbRow<SheetDetails> readSheetDetails(const CDBConnection& db, qint64 vendorId)
{
    return db.readRow(
        QStringLiteral("SELECT DeliveryDate, DeliveryTime, DeliveryAddress, CancellationPolicy, Notes, Tax, Tip, "
                       "Deposit, DepositDue, DepositPaid, Pay1, Pay1Due, Pay1Paid, Pay2, Pay2Due, Pay2Paid, "
                       "Balance, BalanceDue, BalancePaid FROM Vendors WHERE VendorID = :vendorId"),
        {{":vendorId", vendorId}}, [](const QSqlQuery& r) {
            SheetDetails d;
            db::readColumns(r, 0, d.deliveryDate, d.deliveryTime, d.deliveryAddress, d.cancellationPolicy, d.notes,
                            d.tax, d.tip);
            // The instalments sit in the row as (amount, due, paid) triples from column 7. So i =
            // 2 (payment 2) reads columns 13, 14 and 15: Pay2, Pay2Due and Pay2Paid.
            for (int i = 0; i < 4; ++i) {
                db::readColumns(r, 7 + 3 * i, d.amount[i], d.due[i], d.paid[i]);
            }
            return d;
        });
}

DbResult writeSheetField(CDBConnection& db, qint64 vendorId, SheetField field, const QVariant& value)
{
    // The column comes from sheetColumn, and the value is bound exactly as the caller passes it.
    return db.exec(QStringLiteral("UPDATE Vendors SET %1 = :value WHERE VendorID = :vendorId").arg(sheetColumn(field)),
                   {{":value", value}, {":vendorId", vendorId}});
}

// Matches on either the native code or the message text, whichever the driver reports.
bool refusedAsNoDateOrTime(const DbResult& written)
{
    // The columns check their dates and times themselves (SQLITE_CONSTRAINT_CHECK); a trigger, a
    // full disk or a lock fails otherwise.
    return !written
           && (written.nativeCode() == QLatin1String("275")
               || written.message().startsWith(QLatin1String("CHECK constraint failed"), Qt::CaseInsensitive));
}

ScreenTotals screenTotals(const std::vector<ItemLine>& lines, const Rates& rates)
{
    ScreenTotals t;
    // Each line's unrounded amounts are summed, and rounding happens once on the sums.
    for (const ItemLine& l : lines) {
        const LineAmounts a = lineAmounts(Line{l.price, l.qty, l.tax, l.tip, l.purchased}, rates);
        t.subTotal += a.total;
        t.tax += a.tax;
        t.tip += a.tip;
    }
    // Tax and tip are rounded to cents separately before they are added. Tax 1.005 and tip 2.115
    // give 1.00 + 2.12 = 3.12.
    t.taxTip = t.tax.roundedHalfEven(2) + t.tip.roundedHalfEven(2);
    // The grand total adds the already rounded tax + tip to the subtotal rounded to cents.
    t.total = t.taxTip + t.subTotal.roundedHalfEven(2);
    return t;
}

Money computedBalance(Money total, Money deposit, Money pay1, Money pay2)
{
    // Each amount is rounded half-even before subtracting. 100.005 − 20 − 30 − 0 gives 100.00 − 50
    // = 50.00.
    return total.roundedHalfEven(2) - deposit.roundedHalfEven(2) - pay1.roundedHalfEven(2) - pay2.roundedHalfEven(2);
}

DbResult storeEditorTotals(CDBConnection& db, qint64 categoryId, qint64 vendorId, WorksheetType totalled)
{
    // The stored total comes from the worksheet as it is now in the database, not from the figures
    // the editor last showed.
    const DbRow<Worksheet> sheet = readWorksheet(db, categoryId, vendorId);
    if (!sheet.result)
        return sheet.result;
    if (!sheet.row)
        return DbResult::failure(budgetText("The worksheet to total was not found."));
    const WorksheetTotals totals = totalWorksheet(*sheet.row, Rounding::TaxAndTipSumsToCents);
    // Any other totalled type (Quote or ActualCosts) writes Actual and PaymentsMade instead.
    if (totalled == WorksheetType::Budget)
        return db.exec(QStringLiteral("UPDATE SPCategories SET Budget = :budget WHERE CategoryID = :categoryId"),
                       {{":budget", db::money(totals.total)}, {":categoryId", categoryId}});
    return db.exec(
        QStringLiteral("UPDATE SPCategories SET Actual = :actual, PaymentsMade = :payments WHERE CategoryID = :categoryId"),
        {{":actual", db::money(totals.total)}, {":payments", db::money(totals.payments)}, {":categoryId", categoryId}});
}

} // namespace budget
