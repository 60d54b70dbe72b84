/*
 * Edits one worksheet of a category: its expense lines in a grid with tax, tip and totals, and, on
 * a second tab, its delivery details, payments and notes. Every accepted change is written at once
 * through the caller's connection, inside the transaction held by the budget::TransactionDialog
 * base. OK, Cancel or leaving then decide through finish whether the changes are kept. m_lines
 * mirrors the stored lines, and totals and checks are computed from it; checkCell writes a typed
 * cell and cellChanged then shows it again from m_lines. m_changed records any edit for the
 * question asked on leaving, while m_loading and m_filling keep value and cell signals quiet
 * during loading and refilling.
 */
#include "budget/frmQuote.h"

#include "budget/AmountLimits.h"
#include "budget/BudgetDialogSupport.h"
#include "budget/frmAddItems.h"
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/DialogSeam.h"
#include "platform/HelpSeam.h"
#include "platform/Length.h"
#include "platform/MainWindowHost.h"
#include "platform/MoneyEdit.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/RateEdit.h"
#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

using budget::ItemField;
using budget::SheetField;
using platform::indexed;
using platform::named;

namespace {

// Column positions in vsfItems, in the order of the headings given to grid::setup.
enum QuoteColumn {
    ColVendorID = 1, ColWorksheetStyle, ColTax, ColTip, ColItem, ColDescription,
    ColUnitPrice, ColQty, ColTotal, ColPaidBy, ColPurchased,
};

// Indexed like cncPayment; the balance amount has its own field, SheetField::Balance.
constexpr SheetField PaymentAmount[] = {SheetField::Deposit, SheetField::Pay1, SheetField::Pay2};
// PaymentDue and PaymentPaid are indexed like dtmPayment and chkPayment, with entry 3 for the
// balance.
constexpr SheetField PaymentDue[] = {SheetField::DepositDue, SheetField::Pay1Due, SheetField::Pay2Due,
                                     SheetField::BalanceDue};
constexpr SheetField PaymentPaid[] = {SheetField::DepositPaid, SheetField::Pay1Paid, SheetField::Pay2Paid,
                                      SheetField::BalancePaid};
// Indexed like txtGeneral: the delivery address box sits in the delivery group, and the other two
// sit in frames of their own.
constexpr SheetField General[] = {SheetField::DeliveryAddress, SheetField::CancellationPolicy, SheetField::Notes};

// A display-only amount: read-only, never focused, ranging nine billion either way, and wide
// enough for the widest amount text.
platform::MoneyEdit* shownAmount(QWidget* parent, const QString& name)
{
    auto* box = named<platform::MoneyEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setRange(Money::whole(-9'000'000'000), Money::whole(9'000'000'000));
    platform::fitWidest(*box, budget::widestAmountText());
    return box;
}

// Up to 15 significant digits in the user's locale, so 1.5 shows as 1,5 where the comma is the
// decimal mark, and 2.0 shows as 2.
QString qtyText(double qty) { return QLocale().toString(qty, 'g', 15); }

// The locale's form is tried first and the C form second; infinities and NaN count as no number.
std::optional<double> parseQty(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    if (ok && std::isfinite(value))
        return value;
    const double plain = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(plain) ? std::optional(plain) : std::nullopt;
}

// An empty text is stored as a null.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

} // namespace

frmQuote::frmQuote(CDBConnection& db, DbTransaction& transaction, qint64 categoryId, const QString& category,
                   const budget::EditorSheet& sheet, QWidget* parent)
    : budget::TransactionDialog(transaction, tr("Your changes could not be saved.\n%1"), parent,
                                Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                    | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_categoryId(categoryId)
    , m_category(category)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("frmQuote"));
    buildControls();
    connectFields();
    // 10110 by 6930 twips, about 674 by 462 pixels at 96 dpi, or the layout's own minimum where
    // that is larger.
    const QSize minimum(qRound(Length::twips(10110).toPixels(logicalDpiX())),
                        qRound(Length::twips(6930).toPixels(logicalDpiY())));
    setMinimumSize(minimum.expandedTo(layout()->minimumSize()));
    resize(minimumSize());
}

void frmQuote::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    tabQuote = named<QTabWidget>(this, QStringLiteral("tabQuote"));
    layout->addWidget(tabQuote, 1);

    // "Expense Items": the lines and their totals.
    auto* itemsTab = new QWidget;
    auto* itemsLayout = new QVBoxLayout(itemsTab);
    vsfItems = named<QTableWidget>(itemsTab, QStringLiteral("vsfItems"));
    grid::setup(*vsfItems, {{tr("Vendor ID"), grid::ReadOnly}, {tr("WorksheetStyle"), grid::ReadOnly},
                            {tr("Tax"), grid::Editable}, {tr("Tip"), grid::Editable},
                            {tr("Item"), grid::Editable}, {tr("Description"), grid::Editable},
                            {tr("Unit Price"), grid::Editable}, {tr("Qty."), grid::Editable},
                            {tr("Total"), grid::ReadOnly}, {tr("Paid By"), grid::ComboText},
                            {tr("Purchased"), grid::Editable}});
    vsfItems->setColumnHidden(ColVendorID, true);
    vsfItems->setColumnHidden(ColWorksheetStyle, true);
    // The Purchased column is shown only on an actual-costs worksheet.
    vsfItems->setColumnHidden(ColPurchased, m_sheet.type != budget::WorksheetType::ActualCosts);
    vsfItems->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vsfItems->horizontalHeader()->setStretchLastSection(false);
    // There is no horizontal scrolling, because SizeItemColumns fits the columns into the
    // viewport's width.
    vsfItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // In eventFilter the table gets the Tab key handling and its viewport gets the resize
    // handling.
    vsfItems->installEventFilter(this);
    vsfItems->viewport()->installEventFilter(this);
    itemsLayout->addWidget(vsfItems, 1);

    auto* totals = new QGridLayout;
    auto rateRow = [&](int row, const QString& caption, const QString& rateName, const QString& totalName,
                       platform::RateEdit*& rate, platform::MoneyEdit*& total) {
        totals->addWidget(new QLabel(caption, itemsTab), row, 0);
        rate = named<platform::RateEdit>(itemsTab, rateName);
        rate->setMaximumWidth(90);
        totals->addWidget(platform::captionFor(rate, tr("Rate (%):")), row, 1, Qt::AlignRight);
        totals->addWidget(rate, row, 2);
        total = shownAmount(itemsTab, totalName);
        totals->addWidget(total, row, 3);
    };
    rateRow(0, tr("Tax"), QStringLiteral("dblTax"), QStringLiteral("cncTaxTtl"), dblTax, cncTaxTtl);
    rateRow(1, tr("Tip"), QStringLiteral("dblTip"), QStringLiteral("cncTipTtl"), dblTip, cncTipTtl);
    totals->setColumnStretch(4, 1);
    const QString sumNames[] = {QStringLiteral("cncSubTtl"), QStringLiteral("cncTaxTip"), QStringLiteral("cncTtl")};
    platform::MoneyEdit** sums[] = {&cncSubTtl, &cncTaxTip, &cncTtl};
    cncTaxTtl->setMinimumWidth(120);
    cncTipTtl->setMinimumWidth(120);
    for (int i = 0; i < 3; ++i) {
        // Labels 0 and 2 get their category texts in load; only the middle one is fixed here.
        lblTotals[i] = named<QLabel>(itemsTab, indexed("lblTotals", i), i == 1 ? tr("Tax + Tip:") : QString());
        totals->addWidget(lblTotals[i], i, 5, Qt::AlignRight);
        *sums[i] = shownAmount(itemsTab, sumNames[i]);
        (*sums[i])->setMinimumWidth(120);
        totals->addWidget(*sums[i], i, 6);
    }
    itemsLayout->addLayout(totals);
    tabQuote->addTab(itemsTab, tr("Expense Items"));

    // "Delivery and Payment Information".
    auto* paymentsTab = new QWidget;
    auto* paymentsLayout = new QGridLayout(paymentsTab);
    auto* delivery = new QGroupBox(tr("Delivery Information"), paymentsTab);
    auto* deliveryLayout = new QGridLayout(delivery);
    dtmDeliveryDate = named<platform::NullableDateEdit>(delivery, QStringLiteral("dtmDeliveryDate"));
    dtmDeliveryTime = named<platform::NullableTimeEdit>(delivery, QStringLiteral("dtmDeliveryTime"));
    dtmDeliveryDate->setMinimumWidth(110);
    dtmDeliveryTime->setMinimumWidth(90);
    deliveryLayout->addWidget(new QLabel(tr("Date:"), delivery), 0, 0);
    deliveryLayout->addWidget(dtmDeliveryDate, 0, 1);
    deliveryLayout->addWidget(new QLabel(tr("Time:"), delivery), 1, 0);
    deliveryLayout->addWidget(dtmDeliveryTime, 1, 1);
    deliveryLayout->setColumnStretch(2, 1);
    txtGeneral[0] = named<QPlainTextEdit>(delivery, indexed("txtGeneral", 0));
    deliveryLayout->addWidget(txtGeneral[0], 2, 0, 1, 3);
    paymentsLayout->addWidget(delivery, 0, 0);

    auto* payment = new QGroupBox(tr("Payment Information"), paymentsTab);
    auto* paymentLayout = new QGridLayout(payment);
    paymentLayout->addWidget(new QLabel(tr("Due Date:"), payment), 0, 2);
    paymentLayout->addWidget(new QLabel(tr("Payment Made?"), payment), 0, 3);
    const QString captions[] = {tr("Deposit:"), tr("Payment 1:"), tr("Payment 2:"), tr("Balance:")};
    for (int i = 0; i < 4; ++i) {
        platform::MoneyEdit* amount = nullptr;
        if (i < 3)
            amount = cncPayment[i] = named<platform::MoneyEdit>(payment, indexed("cncPayment", i));
        else
            amount = cncBalance = named<platform::MoneyEdit>(payment, QStringLiteral("cncBalance"));
        // Payments cannot go below zero, while the balance may go negative.
        amount->setRange(i < 3 ? Money() : Money::whole(-9'000'000'000), Money::whole(9'000'000'000));
        paymentLayout->addWidget(platform::captionFor(amount, captions[i]), i + 1, 0);
        paymentLayout->addWidget(amount, i + 1, 1);
        dtmPayment[i] = named<platform::NullableDateEdit>(payment, indexed("dtmPayment", i));
        dtmPayment[i]->setMinimumWidth(122);
        amount->setMinimumWidth(95);
        platform::fitWidest(*amount, budget::widestAmountText());
        paymentLayout->addWidget(dtmPayment[i], i + 1, 2);
        chkPayment[i] = named<QCheckBox>(payment, indexed("chkPayment", i));
        paymentLayout->addWidget(chkPayment[i], i + 1, 3, Qt::AlignCenter);
    }
    paymentLayout->addWidget(new QLabel(tr("Total:"), payment), 5, 0);
    cncGTtl = shownAmount(payment, QStringLiteral("cncGTtl"));
    cncGTtl->setMinimumWidth(100);
    paymentLayout->addWidget(cncGTtl, 5, 1);
    paymentLayout->setRowStretch(6, 1);
    paymentsLayout->addWidget(payment, 0, 1);

    const QString frames[] = {tr("Cancellation Policy"), tr("Notes")};
    for (int i = 1; i < 3; ++i) {
        auto* frame = new QGroupBox(frames[i - 1], paymentsTab);
        auto* frameLayout = new QVBoxLayout(frame);
        txtGeneral[i] = named<QPlainTextEdit>(frame, indexed("txtGeneral", i));
        frameLayout->addWidget(txtGeneral[i]);
        paymentsLayout->addWidget(frame, 1, i - 1);
    }
    paymentsLayout->setColumnStretch(0, 2);
    paymentsLayout->setColumnStretch(1, 3);
    tabQuote->addTab(paymentsTab, tr("Delivery and Payment Information"));

    auto* buttons = new QHBoxLayout;
    const QString buttonCaptions[] = {tr("&Add"), tr("&Delete"), tr("&OK"), tr("&Cancel"), tr("&Help")};
    for (int i = 0; i < 5; ++i) {
        cmdButtons[i] = named<QPushButton>(this, indexed("cmdButtons", i), buttonCaptions[i]);
        // No button becomes the default on focus, so pressing Enter in a field or cell presses
        // none of them.
        cmdButtons[i]->setAutoDefault(false);
        // The stretch separates Add and Delete from OK, Cancel and Help.
        if (i == 2)
            buttons->addStretch();
        buttons->addWidget(cmdButtons[i]);
    }
    layout->addLayout(buttons);
}

void frmQuote::connectFields()
{
    for (int i = 0; i < 3; ++i) {
        // While load resets the amounts under m_loading, neither the balance nor the field is
        // touched. Otherwise the balance is recomputed first and then the payment is written.
        connect(cncPayment[i], &platform::MoneyEdit::valueChanged, this, [this, i](Money value) {
            if (m_loading)
                return;
            applyBalanceRule();
            writeField(PaymentAmount[i], db::money(value));
        });
    }
    // The grand total only moves the balance; nothing is written for it here.
    connect(cncGTtl, &platform::MoneyEdit::valueChanged, this, [this] {
        if (m_loading)
            return;
        applyBalanceRule();
        m_changed = true;
    });
    // Every balance change is written, whether it was typed or made by applyBalanceRule.
    connect(cncBalance, &platform::MoneyEdit::valueChanged, this,
            [this](Money value) { writeField(SheetField::Balance, db::money(value)); });
    // The items total feeds the grand total on the payments tab, and that in turn recomputes the
    // balance.
    connect(cncTtl, &platform::MoneyEdit::valueChanged, this, [this](Money value) {
        cncGTtl->setValue(value);
        m_changed = true;
    });
    connect(dblTax, &platform::RateEdit::valueChanged, this, [this](double rate) {
        RecalcTotals();
        writeField(SheetField::Tax, rate);
    });
    connect(dblTip, &platform::RateEdit::valueChanged, this, [this](double rate) {
        RecalcTotals();
        writeField(SheetField::Tip, rate);
    });

    for (int i = 0; i < 4; ++i) {
        // Typing only marks a change. The date is written when the field is left, and a refused
        // date makes the leave handler return false.
        connect(dtmPayment[i], &QLineEdit::textChanged, this, [this] { m_changed = true; });
        platform::onLeave(*dtmPayment[i], [this, i] {
            applyBalanceRule();
            return writeDate(PaymentDue[i], *dtmPayment[i]);
        });
        connect(chkPayment[i], &QCheckBox::clicked, this, [this] { m_changed = true; });
        // A tick is written on leaving the box, not on the click itself.
        platform::onLeave(*chkPayment[i], [this, i] {
            writeField(PaymentPaid[i], db::yesNo(chkPayment[i]->isChecked()));
            return true;
        });
    }
    connect(dtmDeliveryDate, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    platform::onLeave(*dtmDeliveryDate, [this] { return writeDate(SheetField::DeliveryDate, *dtmDeliveryDate); });
    connect(dtmDeliveryTime, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    platform::onLeave(*dtmDeliveryTime, [this] {
        return writeChecked(SheetField::DeliveryTime, db::time(dtmDeliveryTime->time()),
                            tr("You did not enter a valid time.  Please re-enter a valid time."));
    });
    for (int i = 0; i < 3; ++i) {
        connect(txtGeneral[i], &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
        // Written as typed, blanks included.
        platform::onLeave(*txtGeneral[i], [this, i] {
            writeField(General[i], txtGeneral[i]->toPlainText());
            return true;
        });
    }

    grid::setCellCheck(*vsfItems, [this](int row, int column, const QString& text) { return checkCell(row, column, text); });
    connect(vsfItems, &QTableWidget::cellChanged, this, &frmQuote::cellChanged);

    connect(cmdButtons[0], &QPushButton::clicked, this, &frmQuote::addLine);
    connect(cmdButtons[1], &QPushButton::clicked, this, &frmQuote::deleteLine);
    connect(cmdButtons[2], &QPushButton::clicked, this, &frmQuote::save);
    connect(cmdButtons[3], &QPushButton::clicked, this, &frmQuote::cancel);
    connect(cmdButtons[4], &QPushButton::clicked, this, [this] { platform::showHelp(this, 1018); });
}

bool frmQuote::load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored on every return, including the early ones.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    platform::MainWindowHost* host = platform::mainWindow();
    // Without a main window the event key is 0, and that is the key loadPayers reads with.
    m_eventId = host ? host->EventID() : 0;
    if (host && !host->DateFormat().isEmpty()) {
        dtmDeliveryDate->setDateFormat(host->DateFormat());
        for (auto* due : dtmPayment)
            due->setDateFormat(host->DateFormat());
    }
    if (host && !host->TimeFormat().isEmpty())
        dtmDeliveryTime->setTimeFormat(host->TimeFormat());
    // Clearing the amounts under m_loading keeps their handlers from recomputing the balance or
    // writing zeros.
    m_loading = true;
    for (auto* amount : cncPayment)
        amount->setValue(Money());
    cncGTtl->setValue(Money());
    m_loading = false;

    // A failed line read ends loading with false, before payers and details are read.
    if (!LoadItems())
        return false;
    loadPayers();
    LoadQuoteDetails();
    lblTotals[0]->setText(tr("Sub-Total for %1:").arg(m_category));
    lblTotals[2]->setText(tr("Total for %1").arg(m_category));
    setWindowTitle(m_sheet.caption);
    tabQuote->setCurrentIndex(0);
    RecalcTotals();
    // The balance shown follows the total and the payments, as their changes make it.
    const bool anyAmount = !cncGTtl->value().isZero()
        || std::any_of(cncPayment.begin(), cncPayment.end(), [](const auto* box) { return !box->value().isZero(); });
    // With every amount zero, the balance is left as read.
    if (anyAmount)
        applyBalanceRule();
    // Reset last, since filling the fields fires the handlers that set it.
    m_changed = false;
    vsfItems->setFocus();
    return true;
}

void frmQuote::loadPayers()
{
    // The payers read for the event become the Paid By column's list.
    const DbRows<QString> payers = budget::readPayers(m_db, m_eventId);
    grid::setColumnList(*vsfItems, ColPaidBy, QStringList(payers.rows.begin(), payers.rows.end()));
}

bool frmQuote::LoadItems()
{
    DbRows<budget::ItemLine> lines = budget::readItemLines(m_db, m_sheet.vendorId);
    if (!lines.result) {
        platform::showDbError(parentWidget(), lines.result, {}, {}, platform::MsgIcon::None);
        return false;
    }
    m_lines = std::move(lines.rows);
    fillGrid();
    // Delete is available only while there is a line.
    cmdButtons[1]->setEnabled(!m_lines.empty());
    if (!m_lines.empty())
        vsfItems->setCurrentCell(0, ColTax);
    SizeItemColumns();
    return true;
}

void frmQuote::fillGrid()
{
    // m_filling keeps cellChanged from writing while setItem fills each cell.
    m_filling = true;
    vsfItems->setUpdatesEnabled(false);
    grid::discardEdit(*vsfItems);
    vsfItems->setRowCount(static_cast<int>(m_lines.size()));
    const auto text = [this](int row, int column, const QString& value, Qt::Alignment align = Qt::AlignLeft) {
        auto* item = new QTableWidgetItem(value);
        item->setTextAlignment(align | Qt::AlignVCenter);
        vsfItems->setItem(row, column, item);
    };
    // Tick cells can be ticked and selected but not typed in.
    const auto check = [this](int row, int column, bool checked) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        vsfItems->setItem(row, column, item);
    };
    for (int row = 0; row < static_cast<int>(m_lines.size()); ++row) {
        const budget::ItemLine& line = m_lines[row];
        // The hidden columns repeat the worksheet's key and type on every row.
        text(row, ColVendorID, QString::number(m_sheet.vendorId));
        text(row, ColWorksheetStyle, QString::number(static_cast<int>(m_sheet.type)));
        check(row, ColTax, line.tax);
        check(row, ColTip, line.tip);
        text(row, ColItem, line.item);
        text(row, ColDescription, line.description);
        text(row, ColUnitPrice, line.price.toCurrencyString(), Qt::AlignRight);
        text(row, ColQty, qtyText(line.qty), Qt::AlignRight);
        text(row, ColTotal, line.total().toCurrencyString(), Qt::AlignRight);
        text(row, ColPaidBy, line.paidBy);
        check(row, ColPurchased, line.purchased);
    }
    vsfItems->setUpdatesEnabled(true);
    m_filling = false;
}

void frmQuote::LoadQuoteDetails()
{
    const DbRow<budget::SheetDetails> read = budget::readSheetDetails(m_db, m_sheet.vendorId);
    // A missing details row leaves the fields as they are, without a message; only a failed read
    // is reported.
    if (!read.result || !read.row) {
        if (!read.result)
            showFailure(read.result);
        return;
    }
    const budget::SheetDetails& d = *read.row;
    dtmDeliveryDate->setDate(d.deliveryDate);
    dtmDeliveryTime->setTime(d.deliveryTime);
    txtGeneral[0]->setPlainText(d.deliveryAddress);
    txtGeneral[1]->setPlainText(d.cancellationPolicy);
    txtGeneral[2]->setPlainText(d.notes);
    dblTax->setValue(d.tax);
    dblTip->setValue(d.tip);
    for (int i = 0; i < 3; ++i) {
        cncPayment[i]->setValue(d.amount[i]);
        dtmPayment[i]->setDate(d.due[i]);
        chkPayment[i]->setChecked(d.paid[i]);
    }
    // Index 3 of the details is the balance.
    cncBalance->setValue(d.amount[3]);
    dtmPayment[3]->setDate(d.due[3]);
    chkPayment[3]->setChecked(d.paid[3]);
}

void frmQuote::RecalcTotals()
{
    const budget::ScreenTotals t = budget::screenTotals(m_lines, {dblTax->value(), dblTip->value()});
    // Without lines the tax and tip amounts keep their values; zeroTotals clears them after the
    // last line is deleted.
    if (!m_lines.empty()) {
        cncTaxTtl->setValue(t.tax);
        cncTipTtl->setValue(t.tip);
    }
    cncSubTtl->setValue(t.subTotal);
    cncTaxTip->setValue(t.taxTip);
    cncTtl->setValue(t.total);
}

// The check boxes, quantities and amounts as wide as their headings and $99,999.99 need; the
// item, its description and the payer share the rest.
void frmQuote::SizeItemColumns()
{
    const bool purchased = !vsfItems->isColumnHidden(ColPurchased);
    const QHeaderView* header = vsfItems->horizontalHeader();
    const int amount = budget::cellWidthFor(*vsfItems, budget::widestAmountText(), vsfItems->font());
    // The row-marker column's width is taken off, and then each visible fixed column takes its
    // heading's hint.
    int available = vsfItems->viewport()->width() - vsfItems->columnWidth(grid::MarkerColumn);
    for (int column : {ColTax, ColTip, ColQty, ColUnitPrice, ColTotal, ColPurchased}) {
        if (vsfItems->isColumnHidden(column))
            continue;
        int width = header->sectionSizeHint(column);
        // Unit price and total also fit the widest amount text.
        if (column == ColUnitPrice || column == ColTotal)
            width = std::max(width, amount);
        vsfItems->setColumnWidth(column, width);
        available -= width;
    }
    // The shares sum to 1 with or without Purchased. For example, with 600 pixels left and
    // Purchased shown, the item gets 210, the description 270 and the payer 120, each at least its
    // heading's hint.
    const std::pair<int, double> shares[] = {
        {ColItem, purchased ? 0.35 : 0.38},
        {ColDescription, purchased ? 0.45 : 0.44},
        {ColPaidBy, purchased ? 0.2 : 0.18},
    };
    for (const auto& [column, share] : shares)
        vsfItems->setColumnWidth(column, std::max(header->sectionSizeHint(column),
                                                  static_cast<int>(available * share)));
}


void frmQuote::applyBalanceRule()
{
    // Recomputed from the grand total and the three payments; the change is then written as the
    // balance field by cncBalance's handler.
    cncBalance->setValue(
        budget::computedBalance(cncGTtl->value(), cncPayment[0]->value(), cncPayment[1]->value(), cncPayment[2]->value()));
}

void frmQuote::writeField(SheetField field, const QVariant& value)
{
    // Any write marks the sheet changed, even a failed one; a failure is shown and nothing else is
    // undone.
    m_changed = true;
    if (const DbResult written = budget::writeSheetField(m_db, m_sheet.vendorId, field, value); !written)
        showFailure(written);
}

bool frmQuote::writeDate(SheetField field, const platform::NullableDateEdit& box)
{
    return writeChecked(field, db::date(box.date()), tr("You did not enter a valid date.  Please re-enter a valid date."));
}

bool frmQuote::writeChecked(SheetField field, const QVariant& value, const QString& refusal)
{
    const DbResult written = budget::writeSheetField(m_db, m_sheet.vendorId, field, value);
    // A value the database refuses as no date or time returns false after the given message.
    if (budget::refusedAsNoDateOrTime(written)) {
        platform::msgBox(this, refusal, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    // The database's own failure is no fault of the value: said with its reason, the user moves on.
    showFailure(written);
    return true;
}

void frmQuote::showFailure(const DbResult& result)
{
    platform::showDbError(this, result, tr("Error: %1 - %2"), {}, platform::MsgIcon::None);
}

grid::Verdict frmQuote::checkCell(int row, int column, const QString& text)
{
    // Rows outside m_lines are let through untouched.
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return grid::Verdict::Accept;
    budget::ItemLine& line = m_lines[row];
    // Any attempt counts as a change, whether it is refused or not.
    m_changed = true;
    const auto refused = [this](const DbResult& result) {
        showFailure(result);
        return grid::Verdict::RestoreOld;
    };
    // A refusal that leaves the typed text in the cell for the user to mend.
    const auto keepTyped = [this](const QString& message) {
        platform::msgBox(this, message, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return grid::Verdict::KeepTyped;
    };
    const auto notANumber = [&] { return keepTyped(tr("A numeric value is required for this field")); };
    const auto tooLarge = [&](const QString& what) { return keepTyped(budget::tooLargeText(what)); };
    const auto tooLong = [&](const QString& what, int limit) {
        return keepTyped(tr("%1 may have at most %2 characters.").arg(what).arg(limit));
    };
    switch (column) {
    case ColItem: {
        // Names are checked and stored trimmed, so " Cake " becomes "Cake".
        const QString name = text.trimmed();
        if (name.length() > budget::ItemNameLength)
            return tooLong(tr("An expense item"), budget::ItemNameLength);
        // A blank name is refused and the old name is put back, rather than kept for mending.
        if (name.isEmpty()) {
            platform::msgBox(this, tr("An expense item may not be blank."), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            return grid::Verdict::RestoreOld;
        }
        const DbResult written = budget::writeItemField(m_db, line.rowId, ItemField::Item, name);
        // A duplicate key means another line of this worksheet already has the name.
        if (!written && written.isDuplicateKey()) {
            platform::msgBox(this, tr("This worksheet already has an item named %1.  Please enter another name.")
                                       .arg(name),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return grid::Verdict::RestoreOld;
        }
        if (!written)
            return refused(written);
        // Each case updates m_lines only after its write succeeded, and cellChanged then shows
        // that stored value.
        line.item = name;
        return grid::Verdict::Accept;
    }
    case ColDescription:
    case ColPaidBy: {
        const QString value = text.trimmed();
        // The description and the payer share one length limit.
        if (value.length() > budget::DescriptionLength)
            return tooLong(column == ColDescription ? tr("A description") : tr("A payer's name"),
                           budget::DescriptionLength);
        const DbResult written = budget::writeItemField(
            m_db, line.rowId, column == ColDescription ? ItemField::Description : ItemField::PaidBy, textOrNull(value));
        if (!written)
            return refused(written);
        (column == ColDescription ? line.description : line.paidBy) = value;
        return grid::Verdict::Accept;
    }
    case ColUnitPrice: {
        const QString typed = text.trimmed();
        // An empty price means zero.
        const std::optional<Money> price = typed.isEmpty() ? std::optional(Money()) : Money::parse(typed);
        // A number with more digits than an amount holds is refused for its digits, not as no number.
        if (!price && parseQty(typed))
            return keepTyped(tr("A unit price may have at most %1 digits before the decimal point and %2 after it.")
                                 .arg(Money::WholeDigits)
                                 .arg(Money::DecimalDigits));
        if (!price)
            return notANumber();
        // editedLineFits checks the line with this price and its present quantity before anything
        // is written; a refusal keeps the typed text.
        if (!budget::editedLineFits(m_db, m_lines, row, *price, line.qty))
            return tooLarge(tr("unit price"));
        const DbResult written = budget::writeItemField(m_db, line.rowId, ItemField::Price, db::money(*price));
        if (!written)
            return refused(written);
        line.price = *price;
        return grid::Verdict::Accept;
    }
    case ColQty: {
        const QString typed = text.trimmed();
        // An empty quantity means zero. Other text goes through parseQty, so any finite number,
        // fractions included, is taken.
        const std::optional<double> qty = typed.isEmpty() ? std::optional(0.0) : parseQty(typed);
        if (!qty)
            return notANumber();
        if (!budget::editedLineFits(m_db, m_lines, row, line.price, *qty))
            return tooLarge(tr("quantity"));
        const DbResult written = budget::writeItemField(m_db, line.rowId, ItemField::Qty, *qty);
        if (!written)
            return refused(written);
        line.qty = *qty;
        return grid::Verdict::Accept;
    }
    default:
        return grid::Verdict::Accept;
    }
}

// A cell the grid wrote (an accepted edit or a tick): shown again from the line as stored.
void frmQuote::cellChanged(int row, int column)
{
    // Ignored while the grid is being filled and while this method itself rewrites the cell.
    if (m_filling || row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    budget::ItemLine& line = m_lines[row];
    QTableWidgetItem* cell = vsfItems->item(row, column);
    if (!cell)
        return;
    m_changed = true;
    m_filling = true;
    // m_filling stays set until whichever return is reached, so the setText and setCheckState
    // calls below do not re-enter.
    const auto doneFilling = qScopeGuard([this] { m_filling = false; });
    switch (column) {
    case ColTax:
    case ColTip:
    case ColPurchased: {
        bool& stored = column == ColTax ? line.tax : column == ColTip ? line.tip : line.purchased;
        const bool ticked = cell->checkState() == Qt::Checked;
        // A tick that matches the stored value writes nothing.
        if (ticked == stored)
            return;
        const ItemField field = column == ColTax ? ItemField::Tax : column == ColTip ? ItemField::Tip : ItemField::Purchased;
        if (const DbResult written = budget::writeItemField(m_db, line.rowId, field, db::yesNo(ticked)); !written) {
            // A failed write puts the tick back as it was stored.
            cell->setCheckState(stored ? Qt::Checked : Qt::Unchecked);
            showFailure(written);
            return;
        }
        stored = ticked;
        break;
    }
    case ColItem:
        // The cell shows the line as stored, for example the trimmed name.
        cell->setText(line.item);
        return;
    case ColDescription:
        cell->setText(line.description);
        return;
    case ColPaidBy:
        cell->setText(line.paidBy);
        // The Paid By list is read again after a payer changed.
        loadPayers();
        return;
    case ColUnitPrice:
        cell->setText(line.price.toCurrencyString());
        break;
    case ColQty:
        cell->setText(qtyText(line.qty));
        break;
    default:
        return;
    }
    // A changed price, quantity or tick changes the line's total and the sheet's totals.
    if (QTableWidgetItem* total = vsfItems->item(row, ColTotal))
        total->setText(line.total().toCurrencyString());
    RecalcTotals();
}

void frmQuote::selectLine(int row, int column)
{
    if (row >= 0 && row < vsfItems->rowCount())
        vsfItems->setCurrentCell(row, column);
}

void frmQuote::zeroTotals()
{
    for (auto* box : {cncTaxTtl, cncTipTtl, cncSubTtl, cncTaxTip, cncTtl, cncGTtl})
        box->setValue(Money());
}

bool frmQuote::eventFilter(QObject* watched, QEvent* event)
{
    // A resized viewport refits the columns to its new width.
    if (event->type() == QEvent::Resize && watched == vsfItems->viewport())
        SizeItemColumns();
    // Tab from the last cell leaves the lines for the tax rate.
    if (event->type() == QEvent::KeyPress && watched == vsfItems
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && !m_lines.empty()
        && vsfItems->currentRow() == vsfItems->rowCount() - 1) {
        int last = vsfItems->columnCount() - 1;
        // Hidden columns at the end, such as Purchased on other worksheets, are skipped to find
        // the last visible one.
        while (last > 0 && vsfItems->isColumnHidden(last))
            --last;
        if (vsfItems->currentColumn() == last) {
            // The current cell goes back to the first line before focus moves, so returning to the
            // grid starts there.
            vsfItems->setCurrentCell(0, ColTax);
            dblTax->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmQuote::addLine()
{
    // The focused field and any open cell edit must be accepted first, so their writes are done
    // before the dialog opens.
    if (!platform::validateFocused(*this) || !grid::finishEdit(*vsfItems))
        return;
    frmAddItems dialog(this);
    const QString name = dialog.Add(m_categoryId, m_sheet.vendorId, m_db);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    m_changed = true;
    if (!LoadItems())
        return;
    RecalcTotals();
    // The new line is found by name regardless of case; with several matches, the last one is
    // selected.
    for (int row = 0; row < static_cast<int>(m_lines.size()); ++row)
        if (m_lines[row].item.compare(name, Qt::CaseInsensitive) == 0)
            selectLine(row, ColDescription);
    // What the user types next is the new line's description, where the grid marks it.
    vsfItems->setFocus(Qt::OtherFocusReason);
}

void frmQuote::deleteLine()
{
    if (!platform::validateFocused(*this) || !grid::finishEdit(*vsfItems))
        return;
    const int row = vsfItems->currentRow();
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    frmAddItems dialog(this);
    // False means the deletion was not confirmed or did not run, and nothing is reloaded then.
    if (!dialog.Delete(m_categoryId, m_sheet.vendorId, m_lines[row].item, m_db))
        return;
    m_changed = true;
    if (!LoadItems())
        return;
    // With no lines left every total box is set to zero, because RecalcTotals would keep the old
    // tax and tip amounts.
    if (m_lines.empty()) {
        zeroTotals();
        return;
    }
    // The same position, or the new last line: deleting row 4 of 5 selects row 3.
    selectLine(std::min(row, static_cast<int>(m_lines.size()) - 1), ColTax);
    RecalcTotals();
}

void frmQuote::save()
{
    if (!platform::validateFocused(*this) || !grid::finishEdit(*vsfItems))
        return;
    // finish(true) keeps the written changes; the checks above stop it while a field or cell holds
    // a refused value.
    finish(true);
}

void frmQuote::cancel()
{
    // The open edit is dropped unwritten, and then everything is given up with finish(false).
    grid::discardEdit(*vsfItems);
    finish(false);
}

void frmQuote::leave()
{
    // The open cell edit is ended with leaveEdit, and a focused field holding a refused value
    // stops the leave.
    grid::leaveEdit(*vsfItems);
    if (!platform::validateFocused(*this))
        return;
    bool keep = false;
    // Without changes the sheet is left without a question, and nothing is kept.
    if (m_changed)
        keep = platform::msgBox(this,
                                tr("You have made changes.  Would you like to save the changes that you have made?"),
                                platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            == platform::MsgAnswer::Yes;
    finish(keep);
}

#include "moc_frmQuote.cpp"
