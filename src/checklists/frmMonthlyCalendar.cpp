/*
 * A window that shows one checklist's tasks for one month as a seven-column table. Load opens the
 * connection, fills the month and checklist lists, picks today's month and paints it. After that,
 * a pick from any of the three lists calls repaint, and a complete four-digit year in the spin box
 * does the same through yearEdited. repaint turns the picks into the month's first day and a Show
 * filter for PaintMonth, which reads the tasks, fills one cell per day through
 * checklists::MonthGrid and sizes the cells with layOutGrid; layOutGrid runs again on each resize
 * of the table. Pressing a day that has tasks lays a read-only text box over that cell, which
 * hides again when it loses focus or at the next paint.
 */
#include "checklists/frmMonthlyCalendar.h"

#include "checklists/CalendarDayCell.h"
#include "checklists/CheckListTasks.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

using platform::named;

namespace {

// The range of the year box, and of the typed years that yearEdited accepts.
constexpr int FirstYear = 2000;
constexpr int LastYear = 3000;
// yearEdited ignores the year text until it has exactly this many characters.
constexpr int YearDigits = 4;
// A bare day (" 31") has at most three characters; anything longer has tasks.
constexpr int BareDayLength = 3;

// Both conversions use the widget's logical vertical DPI.
Length toLength(int pixels, const QWidget& widget) { return Length::pixels(pixels, widget.logicalDpiY()); }
int toPixels(Length length, const QWidget& widget) { return static_cast<int>(length.toPixels(widget.logicalDpiY())); }

} // namespace

frmMonthlyCalendar::frmMonthlyCalendar(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmMonthlyCalendar"), tr("Monthly Calendar"))
{
    buildControls();
}

void frmMonthlyCalendar::buildControls()
{
    // The toolbar widget becomes the frame's body and holds the choices and the table.
    const platform::ChildFrame frame = platform::childFrame(*this, tr("Monthly Calendar "), platform::BannerPlace::None);
    QWidget* fraToolBar = named<QWidget>(this, QStringLiteral("fraToolBar"));
    frame.setBody(fraToolBar);
    auto* layout = new QVBoxLayout(fraToolBar);
    layout->setContentsMargins(0, 0, 0, 0);

    cboChecklistName = named<QComboBox>(fraToolBar, QStringLiteral("cboChecklistName"));
    // As wide as the longest checklist's name, and at least a usual one's: the row of choices
    // fits the work area at a larger font.
    cboChecklistName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboChecklistName->setMinimumContentsLength(16);
    cboMonth = named<QComboBox>(fraToolBar, QStringLiteral("cboMonth"));
    lngYear = named<QSpinBox>(fraToolBar, QStringLiteral("lngYear"));
    lngYear->setRange(FirstYear, LastYear);
    // Without a group separator the year shows as "2024" rather than "2,024", so its text stays
    // four characters long for yearEdited.
    lngYear->setGroupSeparatorShown(false);
    cboShow = named<QComboBox>(fraToolBar, QStringLiteral("cboShow"));
    cboShow->addItems({tr("All items"), tr("Items to do"), tr("Items completed")});
    // No filter is chosen until Load sets one; while the index is -1, PaintMonth reads no tasks.
    cboShow->setCurrentIndex(-1);

    auto* choices = new QHBoxLayout;
    using platform::captionFor;
    choices->addWidget(cboChecklistName);
    choices->addSpacing(12);
    choices->addWidget(captionFor(cboMonth, tr("Month:")));
    choices->addWidget(cboMonth);
    choices->addWidget(captionFor(lngYear, tr("Year:")));
    choices->addWidget(lngYear);
    choices->addSpacing(12);
    choices->addWidget(captionFor(cboShow, tr("Show:")));
    choices->addWidget(cboShow);
    choices->addStretch();
    layout->addLayout(choices);

    vsfCalendar = named<QTableWidget>(fraToolBar, QStringLiteral("vsfCalendar"));
    vsfCalendar->setColumnCount(7);
    vsfCalendar->setHorizontalHeaderLabels(checklists::dayCaptions());
    vsfCalendar->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Sections are fixed because layOutGrid sets every width and height itself.
    vsfCalendar->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vsfCalendar->verticalHeader()->hide();
    vsfCalendar->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vsfCalendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfCalendar->setWordWrap(true);
    // A day shows its tasks whole, or says how many more there are than fit.
    checklists::drawDaysWhole(*vsfCalendar);
    vsfCalendar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsfCalendar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(vsfCalendar, 1);

    // A child of the table's viewport, so the cell rectangle from visualItemRect places it right
    // over the pressed cell.
    txtTasks = named<QTextEdit>(vsfCalendar->viewport(), QStringLiteral("txtTasks"));
    txtTasks->setReadOnly(true);
    txtTasks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTasks->hide();
    // The filter hides the box when it loses focus.
    txtTasks->installEventFilter(this);
    // The rows and columns follow the grid's size, which follows the panel's.
    vsfCalendar->installEventFilter(this);

    // Only a pick from a list repaints.
    connect(cboChecklistName, &QComboBox::activated, this, &frmMonthlyCalendar::repaint);
    connect(cboMonth, &QComboBox::activated, this, &frmMonthlyCalendar::repaint);
    connect(cboShow, &QComboBox::activated, this, &frmMonthlyCalendar::repaint);
    // Every keystroke reaches yearEdited; only a complete year in range causes a repaint.
    connect(lngYear, &QSpinBox::textChanged, this, &frmMonthlyCalendar::yearEdited);
    connect(vsfCalendar, &QTableWidget::cellPressed, this, &frmMonthlyCalendar::dayPressed);
}

void frmMonthlyCalendar::Load()
{
    // The header says this throws when the database cannot be opened, so Load stops before any
    // list is filled.
    m_db = std::make_unique<CDBConnection>();
    const QDate today = QDate::currentDate();

    const QLocale locale;
    // Month names come from the default locale; the index is the month number minus one.
    for (int month = 1; month <= 12; ++month)
        cboMonth->addItem(locale.monthName(month, QLocale::LongFormat));
    cboMonth->setCurrentIndex(today.month() - 1);
    // m_year holds the real year; only the box is clamped into range.
    m_year = today.year();
    lngYear->setValue(std::clamp(today.year(), FirstYear, LastYear));

    // A read error is reported, and the window goes on with whatever rows came back; with no
    // checklist the index is -1 and the days are painted without tasks.
    const DbRows<checklists::ChecklistEntry> lists = checklists::checklistsOf(*m_db, EventID());
    if (!lists.result)
        platform::showDbError(this, lists.result, tr("The checklists could not be read.\n\n%1"));
    for (const checklists::ChecklistEntry& entry : lists.rows)
        cboChecklistName->addItem(entry.name, entry.id);
    cboChecklistName->setCurrentIndex(cboChecklistName->count() > 0 ? 0 : -1);
    cboShow->setCurrentIndex(static_cast<int>(checklists::Show::All));
    repaint();
}

// PaintMonth gets the year from m_year, not from the spin box.
void frmMonthlyCalendar::repaint()
{
    const platform::WaitCursor wait;
    // An index of -1 counts as the first entry: with no month chosen, January is painted.
    const int month = std::max(0, cboMonth->currentIndex()) + 1;
    const int show = std::max(0, cboShow->currentIndex());
    PaintMonth(QDate(m_year, month, 1), static_cast<checklists::Show>(show));
}

void frmMonthlyCalendar::yearEdited(const QString& text)
{
    const platform::WaitCursor wait;
    // Partial typing is ignored: in typing "2024", the texts "2", "20" and "202" are skipped, and
    // only the fourth key repaints.
    if (text.size() != YearDigits)
        return;
    bool number = false;
    const int year = text.toInt(&number);
    // A year outside the range, such as 1999 or 3001, leaves m_year and the painted month as they
    // were.
    if (!number || year < FirstYear || year > LastYear)
        return;
    m_year = year;
    // Before Load fills the months there is nothing to paint.
    if (cboMonth->count() > 0)
        repaint();
}

void frmMonthlyCalendar::PaintMonth(const QDate& firstDay, checklists::Show show)
{
    std::vector<checklists::CalendarTask> tasks;
    // Tasks are read only when a checklist and a filter are chosen and the connection is open;
    // otherwise the month is drawn with bare days.
    const bool chosen = cboChecklistName->currentIndex() >= 0 && cboShow->currentIndex() >= 0 && m_db;
    if (chosen) {
        const qint64 checklistId = cboChecklistName->currentData().toLongLong();
        DbRows<checklists::CalendarTask> read = checklists::readMonthTasks(*m_db, checklistId, firstDay, show);
        // A read error is reported, and the month is painted with whatever rows came back.
        if (!read.result)
            platform::showDbError(this, read.result, tr("The tasks of this month could not be read.\n\n%1"));
        tasks = std::move(read.rows);
    }
    const checklists::MonthGrid month(firstDay, tasks);

    // The overlay is hidden because the cell under it may change.
    txtTasks->hide();
    vsfCalendar->clearContents();
    vsfCalendar->setRowCount(month.weekRows());
    // MonthGrid numbers week rows from 1, while table rows start at 0.
    for (int row = 1; row <= month.weekRows(); ++row) {
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem(month.cell(row, column));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Enabled only, so cells can be pressed but not selected or edited.
            item->setFlags(Qt::ItemIsEnabled);
            vsfCalendar->setItem(row - 1, column, item);
        }
    }
    // Set before layOutGrid, which reads it.
    m_weekRows = month.weekRows();
    m_painted = month.firstDay();
    layOutGrid();
}

// Converts the table's size and header height to Length units, lets checklists::calendarSizes
// split the width into seven columns and the rest of the height into the week rows, and converts
// the results back to pixels.
void frmMonthlyCalendar::layOutGrid()
{
    const Length header = toLength(vsfCalendar->horizontalHeader()->height(), *this);
    const checklists::CalendarSizes sizes =
        checklists::calendarSizes(toLength(vsfCalendar->width(), *this), toLength(vsfCalendar->height(), *this),
                                  header, m_weekRows);
    for (int column = 0; column < 7; ++column)
        vsfCalendar->setColumnWidth(column, toPixels(sizes.columnWidth, *this));
    for (int row = 0; row < m_weekRows; ++row)
        vsfCalendar->setRowHeight(row, std::max(1, toPixels(sizes.rowHeight, *this)));
}

void frmMonthlyCalendar::dayPressed(int row, int column)
{
    // A press outside any cell, or on a cell with no item, hides the overlay.
    const QTableWidgetItem* item = row >= 0 && column >= 0 ? vsfCalendar->item(row, column) : nullptr;
    // A bare day such as " 31" is three characters long and has nothing more to show.
    if (!item || item->text().size() <= BareDayLength) {
        txtTasks->hide();
        return;
    }
    txtTasks->setGeometry(vsfCalendar->visualItemRect(item));
    txtTasks->setPlainText(item->text());
    // The whole text is selected so that right alignment reaches every paragraph; moving the
    // cursor to the start then clears the selection and shows the top of the text.
    txtTasks->selectAll();
    txtTasks->setAlignment(Qt::AlignRight);
    QTextCursor cursor = txtTasks->textCursor();
    cursor.movePosition(QTextCursor::Start);
    txtTasks->setTextCursor(cursor);
    txtTasks->show();
    // Focus is needed so that a later FocusOut hides the box.
    txtTasks->setFocus();
}

bool frmMonthlyCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTasks && event->type() == QEvent::FocusOut)
        txtTasks->hide();
    else if (watched == vsfCalendar && event->type() == QEvent::Resize)
        layOutGrid();
    // The base result is returned, so the table and the box still handle their own events.
    return QWidget::eventFilter(watched, event);
}

#include "moc_frmMonthlyCalendar.cpp"
