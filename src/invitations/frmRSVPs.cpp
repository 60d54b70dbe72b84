/*
 * Builds and runs the RSVP window. A party box and a category box choose which families fill the
 * invitee list. Choosing a family shows its names, whether it answered, an attendance grid with
 * meals, and the travel and room tabs from frmRSVPsTravel.cpp. Load must run first, because it
 * opens m_db, which every read and write uses, and LoadPartyRsvps returns without it. Each edit is
 * written to the database as it happens. m_people mirrors the grid rows, so unchanged cells can be
 * skipped and failed ones refilled. m_filling marks refills so that the grid's own item changes
 * are ignored.
 */
#include "invitations/frmRSVPs.h"

#include "invitations/InviteRows.h"
#include "invitations/PartyList.h"
#include "names/COrvFunctions.h"
#include "platform/CDBConnection.h"
#include "platform/ContentsLengthCombo.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/GridRefill.h"
#include "platform/ListNavigation.h"
#include "platform/MainWindowHost.h"
#include "platform/SaveOnLeave.h"
#include "platform/SortedInsert.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Columns of the attendance grid.
enum Column { GuestIdColumn = 1, NameColumn = 2, AttendingColumn = 3, MenuColumn = 4 };

// The item data of the category entries: "All" is known by it, not by its text.
constexpr int CategoryEntry = 0;
// findData(AllEntry) finds "All" wherever insertSorted placed it, in any translation. familyFilter
// also tests this value to decide between all families and one category.
constexpr int AllEntry = 1;

// Makes a named label drawn as a sunken panel. The family's names in lblInvitees are shown this
// way.
QLabel* boxedLabel(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* label = platform::named<QLabel>(parent, name, text);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

// Wiring comes after buildControls because every connect needs the widgets it creates. The tab
// bar's filter sends mouse presses through eventFilter, so a refused field can block a tab switch.
frmRSVPs::frmRSVPs(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmRSVPs"), tr("RSVPs"))
{
    buildControls();
    connect(cboParties, &QComboBox::currentIndexChanged, this, &frmRSVPs::partyChosen);
    connect(cboShowCtgry, &QComboBox::currentIndexChanged, this, &frmRSVPs::categoryChosen);
    connect(lstInvitees, &QListWidget::currentRowChanged, this, &frmRSVPs::familyChosen);
    connect(chkRSVP, &QCheckBox::clicked, this, &frmRSVPs::rsvpClicked);
    connect(vsfRSVPDetail, &QTableWidget::itemChanged, this, &frmRSVPs::attendanceEdited);
    tabRSVPInfo->tabBar()->installEventFilter(this);
    connectTravel();
    platform::installListNavigation(*this, *lstInvitees);
}

void frmRSVPs::buildControls()
{
    QLabel* lblHeader = platform::headerBand(this, tr("RSVPs for the:"));
    cboParties = platform::headerBandList(*lblHeader, QStringLiteral("cboParties"), platform::BandListPlace::AfterTitle,
                                          platform::BandListType::Window);
    // The main window collapses the banner in the main edition, so the family list takes its
    // place; the private-label edition shows a small banner there.
    const platform::ChildFrame frame = platform::childFrame(*this, lblHeader, platform::BannerPlace::InBody, 0);
    auto* body = new QGridLayout;

    auto* left = new QVBoxLayout;
    cboShowCtgry = platform::named<QComboBox>(this, QStringLiteral("cboShowCtgry"));
    // A long category leaves the list its width; the open list shows it whole.
    platform::sizeToContentsLength(*cboShowCtgry, 8);
    lstInvitees = platform::named<QListWidget>(this, QStringLiteral("lstInvitees"));
    lstInvitees->setToolTip(tr("Invitees (Alt + Up/Down)"));
    left->addWidget(platform::captionFor(cboShowCtgry, tr("Show by Category:")));
    left->addWidget(cboShowCtgry);
    left->addWidget(platform::captionFor(lstInvitees, tr("Invitees:")));
    left->addWidget(lstInvitees, 1);
    left->addWidget(frame.banner);
    body->addLayout(left, 0, 0, 2, 1);

    auto* middle = new QVBoxLayout;
    lblInvitees = boxedLabel(this, QStringLiteral("lblInvitees"));
    auto* lblFor = new QLabel(tr("RSVP Information for..."), this);
    chkRSVP = platform::named<QCheckBox>(this, QStringLiteral("chkRSVP"), tr("RSVP Received?"));
    vsfRSVPDetail = platform::named<QTableWidget>(this, QStringLiteral("vsfRSVPDetail"));
    grid::setup(*vsfRSVPDetail, {{QStringLiteral("GuestID"), grid::ReadOnly},
                                 {tr("Guest's name"), grid::ReadOnly},
                                 {tr("Attending?"), grid::Check},
                                 {tr("Menu Selection"), grid::Combo}});
    vsfRSVPDetail->setColumnHidden(GuestIdColumn, true);
    vsfRSVPDetail->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked
                                   | QAbstractItemView::EditKeyPressed);
    vsfRSVPDetail->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vsfRSVPDetail->horizontalHeader()->setStretchLastSection(true);
    vsfRSVPDetail->setSelectionMode(QAbstractItemView::SingleSelection);
    middle->addWidget(lblFor);
    middle->addWidget(lblInvitees);
    middle->addWidget(chkRSVP);
    middle->addWidget(vsfRSVPDetail, 1);
    body->addLayout(middle, 0, 1);

    auto* right = new QVBoxLayout;
    auto* fraRSVPTotals = platform::named<QGroupBox>(this, QStringLiteral("fraRSVPTotals"), tr("RSVP Summary"));
    auto* szrInviteeSummary =
        platform::named<QGroupBox>(this, QStringLiteral("szrInviteeSummary"), tr("Invitee Summary"));
    buildSummary(fraRSVPTotals, invitations::Invitations, invitations::Outstanding);
    buildSummary(szrInviteeSummary, invitations::Invitees, invitations::PersonsOutstanding);
    right->addWidget(fraRSVPTotals);
    right->addWidget(szrInviteeSummary);
    right->addStretch(1);
    body->addLayout(right, 0, 2);

    tabRSVPInfo = platform::named<QTabWidget>(this, QStringLiteral("tabRSVPInfo"));
    buildTravelTabs();
    body->addWidget(tabRSVPInfo, 1, 1, 1, 2);

    // The guests grid takes the room the counts beside it leave: its names, the answer and the
    // longest meal side by side.
    body->setColumnStretch(0, 1);
    body->setColumnStretch(1, 6);
    body->setColumnStretch(2, 0);
    body->setRowStretch(0, 3);
    body->setRowStretch(1, 2);
    frame.setBody(body);
}

void frmRSVPs::buildSummary(QWidget* panel, int first, int last)
{
    auto* layout = new QGridLayout(panel);
    // The first panel's heading goes in lblSummary[0] and the second's in lblSummary[1].
    // categoryChosen sets both headings to the chosen category.
    const int which = first == invitations::Invitations ? 0 : 1;
    lblSummary[which] = platform::named<QLabel>(panel, platform::indexed("lblSummary", which), tr("For:"));
    lblSummary[which]->setAlignment(Qt::AlignCenter);
    lblSummary[which]->setFrameShape(QFrame::Box);
    QFont bold = lblSummary[which]->font();
    bold.setBold(true);
    lblSummary[which]->setFont(bold);
    layout->addWidget(lblSummary[which], 0, 0, 1, 2);
    // Row 0 holds the bold heading across both columns. Each count index i from first to last gets
    // a caption and a right-aligned value on row i - first + 1, so the panel's first count sits on
    // row 1. lblValue is indexed by the count index itself, which is how ShowSummaryCounts matches
    // counts[i] to its label.
    for (int i = first; i <= last; ++i) {
        auto* caption = platform::named<QLabel>(panel, platform::indexed("lblRSVPTotals", i),
                                                invitations::attendanceCaptions()[static_cast<std::size_t>(i)]);
        lblValue[static_cast<std::size_t>(i)] =
            platform::named<QLabel>(panel, platform::indexed("lblValue", i), QStringLiteral("0"));
        lblValue[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(caption, i - first + 1, 0);
        layout->addWidget(lblValue[static_cast<std::size_t>(i)], i - first + 1, 1);
    }
}

void frmRSVPs::Load()
{
    const platform::WaitCursor wait;
    // The connection belongs to this window and lives as long as it does. Every method below
    // dereferences m_db, so they all depend on this having run.
    m_db = std::make_unique<CDBConnection>();

    // The party list is filled while the category box is still empty. Any partyChosen this causes
    // reaches LoadPartyRsvps, which returns at its category check, so no party is loaded twice.
    invitations::loadPartyList(*cboParties, *m_db, EventID());

    const DbRows<QString> categories = invitations::rsvpCategoryChoices(*m_db);
    if (!categories.result)
        throw DbOpenError(categories.result.message());
    {
        const QSignalBlocker block(cboShowCtgry);
        cboShowCtgry->clear();
        for (const QString& category : categories.rows)
            platform::addStoredName(*cboShowCtgry, category, CategoryEntry);
        platform::insertSorted(*cboShowCtgry, tr("All"), AllEntry);
        // Clearing the selection under the blocker makes the next line a real change from -1. That
        // change fires currentIndexChanged, and categoryChosen then loads the chosen party.
        // Without it, a box that already had "All" current would load nothing.
        cboShowCtgry->setCurrentIndex(-1);
    }
    cboShowCtgry->setCurrentIndex(cboShowCtgry->findData(AllEntry));
    fillTravelPickLists();
}

void frmRSVPs::partyChosen()
{
    // Nothing happens while no party is chosen or while the entry's id is 0.
    if (cboParties->currentIndex() < 0 || cboParties->currentData().toLongLong() == 0)
        return;
    if (platform::MainWindowHost* host = platform::mainWindow())
        host->setCurrentParty(cboParties->currentText());
    LoadPartyRsvps(cboParties->currentData().toLongLong());
}

void frmRSVPs::categoryChosen()
{
    // The party is reloaded under the new filter only if one is chosen. The headings change either
    // way.
    if (cboParties->currentIndex() >= 0 && cboParties->currentData().toLongLong() != 0)
        LoadPartyRsvps(cboParties->currentData().toLongLong());
    for (QLabel* heading : lblSummary)
        heading->setText(cboShowCtgry->currentText());
}

invitations::FamilyFilter frmRSVPs::familyFilter() const
{
    // With no category chosen (index -1) or "All" chosen, every family of the party is listed.
    // Otherwise the stored category name limits the list.
    if (cboShowCtgry->currentIndex() < 0 || cboShowCtgry->currentData().toInt() == AllEntry)
        return invitations::FamilyFilter::all();
    return invitations::FamilyFilter::ofCategory(platform::storedText(*cboShowCtgry));
}

void frmRSVPs::LoadPartyRsvps(qint64 partyId)
{
    const platform::WaitCursor wait;
    // Returns before any state changes when no category is chosen yet or Load has not opened the
    // connection. m_party then keeps its old value.
    if (cboShowCtgry->currentIndex() < 0 || !m_db)
        return;
    m_party = partyId;
    // Meals are read before the families. The attendance grid filled through setCurrentRow below
    // needs the party's meal list and whether meals are required.
    readMealChoices();

    // The counts come with the families: the party's rows read once.
    invitations::AttendanceCounts counts{};
    const DbRows<invitations::InviteeEntry> families = invitations::partyInvitees(*m_db, m_party, familyFilter(), &counts);
    if (!families.result)
        showFailure(tr("The invited families could not be read."), families.result);
    {
        const QSignalBlocker block(lstInvitees);
        lstInvitees->clear();
        // Each item gets its family before it joins the list: a change to an item in the list
        // has the view find the item's place.
        for (const invitations::InviteeEntry& family : families.rows) {
            auto* item = new QListWidgetItem(family.text);
            item->setData(Qt::UserRole, family.partyGroupId);
            lstInvitees->addItem(item);
        }
    }
    // The list was refilled under a blocker, so no currentRowChanged has fired yet. One of the two
    // branches below must show a family or clear the old one.
    const bool any = lstInvitees->count() > 0;
    lstInvitees->setEnabled(any);
    tabRSVPInfo->setCurrentIndex(0);
    if (any) {
        lstInvitees->setCurrentRow(0); // the list was emptied without a selection: this selects
        chkRSVP->setEnabled(true);
        tabRSVPInfo->setEnabled(true);
    } else {
        // An empty list changes no row, so familyChosen is called directly. With no current item
        // it sets m_partyGroupId to 0, clears the names and empties the grids and tabs.
        familyChosen();
        const QSignalBlocker block(chkRSVP);
        chkRSVP->setChecked(false);
        chkRSVP->setEnabled(false);
        tabRSVPInfo->setEnabled(false);
    }
    // The counts gathered with the families are trusted only when that read succeeded. After a
    // failure they are counted again on their own.
    if (families.result)
        ShowSummaryCounts(counts);
    else
        recount();
}

void frmRSVPs::readMealChoices()
{
    // The grid's menu cells offer these meals by menuId. On a failed read, whatever choices came
    // back are still used for the column.
    m_meals = invitations::mealChoices(*m_db, m_party);
    if (!m_meals.result)
        showFailure(tr("The meals of the party could not be read."), m_meals.result);
    std::vector<grid::Entry> entries;
    for (const invitations::MealChoice& meal : m_meals.choices)
        entries.push_back({meal.item, meal.menuId});
    grid::setColumnEntries(*vsfRSVPDetail, MenuColumn, std::move(entries));
}

void frmRSVPs::recount()
{
    invitations::AttendanceCounts counts{};
    // Zero counts are shown when the count fails, so the labels are never left holding the
    // previous party's numbers.
    if (const DbResult r = invitations::AttendanceSummary(m_party, counts, *m_db, familyFilter()); !r)
        showFailure(tr("The answers could not be counted."), r);
    ShowSummaryCounts(counts);
}

void frmRSVPs::ShowSummaryCounts(const invitations::AttendanceCounts& counts)
{
    QLocale locale;
    // Clearing OmitGroupSeparator makes the locale group thousands, so 1234 shows as "1,234" in
    // English.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Runs over every count the summary carries. Each one has a label from buildSummary at the
    // same index.
    for (std::size_t i = 0; i < counts.size(); ++i)
        lblValue[i]->setText(locale.toString(counts[i]));
}

void frmRSVPs::familyChosen()
{
    // The field being edited belongs to the family shown until now: it is saved first, whatever
    // moved the selection.
    platform::validateFocused(*this);
    const platform::WaitCursor wait;
    QListWidgetItem* item = lstInvitees->currentItem();
    // The family id comes from the item's UserRole data, set in LoadPartyRsvps. When no item is
    // current, 0 stands for no family, and rsvpClicked and the travel savers check for that.
    m_partyGroupId = item ? item->data(Qt::UserRole).toLongLong() : 0;
    lblInvitees->setText(item ? names::GetPartyGroupNames(m_partyGroupId, *m_db) : QString());
    fillAttendance();

    // Only a row that was read changes the box. When nothing is read, the box keeps its current
    // state.
    const DbRow<bool> received = invitations::rsvpReceived(*m_db, m_partyGroupId);
    if (!received.result)
        showFailure(tr("The family's answer could not be read."), received.result);
    if (received.row) {
        // Showing the stored answer stores nothing.
        const QSignalBlocker block(chkRSVP);
        chkRSVP->setChecked(*received.row);
    }
    // The travel boxes and rooms are refilled for the new family last, after validateFocused has
    // stored whatever the previous family's field held.
    fillTravel();
    loadRooms();
}

void frmRSVPs::fillAttendance()
{
    // Replaces m_people whole, so grid row i and m_people[i] stay in step. attendanceEdited relies
    // on this when it looks up a person by the edited row.
    DbRows<invitations::AttendanceRow> people = invitations::familyAttendance(*m_db, m_party, m_partyGroupId);
    if (!people.result)
        showFailure(tr("The family's guests could not be read."), people.result);
    m_people = std::move(people.rows);

    // The refill is handed m_filling, the flag attendanceEdited tests. The item changes made while
    // the rows are rebuilt are therefore not taken as edits.
    const grid::Refill refill(*vsfRSVPDetail, m_filling, static_cast<int>(m_people.size()));
    for (int row = 0; row < static_cast<int>(m_people.size()); ++row) {
        const invitations::AttendanceRow& person = m_people[static_cast<std::size_t>(row)];
        // The guest id cell is enabled only, so it can be neither selected nor edited. The name
        // cell can be selected but not edited.
        auto* id = new QTableWidgetItem(QString::number(person.guestId));
        id->setFlags(Qt::ItemIsEnabled);
        vsfRSVPDetail->setItem(row, GuestIdColumn, id);
        auto* name = new QTableWidgetItem(person.name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        vsfRSVPDetail->setItem(row, NameColumn, name);
        grid::setChecked(*vsfRSVPDetail, row, AttendingColumn, person.attending);
        // A guest with no meal gets an empty QVariant. attendanceEdited reads that back as
        // std::nullopt.
        grid::setCellValue(*vsfRSVPDetail, row, MenuColumn,
                           person.menuId ? QVariant(*person.menuId) : QVariant());
    }
    // The menu column shows only for parties that require meals, and it is hidden before the
    // widths are fitted, so fitAttendanceColumns skips it.
    vsfRSVPDetail->setColumnHidden(MenuColumn, !m_meals.required);
    fitAttendanceColumns();
    if (!m_people.empty())
        vsfRSVPDetail->setCurrentCell(0, AttendingColumn);
    // Making the cell current scrolls it into view; the grid still starts at its left edge, the
    // marker and the names showing.
    vsfRSVPDetail->horizontalScrollBar()->setValue(vsfRSVPDetail->horizontalScrollBar()->minimum());
}

void frmRSVPs::fitAttendanceColumns()
{
    // Each width is worked out before it is set: the last column stretches over the rest of the
    // grid, so its width read back is no longer what its cells need.
    for (int column = grid::MarkerColumn; column <= MenuColumn; ++column) {
        if (vsfRSVPDetail->isColumnHidden(column))
            continue;
        // Columns from NameColumn onward get 12 pixels beyond their fitted width. A name fitted at
        // 80 pixels becomes 92.
        int width = grid::fittedWidth(*vsfRSVPDetail, column);
        // Any meal may be picked in a cell: the menu column is as wide as the longest from the start.
        if (column == MenuColumn)
            width = std::max(width, menuColumnWidth());
        if (column >= NameColumn)
            width += 12;
        vsfRSVPDetail->setColumnWidth(column, width);
    }
}

int frmRSVPs::menuColumnWidth() const
{
    // Measures every meal of the party. With meals measuring 60 and 110 pixels, 110 is used.
    const QFontMetrics metrics = vsfRSVPDetail->fontMetrics();
    int widest = 0;
    for (const invitations::MealChoice& meal : m_meals.choices)
        widest = std::max(widest, metrics.horizontalAdvance(meal.item));
    // The cell is edited with a drop-down list: the longest meal whole beside the list's arrow.
    QStyleOptionComboBox editor;
    editor.initFrom(vsfRSVPDetail);
    const QSize box = vsfRSVPDetail->style()->sizeFromContents(QStyle::CT_ComboBox, &editor,
                                                               QSize(widest, metrics.height()), vsfRSVPDetail);
    // The combo style turns the text size into the full editor size, frame and arrow included. One
    // more pixel is added when grid lines are drawn.
    return box.width() + (vsfRSVPDetail->showGrid() ? 1 : 0);
}

void frmRSVPs::rsvpClicked(bool received)
{
    const platform::WaitCursor wait;
    // With no family selected there is nothing to store.
    if (m_partyGroupId == 0)
        return;
    if (const DbResult r = invitations::setRsvpReceived(*m_db, m_party, m_partyGroupId, received); !r) {
        showFailure(tr("The answer could not be stored."), r);
        // After a failed store, the box goes back to the stored answer, or unchecked if that
        // cannot be read either. The blocker keeps this reset from being handled as a click.
        const DbRow<bool> stored = invitations::rsvpReceived(*m_db, m_partyGroupId);
        const QSignalBlocker block(chkRSVP);
        chkRSVP->setChecked(stored.row.value_or(false));
    }
    // Clearing the answer took everybody's attendance with it.
    fillAttendance();
    recount();
}

void frmRSVPs::attendanceEdited(QTableWidgetItem* item)
{
    // Ignores changes made while the grid is filled, null items, and rows past m_people.
    if (m_filling || !item || item->row() >= static_cast<int>(m_people.size()))
        return;
    invitations::AttendanceRow& person = m_people[static_cast<std::size_t>(item->row())];
    if (item->column() == AttendingColumn) {
        // The stored value in m_people is compared first, so a change that leaves the check as it
        // was writes nothing.
        const bool attending = grid::isChecked(*vsfRSVPDetail, item->row(), AttendingColumn);
        if (attending == person.attending)
            return;
        const invitations::AttendanceChange change =
            invitations::setAttending(*m_db, m_party, m_partyGroupId, person.guestId, attending);
        if (!change.result) {
            showFailure(tr("The attendance of %1 could not be stored.").arg(person.name.simplified()), change.result);
            // After a failed store the grid is refilled from the database, so the check goes back
            // to what is stored.
            fillAttendance();
            return;
        }
        person.attending = attending;
        // When setAttending reports that this change recorded the family's answer, the RSVP box is
        // checked without firing rsvpClicked.
        if (change.answerRecorded) {
            const QSignalBlocker block(chkRSVP);
            chkRSVP->setChecked(true);
        }
        recount();
    } else if (item->column() == MenuColumn) {
        const QVariant value = grid::cellValue(*vsfRSVPDetail, item->row(), MenuColumn);
        // An empty cell means no meal (std::nullopt). Otherwise the cell holds a menuId, for
        // example 7.
        const std::optional<qint64> menuId = value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
        if (menuId == person.menuId)
            return;
        if (const DbResult r = invitations::setMeal(*m_db, m_party, person.guestId, menuId); !r) {
            showFailure(tr("The meal of %1 could not be stored.").arg(person.name.simplified()), r);
            fillAttendance();
            return;
        }
        // m_people is updated only after a successful store, so it always matches the database.
        person.menuId = menuId;
    }
}

void frmRSVPs::MenuSelections()
{
    // Needs a chosen party and an open connection. Before Load there is neither.
    if (cboParties->currentIndex() < 0 || !m_db)
        return;
    platform::editPartyMenu(this, cboParties->currentText(), cboParties->currentData().toLongLong(), *m_db);
    readMealChoices();
    // The family on screen shows or drops its meal column at once, as the editor left the party.
    vsfRSVPDetail->setColumnHidden(MenuColumn, !m_meals.required);
    fitAttendanceColumns();
}

void frmRSVPs::showFailure(const QString& what, const DbResult& result)
{
    // Puts the caller's sentence into the message template, ahead of the database's own error
    // text.
    platform::showDbError(this, result, tr("%1  %2"), {what});
}

bool frmRSVPs::eventFilter(QObject* watched, QEvent* event)
{
    // A tab switch saves the focused field first; a field that refuses keeps its tab.
    if (event->type() == QEvent::MouseButtonPress && watched == tabRSVPInfo->tabBar()
        && !platform::validateFocused(*this))
        return true;
    return QWidget::eventFilter(watched, event);
}

frmRSVPs::~frmRSVPs()
{
    // An editor still open would write its value while the grids go, after the connection has
    // gone with the members: a window destroyed without closing drops it.
    grid::discardEdit(*vsfRSVPDetail);
    grid::discardEdit(*vsfRooms);
}

void frmRSVPs::closeEvent(QCloseEvent* event)
{
    // The cell being edited is checked and written, or dropped after its message.
    platform::validateFocused(*this);
    // The result of validateFocused is not used, so the close is always accepted. leaveEdit then
    // settles any cell editor still open in either grid.
    grid::leaveEdit(*vsfRSVPDetail);
    grid::leaveEdit(*vsfRooms);
    event->accept();
}

#include "moc_frmRSVPs.cpp"
