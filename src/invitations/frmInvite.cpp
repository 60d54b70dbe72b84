/*
 * Shows one party and one guest category as a grid whose rows are the families of m_rows and whose
 * person cells hold a ticked or an empty box. A left click or the space bar toggles one person;
 * the counters and the cell change at once, and the family is saved right away through
 * SaveFamilyRow. A declined save is undone and a failed one reloads the stored state. Families
 * that changed keep their changed mark until the party's merged names are refreshed, which happens
 * when another view is loaded or the window closes. Load must run first: without a connection
 * ChangeView does nothing.
 */
#include "invitations/frmInvite.h"

#include "invitations/InviteGridModel.h"
#include "invitations/PartyList.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"
#include "platform/MainWindowHost.h"
#include "platform/SaveOnLeave.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>
#include <optional>

namespace {

using invitations::FamilyRow;
using invitations::FirstPersonColumn;
using invitations::LastNameColumn;

// The 16 × 15 box a person cell shows: white with a black border, with a green tick when invited.
QPixmap tickBox(bool ticked)
{
    QPixmap picture(16, 15);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 13, 12);
    // The hint is set only after the border is drawn, so the border stays sharp and only the tick
    // is smoothed.
    if (ticked) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{4.0, 7.5}, {6.5, 10.0}, {11.5, 4.0}};
        painter.drawPolyline(tick, 3);
    }
    return picture;
}

// Cells are never edited: a person cell changes by its click or the space bar only.

// What every item of a kind holds but its text and id. A copy of it shares its values until its
// own are set, much cheaper than setting flags, id, alignment and picture one by one.
// Every question of this window asks before invitations and their answers are lost.
bool askYesNo(QWidget* parent, const QString& question)
{
    return platform::confirmDelete(parent, question);
}

} // namespace

// The two icons are built in the initialiser list because buildControls hands them to the grid
// model and to the hidden picture labels.
frmInvite::frmInvite(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmInvite"), tr("Invite People to Events"))
    , m_invited(tickBox(true))
    , m_notInvited(tickBox(false))
{
    buildControls();
    // The combo boxes exist only after buildControls, so the connections follow it.
    connect(cboParty, &QComboBox::currentIndexChanged, this, &frmInvite::partyChosen);
    connect(cboShow, &QComboBox::currentIndexChanged, this, &frmInvite::categoryChosen);
    // Mouse presses reach the viewport and key presses the view itself, so both get the filter.
    vsfInvite->viewport()->installEventFilter(this);
    vsfInvite->installEventFilter(this);
}

void frmInvite::buildControls()
{
    QLabel* lblHeader = platform::headerBand(this, tr("Invite Family and Friends to the:"));
    cboParty = platform::headerBandList(*lblHeader, QStringLiteral("cboParty"), platform::BandListPlace::RightEnd,
                                        platform::BandListType::Window);
    const platform::ChildFrame frame = platform::childFrame(*this, lblHeader);
    auto* body = new QGridLayout;

    auto* second = new QHBoxLayout;
    auto* lblShow = platform::named<QLabel>(this, QStringLiteral("lblShow"), tr("Show Guest Category:"));
    cboShow = platform::named<QComboBox>(this, QStringLiteral("cboShow"));
    // As wide as the longest category, and at least a usual one: the row fits the work area at
    // a larger font.
    cboShow->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboShow->setMinimumContentsLength(16);
    lblShow->setBuddy(cboShow);
    second->addWidget(lblShow);
    second->addWidget(cboShow);
    second->addStretch(1);
    const std::array<QString, 2> captions = {tr("# Invitations:"), tr("# Invitees:")};
    for (int i = 0; i < 2; ++i) {
        second->addSpacing(24);
        second->addWidget(platform::named<QLabel>(this, platform::indexed("lblStats", i), captions[i]));
        lblStatValue[i] = platform::named<QLabel>(this, platform::indexed("lblStatValue", i), QStringLiteral("0"));
        // Wide enough for "00,000", so counts up to five digits do not make the row jump as they
        // change.
        lblStatValue[i]->setMinimumWidth(lblStatValue[i]->fontMetrics().horizontalAdvance(QStringLiteral("00,000")));
        second->addWidget(lblStatValue[i]);
    }
    body->addLayout(second, 0, 0);

    vsfInvite = platform::named<QTableView>(this, QStringLiteral("vsfInvite"));
    // Thousands of families: the grid reads them from m_rows, without an item per cell.
    m_grid = new invitations::InviteGridModel(m_rows, {m_invited, m_notInvited, m_noBox}, vsfInvite);
    vsfInvite->setModel(m_grid);
    grid::setup(*vsfInvite, {{invitations::columnHeader(LastNameColumn), grid::Editable},
                             {invitations::columnHeader(FirstPersonColumn), grid::Editable},
                             {invitations::columnHeader(FirstPersonColumn + 1), grid::Editable}});
    vsfInvite->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfInvite->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfInvite->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Matches the 16 × 15 pictures made by tickBox, so the boxes are drawn at their own size.
    vsfInvite->setIconSize(QSize(16, 15));
    vsfInvite->setWordWrap(false);
    vsfInvite->horizontalHeader()->setStretchLastSection(true);
    vsfInvite->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height of one text line plus 6 pixels, so rows do not resize to their contents.
    vsfInvite->verticalHeader()->setDefaultSectionSize(vsfInvite->fontMetrics().height() + 6);
    grid::showRowsWhole(*vsfInvite);
    body->addWidget(vsfInvite, 1, 0);
    body->setRowStretch(1, 1);

    // The two pictures a person cell shows, kept as the window's own hidden controls.
    QLabel* imgBtnDn = platform::named<QLabel>(this, QStringLiteral("imgBtnDn"));
    imgBtnDn->setPixmap(m_invited.pixmap(16, 15));
    imgBtnDn->hide();
    QLabel* imgBtnUp = platform::named<QLabel>(this, QStringLiteral("imgBtnUp"));
    imgBtnUp->setPixmap(m_notInvited.pixmap(16, 15));
    imgBtnUp->hide();
    frame.setBody(body);
}

void frmInvite::Load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();

    // At the first Load cboShow is still empty, so a change signal from the party list loads no
    // view.
    invitations::loadPartyList(*cboParty, *m_db, EventID());

    // Without a main window the categories of event type 1 are read.
    const qint64 eventType = platform::mainWindow() ? platform::mainWindow()->EventTypeID() : 1;
    const DbRows<QString> categories = invitations::categoryChoices(*m_db, eventType);
    if (!categories.result)
        throw DbOpenError(categories.result.message());
    {
        const QSignalBlocker block(cboShow);
        cboShow->clear();
        for (const QString& category : categories.rows)
            platform::addStoredName(*cboShow, category);
        cboShow->setCurrentIndex(-1);
    }
    // Set outside the blocker, the change from -1 to the last category fires categoryChosen and
    // loads exactly one view; with no categories count() - 1 is -1, nothing changes and no view is
    // loaded.
    cboShow->setCurrentIndex(cboShow->count() - 1);
}

void frmInvite::partyChosen()
{
    // The main window is told the party by its text, and only when one is chosen.
    if (cboParty->currentIndex() >= 0)
        if (platform::MainWindowHost* host = platform::mainWindow())
            host->setCurrentParty(cboParty->currentText());
    loadChosen();
}

void frmInvite::categoryChosen() { loadChosen(); }

void frmInvite::loadChosen()
{
    // The party's id comes from the item data; without a chosen party it is 0, and a view needs
    // both a party and a category.
    const qint64 partyId = cboParty->currentIndex() >= 0 ? cboParty->currentData().toLongLong() : 0;
    if (cboShow->currentIndex() >= 0 && partyId != 0)
        ChangeView(partyId, platform::storedText(*cboShow));
}

void frmInvite::ChangeView(qint64 partyId, const QString& category)
{
    if (!m_db)
        return;
    const platform::WaitCursor wait;
    // The party being left is refreshed before m_party is replaced, and only when the window is
    // shown and has rows.
    if (isVisible() && !m_rows.empty() && m_party != 0)
        refreshNamesOfShownParty();
    m_party = partyId;
    m_category = category;
    invitations::InviteView view = invitations::loadInviteRows(*m_db, m_party, m_category);
    // The message is shown without stopping: the rows the view returned are still put in the grid.
    if (!view.result)
        platform::showDbError(this, view.result, tr("The guests could not be read.  %1"), {}, platform::MsgIcon::None);
    m_rows = std::move(view.rows);
    m_counts = view.counts;
    fillGrid();
}

void frmInvite::refreshNamesOfShownParty()
{
    if (!m_db || m_party == 0)
        return;
    // RefreshMergeNames works on m_rows, and the changed marks say which families need it.
    if (const DbResult r = invitations::RefreshMergeNames(*m_db, m_party, m_rows); !r)
        platform::showDbError(this, r, tr("The names of the invited families could not be updated.  %1"),
                              {}, platform::MsgIcon::None);
    // Refreshed once: the party's names are current until a family changes again.
    for (FamilyRow& row : m_rows)
        row.changed = false;
}

void frmInvite::fillGrid()
{
    // Painting is off while the model resets and the columns are fitted, so the grid is drawn
    // once.
    vsfInvite->setUpdatesEnabled(false);
    m_grid->rowsReplaced();
    const int columns = m_grid->columnCount();
    // The lengths come from the rows, not read back from every cell; the marker shows on no row yet.
    grid::fitColumns(*vsfInvite, 0, columns - 1, [this](int row, int column) -> qsizetype {
        const FamilyRow& family = m_rows[static_cast<std::size_t>(row)];
        if (column == LastNameColumn)
            return family.lastName.size();
        const auto cell = static_cast<std::size_t>(column - FirstPersonColumn);
        return column >= FirstPersonColumn && cell < family.cells.size() ? family.cells[cell].name.size() : 0;
    });
    // Each fitted width gets 2 more pixels of room.
    for (int column = LastNameColumn; column < columns; ++column)
        vsfInvite->setColumnWidth(column, vsfInvite->columnWidth(column) + 2);
    vsfInvite->setUpdatesEnabled(true);
    showCounts();
}

void frmInvite::showCounts()
{
    const QLocale locale;
    lblStatValue[0]->setText(locale.toString(m_counts.invitations));
    lblStatValue[1]->setText(locale.toString(m_counts.invitees));
}

bool frmInvite::isPersonCell(int row, int column) const
{
    // Rows outside m_rows and the last-name column hold no person.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < FirstPersonColumn)
        return false;
    const auto& cells = m_rows[static_cast<std::size_t>(row)].cells;
    const auto cell = static_cast<std::size_t>(column - FirstPersonColumn);
    // For a family with two people, FirstPersonColumn + 2 gives cell 2, which is not below 2, so
    // no box; a name of only spaces also has no box.
    return cell < cells.size() && !cells[cell].name.trimmed().isEmpty();
}

void frmInvite::toggle(int row, int column)
{
    if (!isPersonCell(row, column))
        return;
    const platform::WaitCursor wait;
    FamilyRow& family = m_rows[static_cast<std::size_t>(row)];
    const auto cell = static_cast<std::size_t>(column - FirstPersonColumn);
    // The counts are kept so a declined save can put them back exactly.
    const invitations::InviteCounts before = m_counts;
    // The row and the counters change before saving, so the click shows at once.
    invitations::toggleCell(family, cell, m_counts);
    m_grid->personChanged(row, cell);
    showCounts();

    const invitations::SaveResult saved = invitations::SaveFamilyRow(
        *m_db, m_party, family, invitations::Withdrawal::Ask,
        [this](const QString& question) { return askYesNo(this, question); });
    switch (saved.outcome) {
    case invitations::SaveOutcome::Saved:
        break;
    // Only taking an invitation away asks, so a declined answer always means the person was
    // invited before.
    case invitations::SaveOutcome::Declined:
        // Nothing was written: the person stays invited, and the counters go back.
        family.cells[cell].invited = true;
        m_counts = before;
        m_grid->personChanged(row, cell);
        showCounts();
        break;
    case invitations::SaveOutcome::Failed:
        platform::msgBox(this,
                         tr("The invitations of the %1 family could not be saved.  %2")
                             .arg(family.lastName, saved.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // The row may be partly changed, so the grid is read again from the database.
        reloadKeepingMarks();
        break;
    }
}

void frmInvite::reloadKeepingMarks()
{
    // The grid shows what is stored again; families changed before keep their mark, so that the
    // party's names are still refreshed when it is left.
    std::vector<qint64> changed;
    // Rows are rebuilt by the reload, so the marks are carried over by group id instead of by
    // position.
    for (const FamilyRow& row : m_rows)
        if (row.changed)
            changed.push_back(row.groupId);
    invitations::InviteView view = invitations::loadInviteRows(*m_db, m_party, m_category);
    if (!view.result)
        platform::showDbError(this, view.result, tr("The guests could not be read.  %1"), {}, platform::MsgIcon::None);
    m_rows = std::move(view.rows);
    m_counts = view.counts;
    for (FamilyRow& row : m_rows)
        row.changed = std::find(changed.begin(), changed.end(), row.groupId) != changed.end();
    fillGrid();
}

void frmInvite::InviteAll()
{
    if (!m_db || m_party == 0)
        return;
    const platform::WaitCursor wait;
    const invitations::BulkResult done = invitations::InviteAll(*m_db, m_party, m_rows, m_counts);
    // On failure the grid is reloaded from what is stored instead of showing the changed rows.
    if (done.outcome == invitations::SaveOutcome::Failed) {
        platform::msgBox(this, tr("Nobody was invited.  %1").arg(done.result.message()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        reloadKeepingMarks();
        return;
    }
    fillGrid();
}

void frmInvite::UnInviteAll()
{
    if (!m_db || m_party == 0)
        return;
    // The hourglass from the user's Yes until the grid shows the result.
    std::optional<platform::WaitCursor> wait;
    const invitations::BulkResult done =
        invitations::UnInviteAll(*m_db, m_party, m_rows, m_counts, [this, &wait](const QString& question) {
            if (!askYesNo(this, question))
                return false;
            wait.emplace();
            return true;
        });
    // Declined leaves the grid as it was.
    if (done.outcome == invitations::SaveOutcome::Declined)
        return;
    if (done.outcome == invitations::SaveOutcome::Failed) {
        // The hourglass ends before the message box, so the user is not kept waiting on it.
        wait.reset();
        platform::msgBox(this, tr("Nobody was un-invited.  %1").arg(done.result.message()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        reloadKeepingMarks();
        return;
    }
    fillGrid();
}

bool frmInvite::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == vsfInvite->viewport()) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Other buttons and presses outside a person cell go on to the view as usual.
        if (press->button() != Qt::LeftButton)
            return false;
        const QModelIndex index = vsfInvite->indexAt(press->position().toPoint());
        if (!index.isValid() || !isPersonCell(index.row(), index.column()))
            return false;
        toggle(index.row(), index.column());
        // Returning true keeps the view from moving the selection or the current cell.
        return true; // the selection stays where it was
    }
    if (event->type() == QEvent::KeyPress && watched == vsfInvite
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // The space key is not consumed: the view still receives it after the toggle.
        toggle(vsfInvite->currentIndex().row(), vsfInvite->currentIndex().column());
        // Focus goes back to the grid, also after a question or message the save has shown.
        vsfInvite->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmInvite::closeEvent(QCloseEvent* event)
{
    // The focused control is validated before the names are refreshed and the connection closes.
    platform::validateFocused(*this);
    {
        const platform::WaitCursor wait;
        refreshNamesOfShownParty();
    }
    // Without a connection, later ChangeView and bulk calls return at once.
    m_db.reset();
    event->accept();
}

#include "moc_frmInvite.cpp"
