/*
 * Runs the suggested-budget dialog, which spreads one total over the expense categories by each
 * row's percentage. Edit opens a connection and a transaction, builds the dialog on both, loads
 * the rows into m_rows and shows the grid. A new total goes through totalChanged and spreadTotal.
 * A typed percentage is checked and stored by checkPercent, then redrawn by percentChanged.
 * m_loading and m_filling stop the program's own writes to the widgets from being handled as user
 * edits, and keepCurrentCell holds the cursor on the percentage cells.
 */
#include "budget/frmSuggestedBudget.h"

#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/HelpSeam.h"
#include "platform/MoneyEdit.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using platform::named;

namespace {

// Numbering starts at 1, so column 0 is none of these three; the grid, the loops in fillTotals and
// the texts[] index all rely on this order.
enum SuggestedColumn { SuggestedCategoryColumn = 1, SuggestedPercentColumn, SuggestedAmountColumn };

QString percentText(double percent)
{
    // Two decimals in the current locale, then trailing zeros are trimmed: 12.50 shows as "12.5"
    // and 10.00 as "10".
    QString text = QLocale().toString(percent, 'f', 2);
    const QChar point = QLocale().decimalPoint().at(0);
    // Trimming happens only when a decimal point is present, so a whole number such as "100" keeps
    // its zeros.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text;
}

std::optional<double> parsePercent(const QString& text)
{
    bool ok = false;
    // The current locale is tried first. Text it rejects is tried again under C locale rules, so a
    // point-decimal entry can still be read in a comma locale.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    // NaN and infinities come back as no value, just like unreadable text.
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString invalidTotalText()
{
    // The same wording is used as the money box's not-a-value message and by totalChanged, so both
    // paths show one message.
    return QCoreApplication::translate("frmSuggestedBudget", "You did not enter a valid total.  Please try again.");
}

} // namespace

bool frmSuggestedBudget::Edit(QWidget* parent)
{
    // With no connection there is no dialog and no transaction, and the caller gets false.
    const std::unique_ptr<CDBConnection> db = platform::openDatabase(parent);
    if (!db)
        return false;
    // The dialog keeps references to db and transaction, so both must outlive it; they are
    // declared here, before the dialog.
    DbTransaction transaction(*db);
    if (!transaction.active()) {
        platform::msgBox(parent, tr("The suggested budget cannot be changed now; please try again.\n%1")
                                     .arg(transaction.result().message()));
        return false;
    }
    frmSuggestedBudget dialog(*db, transaction, parent);
    // If load fails, it has already shown the error, and the dialog is never shown.
    if (!dialog.load())
        return false;
    return dialog.exec() == QDialog::Accepted;
}

frmSuggestedBudget::frmSuggestedBudget(CDBConnection& db, DbTransaction& transaction, QWidget* parent)
    : budget::TransactionDialog(transaction, tr("The suggested budget could not be saved.\n%1"), parent,
                                Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmSuggestedBudget"));
    setWindowTitle(tr("Suggested Budget"));
    buildControls();
}

void frmSuggestedBudget::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* totalRow = new QHBoxLayout;
    cncBudget = named<platform::MoneyEdit>(this, QStringLiteral("cncBudget"));
    // The total may run from zero to nine billion whole units.
    cncBudget->setRange(Money(), Money::whole(9'000'000'000));
    cncBudget->setNotAValueMessage(invalidTotalText());
    cncBudget->setMinimumWidth(140);
    totalRow->addWidget(platform::captionFor(cncBudget, tr("Total Budget:")));
    totalRow->addWidget(cncBudget);
    totalRow->addStretch();
    layout->addLayout(totalRow);

    vsfSuggestedBudget = named<QTableWidget>(this, QStringLiteral("vsfSuggestedBudget"));
    grid::setup(*vsfSuggestedBudget, {{tr("Category"), grid::ReadOnly}, {tr("% of Budget"), grid::Editable},
                                      {tr("Suggested Budget"), grid::ReadOnly}});
    // The category column takes the spare width. The percentage and amount columns keep fixed
    // widths.
    vsfSuggestedBudget->horizontalHeader()->setSectionResizeMode(SuggestedCategoryColumn, QHeaderView::Stretch);
    vsfSuggestedBudget->setColumnWidth(SuggestedPercentColumn, 100);
    vsfSuggestedBudget->setColumnWidth(SuggestedAmountColumn, 140);
    layout->addWidget(vsfSuggestedBudget, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* cmdOk = named<QPushButton>(this, QStringLiteral("cmdOK"), tr("&OK"));
    cmdOk->setDefault(true);
    QPushButton* cmdCancel = named<QPushButton>(this, QStringLiteral("cmdCancel"), tr("&Cancel"));
    QPushButton* cmdHelp = named<QPushButton>(this, QStringLiteral("cmdHelp"), tr("&Help"));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons);
    resize(520, 480);

    connect(cncBudget, &platform::MoneyEdit::valueChanged, this, &frmSuggestedBudget::totalChanged);
    // checkPercent rules on each typed percentage before percentChanged redraws the row from
    // m_rows.
    grid::setCellCheck(*vsfSuggestedBudget,
                       [this](int row, int column, const QString& text) { return checkPercent(row, column, text); });
    connect(vsfSuggestedBudget, &QTableWidget::cellChanged, this, &frmSuggestedBudget::percentChanged);
    connect(vsfSuggestedBudget, &QTableWidget::currentCellChanged, this, &frmSuggestedBudget::keepCurrentCell);
    connect(cmdOk, &QPushButton::clicked, this, &frmSuggestedBudget::save);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { platform::showHelp(this, 1001); });
}

bool frmSuggestedBudget::load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored on every return path, including the early return after a read
    // error.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    DbRows<budget::SuggestedRow> rows = budget::loadSuggested(m_db);
    if (!rows.result) {
        platform::showDbError(parentWidget(), rows.result, {}, {}, platform::MsgIcon::None);
        return false;
    }
    m_rows = std::move(rows.rows);
    // fitRows measures the grid's rows, so fillGrid must run first.
    fillGrid();
    fitRows();
    // The stored amounts' sum, shown without spreading it again.
    Money sum;
    for (const auto& row : m_rows)
        sum += row.amount;
    // With m_loading set, totalChanged ignores this setValue, so opening the dialog does not
    // spread and write the total again.
    m_loading = true;
    cncBudget->setValue(sum);
    m_loading = false;
    // The cursor starts on the first percentage, the only kind of cell keepCurrentCell allows.
    if (!m_rows.empty())
        vsfSuggestedBudget->setCurrentCell(0, SuggestedPercentColumn);
    return true;
}

void frmSuggestedBudget::fillGrid()
{
    // m_filling makes percentChanged ignore the cellChanged signals that setItem emits.
    m_filling = true;
    const int count = static_cast<int>(m_rows.size());
    // One row more than there are categories: the last row holds the totals.
    vsfSuggestedBudget->setRowCount(count + 1);
    for (int row = 0; row < count; ++row) {
        vsfSuggestedBudget->setItem(row, SuggestedCategoryColumn, new QTableWidgetItem(m_rows[row].category));
        auto* percent = new QTableWidgetItem(percentText(m_rows[row].percent));
        percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        vsfSuggestedBudget->setItem(row, SuggestedPercentColumn, percent);
        auto* amount = new QTableWidgetItem(m_rows[row].amount.toCurrencyString());
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        vsfSuggestedBudget->setItem(row, SuggestedAmountColumn, amount);
    }
    m_filling = false;
    // fillTotals sets and clears m_filling itself, so it is called after the flag is cleared here.
    fillTotals();
}

// Tall enough to show every category and the totals row without scrolling, as far as the screen
// holds it.
void frmSuggestedBudget::fitRows()
{
    QTableWidget& grid = *vsfSuggestedBudget;
    grid.ensurePolished();
    const int rows = grid.verticalHeader()->length();
    // The space needed is the header's height, all row heights and the frame on both sides.
    const int needed = grid.horizontalHeader()->sizeHint().height() + rows + 2 * grid.frameWidth();
    const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
    // The title bar a window manager adds above the dialog.
    constexpr int TitleBar = 40;
    // This is the height the rest of the layout needs (total box, buttons, margins) beyond the
    // grid.
    const int others = layout()->sizeHint().height() - grid.sizeHint().height();
    const int room = shown->availableGeometry().height() - TitleBar - others;
    // The grid grows to show every row, up to the room left on the screen. For example, needing
    // 600 with 500 free gives 500, but never less than its own minimum.
    grid.setMinimumHeight(std::max(grid.minimumSizeHint().height(), std::min(needed, room)));
    // The dialog grows if the new minimum no longer fits, and it never shrinks here.
    resize(width(), std::max(height(), layout()->minimumSize().height()));
}

void frmSuggestedBudget::fillTotals()
{
    m_filling = true;
    // The totals row sits right after the last category row, at index m_rows.size().
    const int totalsRow = static_cast<int>(m_rows.size());
    double percent = 0;
    Money amount;
    for (const auto& row : m_rows) {
        percent += row.percent;
        amount += row.amount;
    }
    // For example, rows of 40, 35.5 and 24.5 percent add up to a total shown as "100".
    const QString texts[] = {tr("Totals:"), percentText(percent), amount.toCurrencyString()};
    for (int column = SuggestedCategoryColumn; column <= SuggestedAmountColumn; ++column) {
        auto* item = new QTableWidgetItem(texts[column - SuggestedCategoryColumn]);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        // Enabled only: the totals cells cannot be selected or edited.
        item->setFlags(Qt::ItemIsEnabled);
        if (column != SuggestedCategoryColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        vsfSuggestedBudget->setItem(totalsRow, column, item);
    }
    grid::setTotalsRow(*vsfSuggestedBudget, totalsRow, true);
    m_filling = false;
}

void frmSuggestedBudget::totalChanged()
{
    if (m_loading)
        return;
    // An empty or unreadable total is refused with the shared message and focus goes back to the
    // box. Nothing is spread.
    if (cncBudget->text().trimmed().isEmpty() || !cncBudget->hasValidInput()) {
        platform::msgBox(this, invalidTotalText());
        cncBudget->setFocus();
        return;
    }
    // spreadTotal fills in the amounts in m_rows. Even after a reported failure, the grid below
    // shows m_rows as spreadTotal left it.
    if (const DbResult spread = budget::spreadTotal(m_db, m_rows, cncBudget->value()); !spread)
        platform::showDbError(this, spread, tr("The suggested amounts could not all be stored.\n%1"),
                              {}, platform::MsgIcon::None);
    // Painting is held back until every amount and the totals are rewritten, so the grid redraws
    // once.
    vsfSuggestedBudget->setUpdatesEnabled(false);
    m_filling = true;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        vsfSuggestedBudget->item(row, SuggestedAmountColumn)->setText(m_rows[row].amount.toCurrencyString());
    m_filling = false;
    fillTotals();
    vsfSuggestedBudget->setUpdatesEnabled(true);
}

grid::Verdict frmSuggestedBudget::checkPercent(int row, int column, const QString& text)
{
    // Any cell other than a category's percentage gets its old text back.
    if (column != SuggestedPercentColumn || row < 0 || row >= static_cast<int>(m_rows.size()))
        return grid::Verdict::RestoreOld;
    // A cleared cell counts as 0 percent.
    const std::optional<double> percent = text.trimmed().isEmpty() ? std::optional(0.0) : parsePercent(text.trimmed());
    if (!percent) {
        platform::msgBox(this, tr("A numeric value is required for this field"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        // The bad text stays in the cell so the user can correct it.
        return grid::Verdict::KeepTyped;
    }
    // Changes go to a copy and are written first. m_rows changes only after the store succeeds, so
    // a failed write leaves both the row and the cell at their old values.
    budget::SuggestedRow changed = m_rows[row];
    changed.percent = *percent;
    // The amount is worked out from the total currently in the box.
    changed.amount = budget::suggestedAmount(cncBudget->value(), *percent);
    if (const DbResult stored = budget::storeSuggested(m_db, changed); !stored) {
        platform::showDbError(this, stored, tr("The percentage could not be stored.\n%1"), {}, platform::MsgIcon::None);
        return grid::Verdict::RestoreOld;
    }
    m_rows[row] = changed;
    return grid::Verdict::Accept;
}

// The edited row's amount and the totals follow the percentage just stored.
void frmSuggestedBudget::percentChanged(int row, int column)
{
    // The m_filling check keeps the setText calls below, which emit cellChanged again, from coming
    // back in here.
    if (m_filling || column != SuggestedPercentColumn || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_filling = true;
    // The stored value replaces the typed text in its trimmed form, so "12.50" shows as "12.5".
    vsfSuggestedBudget->item(row, SuggestedPercentColumn)->setText(percentText(m_rows[row].percent));
    vsfSuggestedBudget->item(row, SuggestedAmountColumn)->setText(m_rows[row].amount.toCurrencyString());
    m_filling = false;
    fillTotals();
}

// Only the percentages of the categories can be current.
void frmSuggestedBudget::keepCurrentCell(int row, int column, int previousRow, int)
{
    // No current cell, or a category's percentage cell, is left as it is.
    if (row < 0 || (row < static_cast<int>(m_rows.size()) && column == SuggestedPercentColumn))
        return;
    // A move sideways within a category row goes back to that row's percentage. A move to the
    // totals row goes back to the previous row if it was a category row, and otherwise to the
    // first row. For example, with 5 categories, clicking row 5 (totals) from row 2 returns to (2,
    // percentage). That call fires this slot again and passes the first test.
    if (row < static_cast<int>(m_rows.size()) && previousRow == row)
        vsfSuggestedBudget->setCurrentCell(row, SuggestedPercentColumn);
    else if (previousRow >= 0 && previousRow < static_cast<int>(m_rows.size()))
        vsfSuggestedBudget->setCurrentCell(previousRow, SuggestedPercentColumn);
    else if (!m_rows.empty())
        vsfSuggestedBudget->setCurrentCell(0, SuggestedPercentColumn);
}

void frmSuggestedBudget::save()
{
    // If the open cell edit cannot be finished, for example because checkPercent kept bad text,
    // the dialog stays open.
    if (!grid::finishEdit(*vsfSuggestedBudget))
        return;
    const bool keep = platform::msgBox(this, tr("Do you want to over write the existing Budget Orvelle values?"),
                                       platform::MsgButtons::YesNo, platform::MsgIcon::Question)
        == platform::MsgAnswer::Yes;
    // Answering No ends the dialog just as Cancel does.
    finish(keep);
}

void frmSuggestedBudget::leave()
{
    // Unlike save, the open cell edit is discarded, not finished, before finish(false).
    grid::discardEdit(*vsfSuggestedBudget);
    finish(false);
}

#include "moc_frmSuggestedBudget.cpp"
