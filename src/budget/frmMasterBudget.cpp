/*
 * Shows every expense category of the event in a grid of amounts with a totals row. The user can
 * rename a category, switch whether wedding professionals price it, add or delete a category, and
 * open the suggested budget or a category's worksheets through blue picture buttons. Load opens
 * the window's connection; each later reload goes through LoadBudget, which reopens it, reads the
 * rows into m_rows and rebuilds the model in fillGrid. m_remembered carries a category key across
 * a reload so that its row becomes current again, and m_filling keeps the model's edit callback
 * quiet during a refill.
 */
#include "budget/frmMasterBudget.h"

#include "budget/AmountTexts.h"
#include "budget/BudgetDialogSupport.h"
#include "budget/BudgetEdits.h"
#include "budget/frmEditCategories.h"
#include "budget/frmQuote.h"
#include "budget/frmSuggestedBudget.h"
#include "budget/MasterBudgetGrid.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelperFit.h"
#include "platform/Length.h"
#include "platform/PictureLabel.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

using platform::named;

namespace {

using namespace budget::masterbudget;

// Names the worksheet kind that frmQuote::Edit opens for a button column; a non-empty key is also
// what marks a column as carrying a blue button in sizeColumns.
QString columnKey(int column)
{
    switch (column) {
    case ColBudget: return QStringLiteral("Budget");
    case ColActual: return QStringLiteral("Actual");
    case ColPayments: return QStringLiteral("Payments");
    default: return {};
    }
}

// The blue button looks the same in every window: each of its two faces is painted once and the
// windows copy it (the pressed face only once a button is first pressed).
enum class Face { Up, Pressed };

// Each face is a function-local static image, made on the first call that asks for it; every call
// returns a fresh pixmap converted from that image.
QPixmap buttonPicture(Face face)
{
    if (face == Face::Pressed) {
        static const QImage pressed = platform::cellButtonPicture(true).toImage();
        return QPixmap::fromImage(pressed);
    }
    static const QImage up = platform::cellButtonPicture(false).toImage();
    return QPixmap::fromImage(up);
}

// The header holds four lines (two rows at least): the headings over the narrow columns wrap,
// so that every column fits the main window at 1024x768 beside the grid's scroll bar.
constexpr int HeadingLines = 4;

// The three columns whose headings wrapHeading lets wrap, and whose widths are measured for
// HeadingLines lines.
bool wrapped(int column) { return column == ColVendorRequired || column == ColBalanceDue || column == ColOverUnder; }

} // namespace

frmMasterBudget::frmMasterBudget(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmMasterBudget"), tr("Master Budget"))
    , m_buttonUp(buttonPicture(Face::Up))
{
    buildControls();
}

frmMasterBudget::~frmMasterBudget() = default;

void frmMasterBudget::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, tr("Master Budget"));
    auto* rows = new QVBoxLayout;
    QLabel* lblNote = named<QLabel>(this, QStringLiteral("lblNote"), tr("Click on blue buttons for details"));
    rows->addWidget(lblNote);

    vsfBudget = named<QTableView>(this, QStringLiteral("vsfBudget"));
    // The model holds vsfBudget's rows: its buttons go in the Budget, Actual and Payments cells,
    // and its edits reach cellChanged through onEdited.
    m_grid = new budget::MasterBudgetGrid(vsfBudget);
    m_grid->setButtons({ColBudget, ColActual, ColPayments}, m_buttonUp);
    m_grid->onEdited = [this](int row, int column) { cellChanged(row, column); };
    vsfBudget->setModel(m_grid);
    grid::setup(*vsfBudget, {{QString(), grid::ReadOnly}, {tr("Wedding Pro\nRequired?"), grid::Editable},
                             {tr("Category"), grid::Editable}, {tr("Suggested\nBudget"), grid::ReadOnly},
                             {tr("Budget"), grid::ReadOnly}, {tr("Actual"), grid::ReadOnly},
                             {tr("Payments"), grid::ReadOnly}, {tr("Balance Due"), grid::ReadOnly},
                             {tr("Amount Over/(Under) Budget"), grid::ReadOnly}});
    for (const int column : {ColVendorRequired, ColBalanceDue, ColOverUnder})
        grid::wrapHeading(*vsfBudget, column);
    vsfBudget->setColumnHidden(ColCategoryID, true);
    vsfBudget->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Its lines beside the blue button at the right, not under it.
    m_grid->setHeaderData(ColSuggestedBudget, Qt::Horizontal, QVariant::fromValue(int(Qt::AlignLeft | Qt::AlignVCenter)),
                          Qt::TextAlignmentRole);
    // Mouse tracking delivers moves without a pressed button, so the filter can switch to the
    // pointing-hand cursor over a button, both in the cells and in the header.
    vsfBudget->setMouseTracking(true);
    vsfBudget->viewport()->installEventFilter(this);
    vsfBudget->horizontalHeader()->setMouseTracking(true);
    vsfBudget->horizontalHeader()->viewport()->installEventFilter(this);
    rows->addWidget(vsfBudget, 1);
    frame.setBody(rows);

    // Typed category names go through checkCell before the grid keeps them.
    grid::setCellCheck(*vsfBudget, [this](int row, int column, const QString& text) { return checkCell(row, column, text); });
    connect(vsfBudget->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // An invalid index is passed on as -1 for both its row and its column.
                currentMoved(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1,
                             previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1);
            });
}

void frmMasterBudget::Load()
{
    // A failed open leaves any connection already held untouched.
    std::unique_ptr<CDBConnection> db = platform::openDatabase(this);
    if (!db)
        return;
    m_db = std::move(db);
    readBudget(); // the connection just opened sees every total
}

// Re-opens the connection first, so totals written through other connections show.
void frmMasterBudget::LoadBudget()
{
    if (!m_db)
        return;
    // A closed connection is read as it is, without reopening.
    if (m_db->isOpen()) {
        m_db->close();
        m_db->reopen();
    }
    readBudget();
}

void frmMasterBudget::readBudget()
{
    DbRows<budget::BudgetRow> rows = budget::loadBudget(*m_db);
    // On a failed read the message is shown, and the grid is still filled from whatever rows came
    // back.
    if (!rows.result)
        platform::showDbError(this, rows.result, tr("The budget could not be read.\n%1"), {}, platform::MsgIcon::None);
    m_rows = std::move(rows.rows);
    fillGrid();
}

int frmMasterBudget::totalsRow() const { return m_grid->totalsRow(); }

void frmMasterBudget::fillGrid()
{
    // m_filling silences cellChanged while the model is rebuilt; the edit in progress is dropped
    // and no cell is current during the refill.
    m_filling = true;
    vsfBudget->setUpdatesEnabled(false);
    grid::discardEdit(*vsfBudget);
    setCurrentCell(-1, -1);
    // Totals-row styling is taken off the old last row before the rows change. It is put back on
    // the new last row, at count, only when there are categories.
    grid::setTotalsRow(*vsfBudget, totalsRow(), false);
    const int count = static_cast<int>(m_rows.size());
    // The suggested-budget button appears in the header only when there is at least one category.
    grid::setCellPicture(*vsfBudget, grid::HeaderRow, ColSuggestedBudget, count == 0 ? QPixmap() : m_buttonUp);
    m_longestAmounts.fill(QString());
    m_totalAmounts.fill(QString());
    {
        const budget::AmountTexts& texts = budget::AmountTexts::of();
        // Budgets repeat (nothing yet, round sums): each amount's text is built once and shared.
        QHash<qint64, QString> known;
        known.reserve(count);
        const auto textOf = [&](Money value) -> const QString& {
            if (const auto found = known.constFind(value.raw()); found != known.cend())
                return *found;
            return *known.insert(value.raw(), texts(value));
        };
        std::vector<budget::MasterBudgetGrid::Row> shown;
        shown.reserve(m_rows.size());
        for (const budget::BudgetRow& r : m_rows) {
            budget::MasterBudgetGrid::Row& row = shown.emplace_back();
            row.required = r.vendorRequired;
            row.category = r.category;
            // The order matches m_longestAmounts and m_totalAmounts: index i is column
            // ColSuggestedBudget + i, which is how sizeColumns reads them.
            const Money values[] = {r.suggested, r.budget, r.actual, r.payments, r.balanceDue(), r.overUnder()};
            for (std::size_t i = 0; i < row.amounts.size(); ++i) {
                row.amounts[i] = textOf(values[i]);
                // Texts are compared by character count, since sizeColumns measures only the
                // longest one per column.
                if (row.amounts[i].size() > m_longestAmounts[i].size())
                    m_longestAmounts[i] = row.amounts[i];
            }
        }
        // With no rows the total texts stay empty.
        if (count > 0) {
            const budget::BudgetRow sum = budget::sumBudget(m_rows);
            const Money values[] = {sum.suggested, sum.budget, sum.actual, sum.payments, sum.balanceDue(), sum.overUnder()};
            for (std::size_t i = 0; i < m_totalAmounts.size(); ++i)
                m_totalAmounts[i] = texts(values[i]);
        }
        m_grid->setRows(std::move(shown), tr("Totals:"), m_totalAmounts);
    }
    if (count > 0) {
        grid::setTotalsRow(*vsfBudget, count, true);
        const int rowHeight = vsfBudget->verticalHeader()->defaultSectionSize();
        QHeaderView* header = vsfBudget->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Room for HeadingLines wrapped lines plus the header margins, but never less than two
        // rows' height. For example, rows of 24 px, a line spacing of 16 px and a margin metric of
        // 4 give max(48, 4 × 16 + 8) = 72.
        header->setMinimumHeight(std::max(2 * rowHeight, HeadingLines * header->fontMetrics().lineSpacing() + margins));
    }
    // The shared btnDelete tool is switched by whether there are any rows.
    platform::setSharedTool(QStringLiteral("btnDelete"), count > 0);
    sizeColumns();
    vsfBudget->setUpdatesEnabled(true);
    m_filling = false;

    // Without a remembered key the first row becomes current; with one, the row holding that key
    // becomes current, or none when that category has gone.
    int current = count > 0 ? 0 : -1;
    if (m_remembered != 0) {
        current = -1;
        for (int row = 0; row < count; ++row)
            if (m_rows[row].categoryId == m_remembered)
                current = row;
    }
    // Making a cell current scrolls it into view, on a grid not shown yet as soon as it shows, in
    // whatever size it has then: the first category opens the grid at its top left corner instead.
    const bool first = current <= 0;
    if (current >= 0) {
        vsfBudget->setAutoScroll(!first);
        setCurrentCell(current, ColCategory);
        vsfBudget->setAutoScroll(true);
    }
    if (first) {
        vsfBudget->scrollToTop();
        vsfBudget->horizontalScrollBar()->setValue(0);
    }
}

// Each money column as wide as its own values, its heading and $99,999.99 need, with room for its
// blue button: the grid fits a child window in the main window at 1024x768 without scrolling. An
// amount's text is as wide as its characters are many, so the longest of a column is measured.
void frmMasterBudget::sizeColumns()
{
    // Twenty twips of padding in pixels: at 96 dpi, 20 × 96 / 1440 ≈ 1.33, which rounds to 1.
    const int pad = qRound(Length::twips(20).toPixels(logicalDpiX()));
    // The names' lengths are known from the rows just filled, so the cells are not read back; the
    // check boxes are all as wide as one another, so one of them is measured.
    const int count = static_cast<int>(m_rows.size());
    const auto nameLength = [this, count](int row, int) -> qsizetype {
        // Rows past the categories, that is the totals row, take their length from the model's
        // label.
        return row < count ? m_rows[row].category.size() : m_grid->category(row).size();
    };
    constexpr int OneCheckBox = 1;
    const int ticks = std::max(grid::cellsWidth(*vsfBudget, ColVendorRequired, OneCheckBox),
                               grid::wrappedHeadingWidth(*vsfBudget, ColVendorRequired, HeadingLines));
    // Category is fitted from these lengths and then widened by pad.
    grid::fitColumns(*vsfBudget, ColCategory, ColCategory, nameLength);
    vsfBudget->setColumnWidth(ColVendorRequired, ticks + pad);
    vsfBudget->setColumnWidth(ColCategory, vsfBudget->columnWidth(ColCategory) + pad);
    const QFont font = vsfBudget->font();
    QFont bold = font;
    bold.setBold(true);
    const int amount = budget::cellWidthFor(*vsfBudget, budget::widestAmountText(), font);
    const QHeaderView* header = vsfBudget->horizontalHeader();
    // Covers the six money columns, from the suggested budget to over/under.
    for (int column = ColSuggestedBudget; column <= ColOverUnder; ++column) {
        const bool buttons = !columnKey(column).isEmpty();
        // Measuring a heading of several lines costs as much as a hundred cells: once a column.
        const int caption = wrapped(column) ? grid::wrappedHeadingWidth(*vsfBudget, column, HeadingLines)
                                            : header->sectionSizeHint(column);
        const int cells = std::max({amount, caption,
                                    budget::cellWidthFor(*vsfBudget, m_longestAmounts[column - ColSuggestedBudget], font),
                                    budget::cellWidthFor(*vsfBudget, m_totalAmounts[column - ColSuggestedBudget], bold)});
        // Cells with buttons get the button's width beside the widest text.
        const int width = cells + pad + (buttons ? m_buttonUp.width() : 0);
        // The suggested budget's button sits in the heading at the right of its two lines.
        const int heading = caption + (column == ColSuggestedBudget ? m_buttonUp.width() : 0);
        vsfBudget->setColumnWidth(column, std::max(width, heading + pad));
    }
}

// The totals row is never current, so it is never edited or deleted.
void frmMasterBudget::currentMoved(int row, int, int previousRow, int previousColumn)
{
    // Only a move onto the totals row is undone.
    if (row < 0 || row != totalsRow())
        return;
    if (previousRow >= 0 && previousRow != totalsRow())
        setCurrentCell(previousRow, std::max(previousColumn, static_cast<int>(ColVendorRequired)));
    else
        setCurrentCell(-1, -1);
}

int frmMasterBudget::currentRow() const
{
    const QModelIndex current = vsfBudget->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmMasterBudget::setCurrentCell(int row, int column)
{
    // A negative row clears the current cell.
    vsfBudget->setCurrentIndex(row >= 0 ? m_grid->index(row, column) : QModelIndex());
}

// A category's name is written as typed; a name the database refuses keeps the old one.
grid::Verdict frmMasterBudget::checkCell(int row, int column, const QString& text)
{
    // Other columns, and rows outside the categories such as the totals row, get their old text
    // back.
    if (column != ColCategory || row < 0 || row >= static_cast<int>(m_rows.size()))
        return grid::Verdict::RestoreOld;
    if (text.length() > budget::CategoryNameLength) {
        platform::msgBox(this, tr("An expense category may have at most %1 characters.").arg(budget::CategoryNameLength),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // The typed text stays in the cell for the user to shorten.
        return grid::Verdict::KeepTyped;
    }
    if (const DbResult renamed = budget::renameCategory(*m_db, m_rows[row].categoryId, text); !renamed) {
        platform::msgBox(this, tr("The category could not be renamed to %1.\n%2").arg(text, renamed.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return grid::Verdict::RestoreOld;
    }
    // m_rows follows the database, so tool tips and the delete prompt use the new name without a
    // reload.
    m_rows[row].category = text;
    return grid::Verdict::Accept;
}

void frmMasterBudget::cellChanged(int row, int column)
{
    // Only the wedding-pro tick of a real category row is written, and never while fillGrid is
    // setting it.
    if (m_filling || column != ColVendorRequired || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const bool required = m_grid->isRequired(row);
    // A tick that matches the stored value writes nothing.
    if (required == m_rows[row].vendorRequired)
        return;
    const qint64 categoryId = m_rows[row].categoryId;
    const budget::SwitchOutcome outcome = budget::setVendorRequired(*m_db, categoryId, required);
    // Every message the outcome carries is shown, one box each.
    for (const QString& message : outcome.messages)
        platform::msgBox(this, message, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    // The reload keeps this category's row current.
    m_remembered = categoryId;
    // Reloading rebuilds the cell that sent this signal: after it has returned.
    QMetaObject::invokeMethod(this, &frmMasterBudget::LoadBudget, Qt::QueuedConnection);
}

QString frmMasterBudget::tipFor(const grid::Cell& cell) const
{
    if (cell.row == grid::HeaderRow)
        return cell.column == ColSuggestedBudget ? tr("Suggested Budget Worksheet") : QString();
    if (cell.row < 0 || cell.row >= static_cast<int>(m_rows.size()))
        return {};
    const QString& name = m_rows[cell.row].category;
    switch (cell.column) {
    case ColBudget: return tr("Budget details for %1").arg(name);
    case ColActual: return tr("Actual details for %1").arg(name);
    case ColPayments: return tr("Payments for %1").arg(name);
    default: return {};
    }
}

bool frmMasterBudget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::ToolTip && type != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    QHeaderView* header = vsfBudget->horizontalHeader();
    const bool inCells = watched == vsfBudget->viewport();
    const bool inHeader = watched == header->viewport();
    if (!inCells && !inHeader)
        return QWidget::eventFilter(watched, event);
    // Cell buttons and header buttons are found by different lookups, depending on which viewport
    // sent the event.
    const auto buttonAt = [&](QPoint pos) {
        return inCells ? grid::pictureAt(*vsfBudget, pos) : grid::headerPictureAt(*vsfBudget, pos);
    };
    auto* widget = static_cast<QWidget*>(watched);
    switch (type) {
    case QEvent::MouseMove: {
        if (buttonAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            widget->setCursor(Qt::PointingHandCursor);
        else
            widget->unsetCursor();
        break;
    }
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        // Button tips come first; the wedding-pro heading has a tip of its own even though it has
        // no button.
        if (const auto cell = buttonAt(help->pos()))
            tip = tipFor(*cell);
        else if (inHeader && header->logicalIndexAt(help->pos()) == ColVendorRequired)
            tip = tr("Get Quotes from Wedding Professionals?");
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, widget);
        // The event is always consumed here, so an empty tip hides any tip still showing instead
        // of reaching the view's own tool-tip handling.
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        if (const auto cell = buttonAt(press->position().toPoint())) {
            pressButton(*cell);
            // A press on a button is consumed, so the viewport does not also receive it.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMasterBudget::pressButton(const grid::Cell& cell)
{
    // An edit that the grid cannot finish cancels the press.
    if (!grid::finishEdit(*vsfBudget))
        return;
    grid::setCellPicture(*vsfBudget, cell.row, cell.column, buttonPicture(Face::Pressed));
    // The grid is repainted at once, so the pressed face shows before the modal dialog opens.
    vsfBudget->viewport()->repaint();
    vsfBudget->horizontalHeader()->viewport()->repaint();
    bool confirmed = false;
    qint64 categoryId = 0;
    if (cell.row == grid::HeaderRow) {
        setCurrentCell(-1, -1);
        confirmed = frmSuggestedBudget::Edit(this);
    } else if (cell.row < static_cast<int>(m_rows.size())) {
        setCurrentCell(cell.row, ColCategory);
        const budget::BudgetRow row = m_rows[cell.row];
        categoryId = row.categoryId;
        confirmed = frmQuote::Edit(row.category, row.categoryId, 0, columnKey(cell.column), this);
    }
    // A confirmed dialog reloads with its category kept current. The header button remembers 0, so
    // the first row becomes current.
    if (confirmed) {
        m_remembered = categoryId;
        LoadBudget();
        return;
    }
    // Otherwise the up face comes back, but only on a cell the grid still has.
    if (cell.row == grid::HeaderRow || cell.row < m_grid->rowCount())
        grid::setCellPicture(*vsfBudget, cell.row, cell.column, m_buttonUp);
}

void frmMasterBudget::Add()
{
    frmEditCategories dialog(this);
    qint64 categoryId = 0;
    // The dialog opens its own connection, and categoryId is set only when a category was created.
    if (!dialog.Add(EventID(), categoryId))
        return;
    m_remembered = categoryId;
    // Pending events are handled before the reload reopens this window's connection.
    QCoreApplication::processEvents();
    LoadBudget();
}

void frmMasterBudget::Delete()
{
    const int row = currentRow();
    // Nothing happens without a current category row.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    if (!platform::confirmDelete(this, tr("Are you sure that you want to delete the %1?").arg(m_rows[row].category)))
        return;
    RemoveCategoryRow();
    const int current = currentRow();
    // After the reload, the row that fillGrid made current is remembered for the next reload.
    m_remembered = current >= 0 && current < static_cast<int>(m_rows.size()) ? m_rows[current].categoryId : 0;
}

void frmMasterBudget::RemoveCategoryRow()
{
    const int row = currentRow();
    // Computed before the delete, from a row count that still includes the deleted row.
    const std::optional<int> next = budget::rowAfterRemoving(row, static_cast<int>(m_rows.size()));
    grid::discardEdit(*vsfBudget);
    if (const DbResult deleted = budget::deleteCategory(*m_db, m_rows[row].categoryId); !deleted)
        platform::showDbError(this, deleted, tr("The category could not be deleted.\n%1"), {}, platform::MsgIcon::None);
    // next indexes the shortened list, while m_rows still holds the deleted row, so a position at
    // or after it is one further on. For example, deleting row 2 with next equal to 2 takes
    // m_rows[3].
    m_remembered = next && *next < static_cast<int>(m_rows.size()) ? m_rows[*next + (*next >= row ? 1 : 0)].categoryId
                                                                  : 0;
    LoadBudget();
}

#include "moc_frmMasterBudget.cpp"
