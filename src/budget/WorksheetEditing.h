#pragma once
#include "budget/BudgetEdits.h"
#include "budget/BudgetTotals.h"
#include "platform/CDBConnection.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

// What the worksheet editor reads and writes: which worksheet a call opens, its lines by rowid,
// the worksheet row's fields, the totals shown under the lines and the category totals stored
// once the editor has closed.
namespace budget {

// The editor's mode, from the key of the column it was opened from; a quote has no key.
enum class EditorMode { Budget, Actual, Payments, Quote };
EditorMode editorModeFromKey(const QString& colKey);

struct EditorSheet {
    qint64 vendorId = 0;
    WorksheetType type = WorksheetType::Budget;
    QString companyName;
    bool vendorRequired = false; // the category's
    bool selected = false;       // the opened worksheet is the category's chosen quote
    // The category total the closing recompute writes from this worksheet; none for a quote that
    // is not the chosen one.
    std::optional<WorksheetType> totalled;
    QString caption;
    bool paymentsTab = false; // the "Delivery and Payment Information" tab is offered
};

struct EditorOpening {
    std::optional<EditorSheet> sheet;
    // When there is no sheet: why, as the user is told (no chosen professional, no such worksheet,
    // or the database's reason).
    QString refusal;
    bool noChosenProfessional = false;
    DbResult result;
};

// Finds the worksheet a call of the editor opens. `vendorId` counts only for EditorMode::Quote.
EditorOpening findEditorSheet(const CDBConnection& db, qint64 categoryId, const QString& categoryName,
                              qint64 vendorId, EditorMode mode);

// One line of a worksheet, reached by its rowid, so a renamed line is still found.
struct ItemLine {
    qint64 rowId = 0;
    bool tax = false;
    bool tip = false;
    QString item;
    QString description;
    Money price;
    double qty = 0;
    QString paidBy;
    bool purchased = false;

    Money total() const;
};

// Widths of a line's texts beside its name (ItemNameLength).
constexpr int DescriptionLength = 255;
constexpr int PayerLength = 255;

// The worksheet's lines in item order.
DbRows<ItemLine> readItemLines(const CDBConnection& db, qint64 vendorId);

enum class ItemField { Tax, Tip, Item, Description, Price, Qty, PaidBy, Purchased };
DbResult writeItemField(CDBConnection& db, qint64 rowId, ItemField field, const QVariant& value);

// Every payer already named on a line of the wedding's budget, sorted.
DbRows<QString> readPayers(const CDBConnection& db, qint64 eventId);

// The worksheet row's delivery, rate and payment fields; index 0..3 of the instalment arrays is
// deposit, payment 1, payment 2, balance.
struct SheetDetails {
    std::optional<QDate> deliveryDate;
    std::optional<QTime> deliveryTime;
    QString deliveryAddress;
    QString cancellationPolicy;
    QString notes;
    double tax = 0;
    double tip = 0;
    std::array<Money, 4> amount{};
    std::array<std::optional<QDate>, 4> due{};
    std::array<bool, 4> paid{};
};
DbRow<SheetDetails> readSheetDetails(const CDBConnection& db, qint64 vendorId);

enum class SheetField {
    DeliveryDate, DeliveryTime, DeliveryAddress, CancellationPolicy, Notes, Tax, Tip,
    Deposit, Pay1, Pay2, Balance,
    DepositDue, Pay1Due, Pay2Due, BalanceDue,
    DepositPaid, Pay1Paid, Pay2Paid, BalancePaid,
};
DbResult writeSheetField(CDBConnection& db, qint64 vendorId, SheetField field, const QVariant& value);
// Whether a failed write of a date or time field was the column refusing the value as no date or
// time, which the user mends; any other failure is the database's, not the user's.
bool refusedAsNoDateOrTime(const DbResult& written);

// The totals under the lines. Each line's tax and tip keep the sign of its total (a credit line
// lowers the tax); the tax + tip and the grand total add the amounts as shown, in cents.
struct ScreenTotals {
    Money subTotal;
    Money tax;
    Money tip;
    Money taxTip;
    Money total;
};
ScreenTotals screenTotals(const std::vector<ItemLine>& lines, const Rates& rates);

// Balance = total − deposit − payment 1 − payment 2, the amounts as shown, in cents.
Money computedBalance(Money total, Money deposit, Money pay1, Money pay2);

// The closing recompute: the category's Budget (`totalled` Budget) or its Actual and PaymentsMade
// from the worksheet `vendorId`, with the editor's rounding. When a read fails nothing is written.
DbResult storeEditorTotals(CDBConnection& db, qint64 categoryId, qint64 vendorId, WorksheetType totalled);

} // namespace budget
