/*
 * The checklist window: a grid of one checklist's tasks beside a display filter and a time-frame
 * choice, kept in step with the database. Load opens the connection, reads the wedding date and
 * fills the checklist list. Choosing a checklist, a display option, a time frame or a date then
 * runs LoadChecklist, which rebuilds every row from checklists::LoadChecklist. Each cell edit is
 * written to its task through cellEdited, and the cell then shows what the task holds. A time cell
 * is also written at every keystroke that forms a valid time, so m_timeEdit remembers the opening
 * text for editorClosed to put back on Escape. Add and Delete go through the frmEditCheckLists
 * dialog and then update the list or the rows.
 */
#include "checklists/frmCheckLists.h"

#include "checklists/CheckListEdits.h"
#include "checklists/frmEditCheckLists.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/FormatMapping.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/GridRowsModel.h"
#include "platform/Length.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SortedInsert.h"
#include "platform/TextLimits.h"
#include "platform/TextValues.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

using platform::indexed;
using platform::named;

namespace {

// The columns grow by this much beyond their contents.
constexpr Length ColumnPadding = Length::twips(200);

// Typing a date over a date box's text as it reads: a digit typed over the whole text, which the
// box would drop (what would remain is no date), goes to the first part instead, and a separator
// typed after a part the box has already moved on from is taken as that move, not as another.
class DateTyping final : public QObject {
public:
    // Parented to the box, so it is freed with it; as the box's event filter it sees each key
    // press before the box does.
    explicit DateTyping(QDateTimeEdit& box) : QObject(&box), m_box(box) { box.installEventFilter(this); }

protected:
    // Returning true swallows the key press; returning false lets the box handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_delivering lets the key press this filter re-sends below reach the box untouched.
        if (event->type() != QEvent::KeyPress || m_delivering)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const bool digit = typed.size() == 1 && typed.front().isDigit();
        // A separator here is any single printable character that is neither a digit nor white
        // space, such as "/" or "-".
        const bool separator = typed.size() == 1 && !digit && typed.front().isPrint() && !typed.front().isSpace();
        // std::exchange reads and clears m_movedOn in one step, so only the first separator after
        // a digit that moved the box to the next part is swallowed.
        if (separator && std::exchange(m_movedOn, false))
            return true;
        // Any other key breaks the sequence, so a later separator is handled by the box as usual.
        m_movedOn = false;
        if (!digit)
            return false;
        const QLineEdit* edit = m_box.findChild<QLineEdit*>();
        // With the whole text selected, selecting just the first part makes the digit replace that
        // part instead of the whole text.
        if (edit && edit->hasSelectedText() && edit->selectedText() == edit->text())
            m_box.setSelectedSection(m_box.sectionAt(0));
        // The digit is delivered here rather than passed on, so that the section before it can be
        // compared with the section after it.
        const QDateTimeEdit::Section before = m_box.currentSection();
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        m_movedOn = m_box.currentSection() != before;
        // The event was already delivered above; passing it on as well would type the digit twice.
        return true;
    }

private:
    QDateTimeEdit& m_box;
    bool m_delivering = false;
    bool m_movedOn = false;
};

} // namespace

// The texts of the tasks shown. Dates and times repeat down a checklist: each distinct one is
// formatted once, and the cells showing it again share its text.
class frmCheckLists::TaskTexts {
public:
    // Built once per load with the formats in force at that time, so one hash of texts never mixes
    // two formats.
    TaskTexts(QString dateFormat, QString timeFormat)
        : m_dateFormat(std::move(dateFormat)), m_timeFormat(std::move(timeFormat))
    {
    }

    // An empty optional uses the null QDate as its key, so all missing dates share one empty text.
    const QString& date(const std::optional<QDate>& date)
    {
        return textOf(m_dates, date.value_or(QDate()), [&] { return date ? date->toString(m_dateFormat) : QString(); });
    }
    const QString& time(const std::optional<QTime>& time)
    {
        return textOf(m_times, time.value_or(QTime()), [&] { return time ? time->toString(m_timeFormat) : QString(); });
    }

private:
    // The text is made only when the key is first seen. The reference points into the hash, and
    // the callers in this file copy it or read its size at once.
    template <typename Key, typename Text>
    static const QString& textOf(QHash<Key, QString>& made, const Key& key, Text&& text)
    {
        auto found = made.find(key);
        if (found == made.end())
            found = made.insert(key, text());
        return found.value();
    }

    QString m_dateFormat;
    QString m_timeFormat;
    QHash<QDate, QString> m_dates;
    QHash<QTime, QString> m_times;
};

// Only the controls are built here; nothing is read until Load.
frmCheckLists::frmCheckLists(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmCheckLists"), tr("Checklists"))
{
    // The formats a window opened without the main window shows.
    setDateFormat(QStringLiteral("MM/dd/yyyy"));
    setTimeFormat(QStringLiteral("h:nn AP"));
    setGridTimeFormat(QStringLiteral("h:mm AMPM"));
    buildControls();
}

void frmCheckLists::buildControls()
{
    // The title band also holds the checklist list.
    QLabel* lblHeader = platform::headerBand(this, tr("Checklists"));
    // The checklist list sits on the title band, after the title.
    cboCheckLists = named<QComboBox>(lblHeader, QStringLiteral("cboCheckLists"));
    cboCheckLists->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboCheckLists->setMinimumContentsLength(28);
    cboCheckLists->setFont(QApplication::font());
    auto* band = new QHBoxLayout(lblHeader);
    band->setContentsMargins(0, 2, 4, 2);
    // The list starts 40 pixels past the end of the title text, so it never covers the title.
    band->addSpacing(lblHeader->fontMetrics().horizontalAdvance(lblHeader->text()) + 40);
    band->addWidget(cboCheckLists);
    band->addStretch();
    // The band grows to fit the list, with 6 pixels to spare.
    lblHeader->setMinimumHeight(cboCheckLists->sizeHint().height() + 6);
    const platform::ChildFrame frame = platform::childFrame(*this, lblHeader);
    auto* layout = new QGridLayout;

    vsfChecklist = named<QTableView>(this, QStringLiteral("vsfChecklist"));
    // Thousands of tasks: their texts sit in the model, without an item per cell to make and free.
    m_tasks = new grid::RowsModel(ColAssignedTo, vsfChecklist);
    m_tasks->setCheckColumn(ColDone);
    vsfChecklist->setModel(m_tasks);
    grid::setup(*vsfChecklist, {{tr("CheckListID"), grid::ReadOnly}, {tr("ItemID"), grid::ReadOnly},
                                {tr("Done"), grid::Editable}, {tr("Task"), grid::Editable},
                                {tr("Due Date"), grid::Date}, {tr("Time"), grid::Time},
                                {tr("Assigned To"), grid::ComboText}});
    for (const int column : {ColTask, ColAssignedTo})
        grid::setStoredNameColumn(*vsfChecklist, column);
    // The ids stay in the model: itemIdAt reads ColItemID to find the task a row shows.
    vsfChecklist->setColumnHidden(ColCheckListID, true);
    vsfChecklist->setColumnHidden(ColItemID, true);
    vsfChecklist->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfChecklist->horizontalHeader()->setStretchLastSection(true);
    vsfChecklist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The grid spans all four layout rows; row 3 takes the spare height, so the side controls stay
    // at the top.
    layout->addWidget(vsfChecklist, 0, 0, 4, 1);

    QPushButton* cmdRefresh = named<QPushButton>(this, QStringLiteral("cmdRefresh"), tr("Sort Checklist"));
    layout->addWidget(cmdRefresh, 0, 1);

    fraCheckList[2] = named<QGroupBox>(this, indexed("fraCheckList", 2), tr("Display Items..."));
    auto* display = new QVBoxLayout(fraCheckList[2]);
    const std::array<QString, 3> displayCaptions = {tr("All"), tr("To do"), tr("Completed")};
    for (int i = 0; i < 3; ++i) {
        optChkLstDisplay[i] = named<QRadioButton>(fraCheckList[2], indexed("optChkLstDisplay", i), displayCaptions[i]);
        display->addWidget(optChkLstDisplay[i]);
        // Any display option reloads; currentDisplay turns the checked index into a Show value.
        connect(optChkLstDisplay[i], &QRadioButton::clicked, this, &frmCheckLists::LoadChecklist);
    }
    optChkLstDisplay[0]->setChecked(true);
    layout->addWidget(fraCheckList[2], 1, 1);

    fraCheckList[1] = named<QGroupBox>(this, indexed("fraCheckList", 1), tr("Time Frame"));
    auto* frames = new QVBoxLayout(fraCheckList[1]);
    const std::array<QString, 3> frameCaptions = {tr("Count Down:"), tr("Monthly:"), tr("Daily:")};
    cboCountDown = named<QComboBox>(fraCheckList[1], QStringLiteral("cboCountDown"));
    cboCountDown->setEditable(true);
    cboCountDown->setInsertPolicy(QComboBox::NoInsert);
    cboCountDown->addItems(checklists::countDownEntries());
    // The count-down choice starts at the first entry, matching optTFrame[0], which is checked
    // below.
    cboCountDown->setCurrentIndex(0);
    dtmMonth = named<QDateEdit>(fraCheckList[1], QStringLiteral("dtmMonth"), QDate(2004, 7, 1));
    dtmMonth->setDisplayFormat(QStringLiteral("M/yyyy"));
    dtmDaily = named<QDateEdit>(fraCheckList[1], QStringLiteral("dtmDaily"), QDate(2001, 6, 26));
    dtmDaily->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    dtmDaily->setCalendarPopup(true);
    // Each DateTyping object is owned by its box.
    new DateTyping(*dtmMonth);
    new DateTyping(*dtmDaily);
    const std::array<QWidget*, 3> boxes = {cboCountDown, dtmMonth, dtmDaily};
    for (int i = 0; i < 3; ++i) {
        optTFrame[i] = named<QRadioButton>(fraCheckList[1], indexed("optTFrame", i), frameCaptions[i]);
        frames->addWidget(optTFrame[i]);
        frames->addWidget(boxes[i]);
        // Only the box of the checked frame is enabled; timeFrameChosen keeps this true when the
        // frame changes.
        boxes[i]->setEnabled(i == 0);
        // i is captured by value, so each option passes its own frame index.
        connect(optTFrame[i], &QRadioButton::clicked, this, [this, i] { timeFrameChosen(i); });
    }
    optTFrame[0]->setChecked(true);
    layout->addWidget(fraCheckList[1], 2, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    frame.setBody(layout);

    // Typing into the count-down's box does not load; a pick from its list does.
    connect(cboCountDown, &QComboBox::activated, this, &frmCheckLists::LoadChecklist);
    // Signals sent before Load are harmless: LoadChecklist returns while m_db is null.
    connect(dtmMonth, &QDateEdit::dateChanged, this, &frmCheckLists::LoadChecklist);
    connect(dtmDaily, &QDateEdit::dateChanged, this, &frmCheckLists::LoadChecklist);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        // The edit in progress is dropped, not written, before the rows are read again in sorted
        // order.
        grid::discardEdit(*vsfChecklist);
        LoadChecklist();
    });
    connect(cboCheckLists, &QComboBox::currentIndexChanged, this, &frmCheckLists::checklistChosen);
    connect(m_tasks, &grid::RowsModel::edited, this, &frmCheckLists::cellEdited);

    // An empty cell is always accepted, which clears the date or time. A bad time keeps the typed
    // text for correction, while a bad date restores the old text.
    grid::setCellCheck(*vsfChecklist, [this](int, int column, const QString& text) {
        if (text.trimmed().isEmpty())
            return grid::Verdict::Accept;
        if (column == ColTime && !parseTime(text)) {
            platform::msgBox(this, tr("You did not enter a valid time.  Please re-enter a valid time."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return grid::Verdict::KeepTyped;
        }
        if (column == ColDueDate && !parseDate(text)) {
            // The cell keeps the date it had.
            platform::msgBox(this, tr("You did not enter a valid date.  Please re-enter a valid date."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return grid::Verdict::RestoreOld;
        }
        return grid::Verdict::Accept;
    });

    // A time typed into its cell is written at every keystroke that makes it a time.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only a time editor opened inside this grid's viewport, and not the one already being
        // watched, starts a new watch.
        if (now && now != m_timeEdit.editor && now->parentWidget() == vsfChecklist->viewport()
            && qobject_cast<platform::NullableTimeEdit*>(now))
            watchTimeEditor(now);
    });
    connect(vsfChecklist->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                // RevertModelCache is the hint for an edit that was dropped, such as one ended
                // with Escape; only then is a written time undone.
                editorClosed(editor, hint == QAbstractItemDelegate::RevertModelCache);
            });
    // Resizing a row or column closes the editor, keeping what it holds.
    // Finding the edited cell lays pending sizes out, which reports a resize again.
    const auto resized = [this] {
        // m_closingForResize stops the nested sectionResized that leaveEdit itself causes from
        // entering again.
        if (m_closingForResize || !grid::isEditing(*vsfChecklist))
            return;
        m_closingForResize = true;
        grid::leaveEdit(*vsfChecklist);
        m_closingForResize = false;
    };
    connect(vsfChecklist->horizontalHeader(), &QHeaderView::sectionResized, this, resized);
    connect(vsfChecklist->verticalHeader(), &QHeaderView::sectionResized, this, resized);
}

void frmCheckLists::Load()
{
    // Per the header, this throws when the database cannot be opened, so nothing below runs
    // without a connection.
    m_db = std::make_unique<CDBConnection>();
    grid::setDateTimeFormats(*vsfChecklist, DateFormat(), GridTimeFormat());
    grid::setColumnLimit(*vsfChecklist, ColTask,
                         platform::textLimit(*m_db, QStringLiteral("CheckListItems"), QStringLiteral("Item"), tr("task")));
    const DbRow<QDate> wedding = checklists::weddingDate(*m_db, EventID());
    // A failed read is reported, but loading goes on with the row as read; LoadChecklist reports a
    // missing wedding date on its own.
    if (!wedding.result)
        warn(tr("The wedding date could not be read."), wedding.result);
    m_wedding = wedding.row;
    fillChecklists();
    vsfChecklist->setFocus();
}

void frmCheckLists::fillChecklists()
{
    const DbRows<checklists::ChecklistEntry> lists = checklists::checklistsOf(*m_db, EventID());
    if (!lists.result)
        warn(tr("The checklists could not be read."), lists.result);
    {
        // The blocker keeps clearing and refilling the list from firing checklistChosen for each
        // change.
        const QSignalBlocker block(cboCheckLists);
        cboCheckLists->clear();
        for (const checklists::ChecklistEntry& entry : lists.rows)
            platform::insertSorted(*cboCheckLists, text::singleBlanked(entry.name), entry.id);
    }
    // With no checklists there is nothing to delete, so the shared Delete tool is turned off and
    // the grid is emptied.
    if (cboCheckLists->count() == 0) {
        platform::setSharedTool(QStringLiteral("btnDelete"), false);
        m_tasks->setRows({});
        return;
    }
    selectChecklist(0);
    platform::setSharedTool(QStringLiteral("btnDelete"), true);
}

// The signal is blocked and checklistChosen is called directly, so the checklist loads exactly
// once, even when index is already current and no signal would be sent.
void frmCheckLists::selectChecklist(int index)
{
    {
        const QSignalBlocker block(cboCheckLists);
        cboCheckLists->setCurrentIndex(index);
    }
    checklistChosen(index);
}

void frmCheckLists::checklistChosen(int index)
{
    // The index is -1 when the list becomes empty.
    if (index < 0)
        return;
    const qint64 id = cboCheckLists->itemData(index).toLongLong();
    // An entry whose data is not a nonzero id is ignored, and the shown checklist stays.
    if (id == 0)
        return;
    m_checklistId = id;
    m_checklistName = cboCheckLists->itemText(index);
    LoadChecklist();
}

void frmCheckLists::timeFrameChosen(int frame)
{
    const platform::WaitCursor wait;
    cboCountDown->setEnabled(frame == 0);
    dtmMonth->setEnabled(frame == 1);
    // The box of each unchosen frame is disabled, though currentFilter still reads all three.
    dtmDaily->setEnabled(frame == 2);
    LoadChecklist();
}

checklists::Show frmCheckLists::currentDisplay() const
{
    // The option's index is cast to Show, so the order of the options must match the values of
    // Show.
    for (int i = 0; i < 3; ++i)
        if (optChkLstDisplay[i]->isChecked())
            return static_cast<checklists::Show>(i);
    return checklists::Show::All;
}

checklists::TaskFilter frmCheckLists::currentFilter() const
{
    checklists::TaskFilter filter;
    for (int i = 0; i < 3; ++i)
        if (optTFrame[i]->isChecked())
            filter.frame = static_cast<checklists::TimeFrame>(i);
    filter.countDown = cboCountDown->currentText();
    filter.month = dtmMonth->date();
    filter.day = dtmDaily->date();
    filter.display = currentDisplay();
    return filter;
}

void frmCheckLists::LoadChecklist()
{
    // Nothing is loaded before Load or while no checklist is chosen.
    if (!m_db || m_checklistId == 0)
        return;
    const platform::WaitCursor wait;
    // The rows are about to be replaced, so any open edit is dropped and the time watch forgotten;
    // its row would otherwise point at another task.
    grid::discardEdit(*vsfChecklist);
    m_timeEdit = {};

    const checklists::TaskLoad load = checklists::LoadChecklist(*m_db, m_checklistId, currentFilter(), m_wedding);
    // The message is shown and the grid keeps its previous rows.
    if (load.noWeddingDate) {
        platform::msgBox(this, checklists::noWeddingDateText(), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    if (!load.tasks.result) {
        warn(tr("The tasks could not be read."), load.tasks.result);
        return;
    }
    // Add reads this to know whether a task list has been shown yet.
    m_loaded = true;

    const std::vector<checklists::TaskRow>& tasks = load.tasks.rows;
    TaskTexts texts(platform::qtDateFormat(DateFormat()), platform::qtTimeFormat(GridTimeFormat()));
    std::vector<grid::RowsModel::Cell> cells;
    // Each task takes seven cells, as showTask gives them.
    cells.reserve(tasks.size() * ColAssignedTo);
    for (const checklists::TaskRow& task : tasks)
        showTask(cells, task, texts);
    // Drawing is off while the rows are replaced and the columns are sized, and it is turned back
    // on at the end.
    vsfChecklist->setUpdatesEnabled(false);
    m_tasks->setRows(std::move(cells));
    offerAssignees();
    // A twip is 1/1440 inch, so 200 twips at 96 dpi is 200 × 96 / 1440 ≈ 13.3, cast to 13 pixels.
    const int padding = static_cast<int>(ColumnPadding.toPixels(logicalDpiX()));
    // "Assigned To" takes the room that is left.
    // The lengths come from the tasks, not read back from ten thousand cells.
    grid::fitColumns(*vsfChecklist, ColDone, ColAssignedTo - 1, [&](int row, int column) -> qsizetype {
        const checklists::TaskRow& task = tasks[static_cast<std::size_t>(row)];
        switch (column) {
        case ColTask: return task.item.size();
        case ColDueDate: return texts.date(task.date).size();
        case ColTime: return texts.time(task.time).size();
        default: return 0; // the check shows no text
        }
    });
    for (int column = ColDone; column < ColAssignedTo; ++column)
        vsfChecklist->setColumnWidth(column, vsfChecklist->columnWidth(column) + padding);
    // The first task's Task cell becomes current, so editing and Delete have a row to act on.
    if (!tasks.empty())
        vsfChecklist->setCurrentIndex(m_tasks->index(0, ColTask));
    vsfChecklist->setUpdatesEnabled(true);
}

void frmCheckLists::offerAssignees()
{
    // The add dialog's list, with an empty entry first to clear a task's assignee.
    const DbRows<QString> names = checklists::assigneeNames(*m_db, EventID());
    if (!names.result)
        warn(tr("The names for \"Assigned To\" could not be read."), names.result);
    // The empty first entry lets a task's assignee be cleared.
    QStringList assignees{QString()};
    for (const QString& name : names.rows)
        assignees << name;
    grid::setColumnList(*vsfChecklist, ColAssignedTo, assignees);
}

// The cells must be pushed in column order, ColCheckListID to ColAssignedTo. Done is shown as a
// check with no text.
void frmCheckLists::showTask(std::vector<grid::RowsModel::Cell>& cells, const checklists::TaskRow& task, TaskTexts& texts)
{
    cells.push_back({QString::number(task.checkListId)});
    cells.push_back({QString::number(task.itemId)});
    cells.push_back({QString(), task.done});
    cells.push_back({task.item});
    cells.push_back({texts.date(task.date)});
    cells.push_back({texts.time(task.time)});
    cells.push_back({task.assignedTo});
}

int frmCheckLists::currentRow() const
{
    const QModelIndex current = vsfChecklist->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmCheckLists::setCurrentCell(int row, int column)
{
    // A negative row clears the current cell.
    vsfChecklist->setCurrentIndex(row >= 0 ? m_tasks->index(row, column) : QModelIndex());
}

// toLongLong gives 0 when the text is not a number.
qint64 frmCheckLists::itemIdAt(int row) const { return m_tasks->text(row, ColItemID).toLongLong(); }

QString frmCheckLists::formatDate(const std::optional<QDate>& date) const
{
    // The window's format is looked up on every call, so a changed DateFormat applies to the next
    // cell shown.
    return date ? date->toString(platform::qtDateFormat(DateFormat())) : QString();
}

QString frmCheckLists::formatTime(const std::optional<QTime>& time) const
{
    return time ? time->toString(platform::qtTimeFormat(GridTimeFormat())) : QString();
}

std::optional<QDate> frmCheckLists::parseDate(const QString& text) const
{
    return platform::NullableDateEdit::parse(text, platform::qtDateFormat(DateFormat()));
}

std::optional<QTime> frmCheckLists::parseTime(const QString& text) const
{
    return platform::NullableTimeEdit::parse(text, platform::qtTimeFormat(GridTimeFormat()));
}

// This runs after the model takes an edit. The new value is read from the model, and an empty or
// unparsable date or time becomes a null QVariant, which clears the task's value.
void frmCheckLists::cellEdited(int row, int column)
{
    if (!m_db)
        return;
    checklists::TaskColumn target{};
    QVariant value;
    switch (column) {
    case ColDone:
        target = checklists::TaskColumn::Done;
        value = m_tasks->isChecked(row, column);
        break;
    case ColTask:
        target = checklists::TaskColumn::Task;
        value = m_tasks->text(row, column);
        break;
    case ColAssignedTo:
        target = checklists::TaskColumn::AssignedTo;
        value = m_tasks->text(row, column);
        break;
    case ColDueDate: {
        target = checklists::TaskColumn::DueDate;
        const auto date = parseDate(m_tasks->text(row, column));
        value = date ? QVariant(*date) : QVariant();
        break;
    }
    case ColTime: {
        target = checklists::TaskColumn::Time;
        const auto time = parseTime(m_tasks->text(row, column));
        value = time ? QVariant(*time) : QVariant();
        break;
    }
    default:
        return;
    }
    // write.stored is what the task holds after the write. It is shown even when the write fails,
    // so the cell always matches the database.
    const checklists::CellWrite write = checklists::writeTaskCell(*m_db, itemIdAt(row), target, value);
    if (!write.result)
        warn(tr("The change could not be saved; the cell shows what the task holds."), write.result);
    showStored(row, column, write.stored);
    // A name typed into the cell is offered from now on.
    if (write.result && column == ColAssignedTo)
        offerAssignees();
}

// An invalid stored date or time is shown as an empty cell.
void frmCheckLists::showStored(int row, int column, const QVariant& stored)
{
    switch (column) {
    case ColDone: m_tasks->setChecked(row, column, stored.toBool()); break;
    case ColDueDate: m_tasks->setText(row, column, stored.isValid() ? formatDate(stored.toDate()) : QString()); break;
    case ColTime: m_tasks->setText(row, column, stored.isValid() ? formatTime(stored.toTime()) : QString()); break;
    default: m_tasks->setText(row, column, stored.toString()); break;
    }
}

void frmCheckLists::watchTimeEditor(QWidget* editor)
{
    // The editor opens over the current cell, so that cell's row is the one being edited.
    const int row = currentRow();
    if (row < 0)
        return;
    // The opening text is kept before any keystroke writes a time, so editorClosed can put it
    // back.
    m_timeEdit = {editor, row, itemIdAt(row), m_tasks->text(row, ColTime), false};
    connect(static_cast<platform::NullableTimeEdit*>(editor), &QLineEdit::textChanged, this, &frmCheckLists::timeTyped);
}

void frmCheckLists::timeTyped(const QString& text)
{
    // Signals from an editor that is no longer watched, and empty text, are ignored.
    if (!m_timeEdit.editor || sender() != m_timeEdit.editor || text.trimmed().isEmpty())
        return;
    const std::optional<QTime> time = parseTime(text);
    // Text that does not yet form a valid time is not written.
    if (!time)
        return;
    const checklists::CellWrite write =
        checklists::writeTaskCell(*m_db, m_timeEdit.itemId, checklists::TaskColumn::Time, *time);
    if (!write.result)
        return; // said when the cell is left, where the write is made again
    m_timeEdit.written = true;
    // The cell under the editor follows without the view putting the text back into the editor.
    const QSignalBlocker block(m_tasks);
    // m_timeEdit.row is used rather than the current row, which may have moved while the editor
    // stays open.
    m_tasks->setText(m_timeEdit.row, ColTime, text);
}

void frmCheckLists::editorClosed(QWidget* editor, bool reverted)
{
    if (!editor || editor != m_timeEdit.editor)
        return;
    // m_timeEdit is copied and then cleared, so the watch ends on every path below.
    const TimeEdit edit = m_timeEdit;
    m_timeEdit = {};
    // A kept edit needs nothing here, and neither does a reverted one that wrote nothing.
    if (!reverted || !edit.written)
        return;
    // Escape, or an edit dropped: the time the cell had when the editor opened goes back.
    const std::optional<QTime> opening = parseTime(edit.openingText);
    const checklists::CellWrite write = checklists::writeTaskCell(
        *m_db, edit.itemId, checklists::TaskColumn::Time, opening ? QVariant(*opening) : QVariant());
    if (!write.result)
        warn(tr("The time could not be put back; the cell shows what the task holds."), write.result);
    // The row may be gone, or may now hold another task; the stored time is shown only if it still
    // holds the same task.
    if (edit.row < m_tasks->rowCount() && itemIdAt(edit.row) == edit.itemId)
        showStored(edit.row, ColTime, write.stored);
}

void frmCheckLists::Add()
{
    // An edit that cannot be finished keeps the dialog from opening.
    if (!grid::finishEdit(*vsfChecklist))
        return;
    // id, name and item are passed in and filled in by the dialog with what the user chose or
    // added.
    qint64 id = m_checklistId;
    QString name = m_checklistName;
    QString item;
    const int result = frmEditCheckLists::Add(EventID(), id, name, item, this);
    if (result == frmEditCheckLists::ChecklistChosen) {
        // The first checklist added turns the Delete tool back on, because fillChecklists turned
        // it off when the list was empty.
        if (cboCheckLists->count() == 0)
            platform::setSharedTool(QStringLiteral("btnDelete"), true);
        int index = 0;
        {
            const QSignalBlocker block(cboCheckLists);
            // insertSorted returns the new entry's place, which selectChecklist then loads once.
            index = platform::insertSorted(*cboCheckLists, name, id);
        }
        selectChecklist(index);
    } else if (result == frmEditCheckLists::TaskChosen) {
        // Nothing was shown yet when every load stopped at the missing wedding date.
        if (!m_loaded)
            return;
        LoadChecklist();
        // The first row whose task text equals the added one becomes current. No row matches if
        // the display option or time frame hides the new task.
        for (int row = 0; row < m_tasks->rowCount(); ++row) {
            if (m_tasks->text(row, ColTask) == item) {
                setCurrentCell(row, ColTask);
                break;
            }
        }
    }
}

void frmCheckLists::Delete()
{
    if (!grid::finishEdit(*vsfChecklist) || cboCheckLists->count() == 0)
        return;
    const int row = currentRow();
    // With no current row only the checklist can be chosen for deletion, and the task texts passed
    // to the dialog are empty.
    const bool itemsExist = row >= 0 && row < m_tasks->rowCount();
    const auto cell = [&](int column) { return itemsExist ? m_tasks->text(row, column) : QString(); };
    const int result = frmEditCheckLists::Delete(m_checklistName, cell(ColTask), cell(ColDueDate), cell(ColTime),
                                                 cell(ColAssignedTo), itemsExist, this);
    if (result == frmEditCheckLists::TaskChosen) {
        RemoveTaskRow();
        return;
    }
    if (result != frmEditCheckLists::ChecklistChosen)
        return;
    // Only the checklist chosen in the list is deleted.
    const DbResult deleted = checklists::deleteChecklist(*m_db, m_checklistId);
    if (!deleted) {
        warn(tr("The checklist could not be deleted."), deleted);
        return;
    }
    {
        const QSignalBlocker block(cboCheckLists);
        // The blocker stops the removal from loading a checklist; selectChecklist below loads
        // exactly one.
        cboCheckLists->removeItem(cboCheckLists->currentIndex());
    }
    if (cboCheckLists->count() > 0) {
        selectChecklist(0);
        return;
    }
    // With no checklist left, the window goes back to its empty state: no id, no Delete tool and
    // no rows.
    m_checklistId = 0;
    m_checklistName.clear();
    platform::setSharedTool(QStringLiteral("btnDelete"), false);
    grid::discardEdit(*vsfChecklist);
    m_timeEdit = {};
    m_tasks->setRows({});
}

void frmCheckLists::RemoveTaskRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The task is deleted from the database first; the row stays when that fails.
    const DbResult deleted = checklists::deleteTask(*m_db, itemIdAt(row));
    if (!deleted) {
        warn(tr("The task could not be deleted."), deleted);
        return;
    }
    grid::discardEdit(*vsfChecklist);
    m_timeEdit = {};
    // The next current row is worked out from the row count before the removal.
    const std::optional<int> next = checklists::currentAfterRemoval(row, m_tasks->rowCount());
    // The column is never less than ColDone, so a hidden id column, or no current cell at -1,
    // gives Done.
    const int column = std::max(static_cast<int>(ColDone), vsfChecklist->currentIndex().column());
    m_tasks->removeRow(row);
    // -1 clears the current cell when no row is left.
    setCurrentCell(next.value_or(-1), column);
}

void frmCheckLists::warn(const QString& what, const DbResult& result)
{
    platform::showDbError(this, result, tr("%1\n\n%2"), {what});
}

void frmCheckLists::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The grid takes the focus each time the window is shown.
    vsfChecklist->setFocus();
}

void frmCheckLists::closeEvent(QCloseEvent* event)
{
    // The cell being edited is saved; the window never refuses to close.
    grid::leaveEdit(*vsfChecklist);
    event->accept();
}

#include "moc_frmCheckLists.cpp"
