/*
 * Runs the table assignment window, made of a party choice, a left pane with the highlight choice,
 * totals and tables grid, and the unseated and seated trees. Load lists the event's parties and
 * opens the remembered one. LoadPartySeating first saves the party in memory, then reads the
 * chosen one into m_seating, and showSeating rebuilds the grid, trees, highlight list, free seat
 * counts and captions from it. Drops, grid edits, and adding or deleting tables change the model
 * through the seating functions, then apply what those return to the trees and grid before
 * recounting free seats and captions. m_filling marks grid writes made by the window so cellEdited
 * ignores them.
 */
#include "seating/frmTablesAssign.h"

#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/ContentsLengthCombo.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"
#include "platform/Length.h"
#include "platform/MainWindowHost.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "seating/SeatingTotals.h"
#include "seating/SeatingTree.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::named;
using seating::Tree;

namespace {

// TableIdColumn is hidden and holds each row's table id as text, the only link from a grid row to
// its table in the model.
enum Column { NameColumn = 1, SeatsColumn = 2, AvailableColumn = 3, TableIdColumn = 4 };
// Item data in the highlight box tells category entries from the final Highlight Off entry. A
// category's text may be anything, so the data, not the text, decides.
constexpr int HighlightCategoryEntry = 0;
constexpr int HighlightOffEntry = 1;
constexpr int MaxNameLength = 50;

// The grid's designed column width; never narrower than the caption.
int columnWidth(const QTableWidget& grid, int column)
{
    // The designed width is 675 twips for the seats column and 960 for the others. The caption's
    // width plus 16 pixels wins when it is wider.
    const Length designed = Length::twips(column == SeatsColumn ? 675 : 960);
    const QString caption = grid.horizontalHeaderItem(column) ? grid.horizontalHeaderItem(column)->text() : QString();
    return std::max(platform::designPixels(designed),
                    grid.horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 16);
}

// The two editable columns: a name of at most 50 characters, and a number of seats of at most two
// characters made of digits and a point, other keys dropped as they are typed.
class TableCellDelegate final : public QStyledItemDelegate {
public:
    TableCellDelegate(int column, QObject* parent) : QStyledItemDelegate(parent), m_column(column) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only a line edit is limited and returned; when the base delegate makes any other editor,
        // no editor is given.
        auto* edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!edit)
            return nullptr;
        if (m_column == NameColumn) {
            edit->setMaxLength(MaxNameLength);
        } else {
            edit->setMaxLength(2);
            // The pattern lets through texts such as "." or ".." while typing; the cell check and
            // seatCountFromText decide whether they hold a number.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,2}")), edit));
        }
        return edit;
    }

private:
    int m_column;
};

// Makes a read-only, unfocusable box that starts at "0" and takes the button colours, so it reads
// as not editable.
QLineEdit* summaryBox(QWidget* parent, const QString& name)
{
    auto* box = named<QLineEdit>(parent, name, QStringLiteral("0"));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
    box->setPalette(colours);
    return box;
}

QString applicationTitle() { return QCoreApplication::applicationName(); }

} // namespace

frmTablesAssign::frmTablesAssign(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmTablesAssign"), tr("Table Assignments"))
{
    buildControls();
}

void frmTablesAssign::buildControls()
{
    auto* band = new QWidget(this);
    QLabel* lblHeader = platform::headerBand(band, tr("Table Assignments for:"));
    band->setAutoFillBackground(true);
    band->setPalette(lblHeader->palette());
    cboParties = named<platform::ContentsLengthCombo>(band, QStringLiteral("cboParties"));
    platform::sizeToContentsLength(*cboParties, 24);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 6, 0);
    bandLayout->addWidget(lblHeader);
    bandLayout->addWidget(cboParties);
    bandLayout->addStretch(1);
    const platform::ChildFrame frame = platform::childFrame(*this, band);
    auto* body = new QGridLayout;
    // Kept so fitPanes can reset the three columns' stretch factors.
    m_panes = body;

    auto* left = new QVBoxLayout;
    m_tablesPane = left;
    auto* highlightRow = new QHBoxLayout;
    QLabel* lblHighlight = named<QLabel>(this, QStringLiteral("lblHighlight"), tr("Highlight:"));
    cboHighlight = named<QComboBox>(this, QStringLiteral("cboHighlight"));
    cboHighlight->setEditable(false);
    lblHighlight->setBuddy(cboHighlight);
    highlightRow->addWidget(lblHighlight);
    highlightRow->addWidget(cboHighlight, 1);
    left->addLayout(highlightRow);

    auto* guestsRow = new QHBoxLayout;
    QLabel* lblNumGuests = named<QLabel>(this, QStringLiteral("lblNumGuests"), tr("Total Number of Guests:"));
    txtNumGuests = summaryBox(this, QStringLiteral("txtNumGuests"));
    guestsRow->addWidget(lblNumGuests);
    guestsRow->addWidget(txtNumGuests, 1);
    left->addLayout(guestsRow);

    QWidget* vseTableSummary = named<QWidget>(this, QStringLiteral("vseTableSummary"));
    auto* summary = new QGridLayout(vseTableSummary);
    summary->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 3> captions = {tr("# of Tables:"), tr("# of Seats:"), tr("# Available Seats:")};
    txtNumTables = summaryBox(vseTableSummary, QStringLiteral("txtNumTables"));
    txtNumSeats = summaryBox(vseTableSummary, QStringLiteral("txtNumSeats"));
    txtNumAvailableSeats = summaryBox(vseTableSummary, QStringLiteral("txtNumAvailableSeats"));
    const std::array<QLineEdit*, 3> boxes = {txtNumTables, txtNumSeats, txtNumAvailableSeats};
    for (int i = 0; i < 3; ++i) {
        lblTableSummary[i] = named<QLabel>(vseTableSummary, platform::indexed("lblTableSummary", i), captions[i]);
        summary->addWidget(lblTableSummary[i], 0, i);
        summary->addWidget(boxes[i], 1, i);
    }

    vsfTables = named<QTableWidget>(vseTableSummary, QStringLiteral("vsfTables"));
    grid::setup(*vsfTables, {{tr("Table Name"), grid::Editable},
                             {tr("# Seats"), grid::Editable},
                             {tr("# Seats Available"), grid::ReadOnly},
                             {QStringLiteral("TableID"), grid::ReadOnly}});
    vsfTables->setColumnHidden(TableIdColumn, true);
    vsfTables->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = NameColumn; column <= AvailableColumn; ++column)
        vsfTables->setColumnWidth(column, columnWidth(*vsfTables, column));
    // The name takes the room the panel has beyond the numbers.
    grid::stretchKeepingHeading(*vsfTables, NameColumn);
    vsfTables->setItemDelegateForColumn(NameColumn, new TableCellDelegate(NameColumn, vsfTables));
    vsfTables->setItemDelegateForColumn(SeatsColumn, new TableCellDelegate(SeatsColumn, vsfTables));
    summary->addWidget(vsfTables, 2, 0, 1, 3);
    summary->setRowStretch(2, 1);
    left->addWidget(vseTableSummary, 1);

    // Index 0 is the unseated tree and 1 the seated one, matching the values of seating::Tree,
    // which tree() relies on.
    tvwGuests[0] = new SeatingTree(Tree::Unseated, this);
    tvwGuests[1] = new SeatingTree(Tree::Seated, this);
    for (SeatingTree* tree : tvwGuests)
        grid::showRowsWhole(*tree);
    for (int i = 0; i < 2; ++i) {
        SeatingTree* view = tvwGuests[static_cast<size_t>(i)];
        view->setObjectName(platform::indexed("tvwGuests", i));
        // A drag may start only while a party is loaded and startsDrag allows the key in this
        // tree.
        view->canDrag = [this, view](const QString& key) {
            return hasSeating() && seating::startsDrag(view->which(), key, tables());
        };
        // Each tree reports drops with itself as the target, so one handler serves moves in both
        // directions.
        view->dropped = [this, view](Tree source, const QString& dragged, const QString& onto) {
            dropNode(source, dragged, view->which(), onto);
        };
    }

    body->addLayout(left, 0, 0);
    body->addWidget(tvwGuests[0], 0, 1);
    body->addWidget(tvwGuests[1], 0, 2);
    // Until the window is shown and its panes are measured (fitPanes).
    body->setColumnStretch(0, 4);
    body->setColumnStretch(1, 3);
    body->setColumnStretch(2, 3);
    body->setRowStretch(0, 1);
    frame.setBody(body);

    connect(cboParties, &QComboBox::activated, this, &frmTablesAssign::partyChosen);
    connect(cboHighlight, &QComboBox::currentIndexChanged, this, &frmTablesAssign::highlightChosen);
    // Only the seated tree's clicks select a grid row, since only it holds tables and seats.
    connect(tvwGuests[1], &QAbstractItemView::clicked, this, &frmTablesAssign::nodeClicked);
    connect(vsfTables, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { currentRowChanged(row); });
    connect(vsfTables, &QTableWidget::cellChanged, this, &frmTablesAssign::cellEdited);
    grid::setCellCheck(*vsfTables, [this](int, int column, const QString& text) {
        // The name is checked trimmed, so a name of only blanks is refused as blank.
        if (column == NameColumn && text.trimmed().isEmpty()) {
            platform::msgBox(this, tr("A table name can not be blank!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            return grid::Verdict::KeepTyped;
        }
        // A text that holds no number ("." or "..") is refused like a blank one.
        if (column == SeatsColumn && !seating::seatCountFromText(text)) {
            platform::msgBox(this, tr("The number of seats can not be blank!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            return grid::Verdict::KeepTyped;
        }
        return grid::Verdict::Accept;
    });
}

// The three panes share the width in the measure each wants: the tables grid its columns, each
// tree its widest node. A tree with little in it (every guest seated) so leaves its room to the
// other, and long names show whole where the window has the room.
bool frmTablesAssign::fitPanes()
{
    // The grid's wanted width is its row header, its frame on both sides, a vertical scroll bar,
    // and the three shown columns' designed widths.
    int grid = vsfTables->verticalHeader()->sizeHint().width() + 2 * vsfTables->frameWidth()
               + vsfTables->verticalScrollBar()->sizeHint().width();
    for (int column = NameColumn; column <= AvailableColumn; ++column)
        grid += columnWidth(*vsfTables, column);
    // The wanted widths become stretch factors, so the panes share the width in proportion. For
    // example, 400, 200 and 200 give the left pane half. The left pane's share never falls below
    // its layout's minimum width.
    const std::array<int, 3> wanted = {std::max(grid, m_tablesPane->minimumSize().width()),
                                       tvwGuests[0]->sizeHint().width(), tvwGuests[1]->sizeHint().width()};
    bool changed = false;
    for (int column = 0; column < 3; ++column) {
        if (m_panes->columnStretch(column) != wanted[static_cast<size_t>(column)]) {
            m_panes->setColumnStretch(column, wanted[static_cast<size_t>(column)]);
            changed = true;
        }
    }
    // Reports whether any factor changed, so event() activates the layout again only then.
    return changed;
}

bool frmTablesAssign::event(QEvent* event)
{
    const bool handled = platform::EventWindow::event(event);
    // A tree whose widest node changed asked for a new layout, which was made with the old shares:
    // when the shares change it is made again at once, before anything is painted.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && fitPanes() && layout())
        layout()->activate();
    return handled;
}

// The enum's value indexes the pair: 0 unseated, 1 seated.
SeatingTree* frmTablesAssign::tree(Tree which) const { return tvwGuests[static_cast<size_t>(which)]; }

void frmTablesAssign::Load()
{
    platform::WaitCursor wait;
    m_seating.reset();
    // This connection is kept in m_db so LoadPartySeating can read the first party with it.
    m_db = std::make_unique<CDBConnection>();
    vsfTables->setRowCount(0);
    const auto parties = seating::listParties(*m_db, EventID());
    // A failed listing is reported but does not stop the window; the choice box is still filled
    // from the rows returned.
    if (!parties.result)
        platform::showDbError(this, parties.result, tr("The parties of this wedding could not be read.\n\n%1"),
                              {}, platform::MsgIcon::None);
    // A negative result means no remembered party, and then no party is opened.
    const int remembered = platform::fillPartyChoices(*cboParties, parties.rows);
    {
        // The index is set with signals blocked, and the party is opened by the direct call below
        // instead.
        const QSignalBlocker block(cboParties);
        cboParties->setCurrentIndex(remembered);
    }
    if (remembered >= 0)
        partyChosen(remembered);
}

void frmTablesAssign::partyChosen(int index)
{
    // A negative index does nothing. An entry whose data is 0 updates the main window's party name
    // but loads no seating.
    if (index < 0)
        return;
    const qint64 partyId = cboParties->itemData(index).toLongLong();
    if (platform::MainWindowHost* host = platform::mainWindow())
        host->setCurrentParty(cboParties->itemText(index));
    if (partyId != 0)
        LoadPartySeating(partyId);
}

bool frmTablesAssign::saveLoadedParty()
{
    // Having no party loaded counts as saved. Otherwise a failed Unload is shown and gives false,
    // which keeps the party loaded.
    if (!m_seating)
        return true;
    grid::leaveEdit(*vsfTables);
    const DbResult saved = m_seating->Unload();
    if (!saved) {
        platform::showDbError(this, saved);
        return false;
    }
    return true;
}

bool frmTablesAssign::LoadPartySeating(qint64 partyId)
{
    platform::WaitCursor wait;
    if (!saveLoadedParty()) {
        // The party in memory stays shown and chosen, so that its changes can be saved later.
        const qint64 kept = m_seating->partyId();
        const int index = cboParties->findData(kept);
        const QSignalBlocker block(cboParties);
        cboParties->setCurrentIndex(index);
        if (platform::MainWindowHost* host = platform::mainWindow(); host && index >= 0)
            host->setCurrentParty(cboParties->itemText(index));
        return false;
    }
    // This point is reached only after the party in memory was saved or when none was loaded.
    m_seating.reset();
    // The connection that listed the parties reads the first party: opening another would read
    // the schema again.
    std::unique_ptr<CDBConnection> connection = std::move(m_db);
    // Only a DbOpenError is caught. m_seating then stays empty and an empty seating is shown.
    try {
        if (!connection)
            connection = std::make_unique<CDBConnection>();
        m_seating = std::make_unique<seating::PartySeating>(std::move(connection));
    } catch (const DbOpenError& error) {
        platform::msgBox(this, tr("The seating of this party could not be read.\n\n%1").arg(error.message()));
    }
    if (m_seating) {
        // A failed Load is reported, but the seating object is kept and showSeating still runs
        // with it.
        const DbResult loaded = m_seating->Load(partyId);
        if (!loaded)
            platform::showDbError(this, loaded);
    }
    showSeating();
    // Tells whether a party is now loaded.
    return hasSeating();
}

void frmTablesAssign::showSeating()
{
    // txtNumGuests is set first because UpdateTreeCaptions reads the attending count back from its
    // text.
    txtNumGuests->setText(QString::number(hasSeating() ? guests().Count() : 0));
    fillGrid();
    buildTrees();
    fillHighlightBox();
    // This order is needed: the grid rows must exist before their free seat cells are filled, and
    // the trees before the captions count the unseated guests.
    RecountSeatsAvailable();
    UpdateTreeCaptions();
    // Selects the first table's name cell; the seated tree follows only when the grid has focus.
    if (vsfTables->rowCount() > 0)
        vsfTables->setCurrentCell(0, NameColumn);
    ShowTableTotals();
}

void frmTablesAssign::fillGrid()
{
    // While m_filling is set, cellEdited treats these writes as the window's own and ignores them.
    m_filling = true;
    vsfTables->setRowCount(0);
    if (hasSeating()) {
        vsfTables->setRowCount(tables().Count());
        int row = 0;
        for (const seating::CTable& table : tables()) {
            vsfTables->setItem(row, NameColumn, new QTableWidgetItem(table.TableName));
            vsfTables->setItem(row, SeatsColumn, new QTableWidgetItem(QString::number(table.NumSeats)));
            // The free seat cell is left empty for RecountSeatsAvailable to fill.
            vsfTables->setItem(row, AvailableColumn, new QTableWidgetItem);
            vsfTables->setItem(row, TableIdColumn, new QTableWidgetItem(QString::number(table.TableID)));
            ++row;
        }
    }
    m_filling = false;
}

void frmTablesAssign::appendTableRow(const seating::CTable& table)
{
    // Builds the same row layout as fillGrid, for one table added at the end.
    m_filling = true;
    const int row = vsfTables->rowCount();
    vsfTables->insertRow(row);
    vsfTables->setItem(row, NameColumn, new QTableWidgetItem(table.TableName));
    vsfTables->setItem(row, SeatsColumn, new QTableWidgetItem(QString::number(table.NumSeats)));
    vsfTables->setItem(row, AvailableColumn, new QTableWidgetItem);
    vsfTables->setItem(row, TableIdColumn, new QTableWidgetItem(QString::number(table.TableID)));
    m_filling = false;
}

void frmTablesAssign::addTableNodes(const seating::CTable& table)
{
    SeatingTree& seated = *tvwGuests[1];
    const QString tableKey = seating::tableKey(table.TableID);
    // A table already in the tree is left as it is, seats included.
    if (!seated.addNode(seating::RootKey, tableKey, table.TableName, SeatingTree::Picture::Table))
        return;
    // Each seat's node under the seat's own key, as the table holds it.
    for (int position = 1; position <= table.Seats.Count(); ++position) {
        const seating::Seat& seat = *table.Seats.Item(position);
        const seating::CGuest* guest = seat.GuestID ? guests().byId(seat.GuestID) : nullptr;
        seated.addNode(tableKey, table.Seats.keyAt(position), seating::seatText(seat.SeatID, guest ? guest->GuestName : QString()),
                       SeatingTree::Picture::Seat);
    }
}

void frmTablesAssign::buildTrees()
{
    SeatingTree& unseated = *tvwGuests[0];
    SeatingTree& seated = *tvwGuests[1];
    unseated.reset(tr("UnSeated Guests"));
    seated.reset(tr("Seated Guests"));
    if (hasSeating()) {
        // One slot is reserved per table and one per seat; 10 tables of 8 seats reserve 90.
        int seats = 0;
        for (const seating::CTable& table : tables())
            seats += 1 + table.Seats.Count();
        seated.reserve(seats);
        for (const seating::CTable& table : tables())
            addTableNodes(table);
        // Families named after their first waiting member, in the one order of names, as they
        // stay when guests move back.
        for (const seating::CGuest& guest : guests()) {
            if (guest.seated())
                continue;
            const QString familyKey = seating::familyKey(guest.GroupID);
            // addNode refuses a taken key, so a family node is made by its first unseated member,
            // whose group name and name it keeps. Later members are only added under it.
            unseated.addNode(seating::RootKey, familyKey, guest.GroupName, SeatingTree::Picture::Family, guest.Name);
            unseated.addNode(familyKey, seating::guestKey(guest.GuestID), guest.GuestName, SeatingTree::Picture::Guest);
        }
        // Sorting before showRoot sends no layout signals, since the model has no rows yet.
        unseated.sortFamilies();
    }
    unseated.showRoot();
    seated.showRoot();
}

void frmTablesAssign::fillHighlightBox()
{
    {
        // The box is refilled with signals blocked; highlightChosen then runs once for the
        // selected entry, Highlight Off.
        const QSignalBlocker block(cboHighlight);
        cboHighlight->clear();
        if (hasSeating())
            for (const QString& category : seating::highlightCategories(guests()))
                cboHighlight->addItem(category, HighlightCategoryEntry);
        cboHighlight->addItem(tr("Highlight Off"), HighlightOffEntry);
        cboHighlight->setCurrentIndex(cboHighlight->count() - 1);
    }
    highlightChosen();
}

void frmTablesAssign::highlightChosen()
{
    // Only an entry carrying HighlightCategoryEntry highlights, by its exact text; Highlight Off
    // or no entry just clears.
    if (cboHighlight->currentData().toInt() == HighlightCategoryEntry && cboHighlight->currentIndex() >= 0)
        HighlightCategory(cboHighlight->currentText(), false);
    else
        HighlightCategory(QString(), true);
}

void frmTablesAssign::HighlightCategory(const QString& category, bool clearOnly)
{
    // Both trees are cleared every time, so a new category never adds to the marks of the previous
    // one.
    tvwGuests[0]->clearBold();
    tvwGuests[1]->clearBold();
    if (clearOnly || !hasSeating())
        return;
    for (const QString& key : seating::highlightKeys(guests(), category)) {
        // Guest and family keys live in the unseated tree, table and seat keys in the seated one.
        SeatingTree* view = seating::isGuestKey(key) || seating::isFamilyKey(key) ? tvwGuests[0] : tvwGuests[1];
        view->setBold(key, true);
    }
}

qint32 frmTablesAssign::tableIdAt(int row) const
{
    const QTableWidgetItem* item = vsfTables->item(row, TableIdColumn);
    // A row without an id item gives 0, which names no table.
    return item ? item->text().toInt() : 0;
}

int frmTablesAssign::rowOfTable(qint32 tableId) const
{
    for (int row = 0; row < vsfTables->rowCount(); ++row)
        if (tableIdAt(row) == tableId)
            return row;
    return -1;
}

void frmTablesAssign::RecountSeatsAvailable()
{
    // m_filling keeps these cell writes from reaching cellEdited. A row whose table is not found
    // shows 0.
    m_filling = true;
    for (int row = 0; row < vsfTables->rowCount(); ++row) {
        const seating::CTable* table = hasSeating() ? tables().byId(tableIdAt(row)) : nullptr;
        if (QTableWidgetItem* item = vsfTables->item(row, AvailableColumn))
            item->setText(QString::number(table ? seating::seatsAvailable(*table) : 0));
    }
    m_filling = false;
    ShowTableTotals();
}

void frmTablesAssign::ShowTableTotals()
{
    // Summed from the tables themselves, so a cell's text can never count for more than its table has.
    const seating::TableTotals totals = hasSeating() ? seating::tableTotals(tables()) : seating::TableTotals{};
    txtNumTables->setText(QString::number(totals.tables));
    txtNumSeats->setText(QString::number(totals.seats));
    txtNumAvailableSeats->setText(QString::number(totals.availableSeats));
}

void frmTablesAssign::UpdateTreeCaptions()
{
    // The seated count is derived: the attending guests less those waiting in the unseated tree.
    seating::GuestCounts counts;
    // The attending count is the number txtNumGuests shows, set when the party was shown.
    counts.attending = txtNumGuests->text().toInt();
    const SeatingTree& unseated = *tvwGuests[0];
    const QModelIndex root = unseated.root();
    // Unseated guests are counted as the nodes under each family in the unseated tree. For
    // example, families of 3 and 2 with 40 attending give captions of 5 unseated and 35 seated.
    for (int i = 0, families = unseated.childCount(root); i < families; ++i)
        counts.unseated += unseated.childCount(unseated.model()->index(i, 0, root));
    tvwGuests[0]->setText(seating::RootKey, seating::unseatedCaption(counts));
    tvwGuests[1]->setText(seating::RootKey, seating::seatedCaption(counts));
}

void frmTablesAssign::currentRowChanged(int row)
{
    // While the grid does not have focus, the tree is left alone, so a row selected from
    // nodeClicked does not select back into the tree.
    if (row < 0 || !vsfTables->hasFocus())
        return;
    if (const QModelIndex node = tvwGuests[1]->node(seating::tableKey(tableIdAt(row))); node.isValid())
        tvwGuests[1]->setCurrentIndex(node);
}

void frmTablesAssign::nodeClicked(const QModelIndex& index)
{
    const QString key = SeatingTree::keyOf(index);
    if (!seating::isTableKey(key) && !seating::isSeatKey(key))
        return;
    // A seat's key leads to its table's row through tableIdOf; a table missing from the grid
    // selects nothing.
    const int row = rowOfTable(seating::tableIdOf(key));
    if (row >= 0)
        vsfTables->setCurrentCell(row, NameColumn);
}

void frmTablesAssign::dropNode(Tree source, const QString& dragged, Tree target, const QString& onto)
{
    if (!hasSeating())
        return;
    platform::WaitCursor wait;
    // drop decides the outcome from the model alone; this method only shows it.
    const seating::DropResult result = seating::drop(guests(), tables(), {source, dragged, target, onto});
    switch (result.outcome) {
    case seating::DropOutcome::Nothing:
        // Even an outcome of Nothing may ask to clear the highlight left on the target tree.
        if (result.clearDropHighlight)
            tree(target)->setDropHighlight({});
        return;
    case seating::DropOutcome::Reselect:
        // The dragged node is found by key in its own tree and made current again.
        if (const QModelIndex node = tree(source)->node(dragged); node.isValid())
            tree(source)->setCurrentIndex(node);
        return;
    case seating::DropOutcome::Refused:
        switch (result.refusal) {
        case seating::Refusal::NotHere:
            platform::msgBox(this, tr("You can not seat a guest here!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::None, applicationTitle());
            break;
        case seating::Refusal::SeatTaken:
            platform::msgBox(this, tr("This seat is already taken!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                             applicationTitle());
            break;
        case seating::Refusal::NoSeats:
            platform::msgBox(this, tr("No seats are available at this table!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            break;
        case seating::Refusal::None:
            break;
        }
        return;
    case seating::DropOutcome::Changed:
        break;
    }
    // Tree changes are applied before the refreshes, which count the unseated tree's nodes for the
    // captions.
    applyUpdate(result.update);
    if (result.clearDropHighlight)
        tvwGuests[1]->setDropHighlight({});
    refreshAfterDrop();
}

void frmTablesAssign::applyUpdate(const seating::TreeUpdate& update)
{
    SeatingTree& unseated = *tvwGuests[0];
    // Seat texts are set first, in the order given.
    for (const auto& [key, text] : update.seatTexts)
        tvwGuests[1]->setText(key, text);
    for (qint64 guestId : update.seated) {
        const QModelIndex node = unseated.node(seating::guestKey(guestId));
        // The family is read before the guest's node goes. A family left with no guests is removed
        // too; for example, seating the last of a family removes the family node.
        const QString family = SeatingTree::keyOf(node.parent());
        unseated.removeNode(SeatingTree::keyOf(node));
        // A guest with no node gives an empty family key, and nothing is removed for it.
        if (!family.isEmpty() && family != seating::RootKey && unseated.childCount(unseated.node(family)) == 0)
            unseated.removeNode(family);
    }
    showUnseated(update.unseated);
}

void frmTablesAssign::showUnseated(const std::vector<qint64>& guestIds)
{
    SeatingTree& unseated = *tvwGuests[0];
    QString last;
    for (qint64 guestId : guestIds) {
        const seating::CGuest* guest = guests().byId(guestId);
        // Guests not found in the model are skipped.
        if (!guest)
            continue;
        const QString familyKey = seating::familyKey(guest->GroupID);
        // The family node is made only when missing, taking its name from the guest that makes it.
        unseated.addNode(seating::RootKey, familyKey, guest->GroupName, SeatingTree::Picture::Family, guest->Name);
        // last records the last guest actually added; when none was added, nothing is sorted or
        // scrolled.
        if (const QString key = seating::guestKey(guestId);
            unseated.addNode(familyKey, key, guest->GuestName, SeatingTree::Picture::Guest))
            last = key;
    }
    if (last.isEmpty())
        return;
    // New families are appended last, so the root's children are sorted again. Then the last added
    // guest's family is opened and scrolled into view.
    unseated.sortFamilies();
    const QModelIndex node = unseated.node(last);
    unseated.expand(node.parent());
    unseated.scrollTo(node);
}

void frmTablesAssign::refreshAfterDrop()
{
    RecountSeatsAvailable();
    UpdateTreeCaptions();
    // The highlight runs again so bold marks follow guests to their new nodes.
    highlightChosen();
}

void frmTablesAssign::AddTable()
{
    if (!hasSeating())
        return;
    grid::leaveEdit(*vsfTables);
    // addTable gives null when all 99 table numbers are taken, and nothing changes then.
    const seating::CTable* table = seating::addTable(tables());
    if (!table)
        return;
    addTableNodes(*table);
    SeatingTree& seated = *tvwGuests[1];
    if (const QModelIndex node = seated.node(seating::tableKey(table->TableID)); node.isValid()) {
        seated.expand(node);
        const int seats = seated.childCount(node);
        // Scrolls to the new table's last seat node, or to the table itself when it has no seats.
        seated.scrollTo(seats > 0 ? seated.model()->index(seats - 1, 0, node) : node);
    }
    appendTableRow(*table);
    vsfTables->setCurrentCell(vsfTables->rowCount() - 1, NameColumn);
    RecountSeatsAvailable();
}

void frmTablesAssign::DeleteTable()
{
    if (!hasSeating() || vsfTables->rowCount() == 0 || vsfTables->currentRow() < 0)
        return;
    // The edit in progress is discarded, not applied, since its table is about to go.
    grid::discardEdit(*vsfTables);
    const qint32 tableId = tableIdAt(vsfTables->currentRow());
    // The guests unseated from seat 1 upward are shown in the unseated tree before the table's
    // grid row and node are removed.
    const std::vector<qint64> unseated = seating::removeTable(guests(), tables(), tableId);
    showUnseated(unseated);
    // The grid's current row is still the deleted table's row here.
    RemoveTableRow(*vsfTables);
    tvwGuests[1]->removeNode(seating::tableKey(tableId));
    RecountSeatsAvailable();
    UpdateTreeCaptions();
}

void frmTablesAssign::RemoveTableRow(QTableWidget& grid)
{
    const int current = grid.currentRow();
    const int count = grid.rowCount();
    int next = -1;
    // Picks the row to select after the removal, by row numbers after it. Removing the first row
    // selects the new first row, removing the last selects the new last, and any other selects the
    // row above. Deleting row 3 of 6 selects row 2. Removing the only row leaves nothing selected.
    if (count > 1) {
        if (current == 0)
            next = 0;
        else if (current == count - 1)
            next = count - 2;
        else
            next = current - 1;
    }
    grid.removeRow(current);
    if (next >= 0)
        grid.setCurrentCell(next, NameColumn);
    else
        grid.setCurrentCell(-1, -1);
}

void frmTablesAssign::cellEdited(int row, int column)
{
    // Writes the window makes itself, and any edit while no party is loaded, are ignored.
    if (m_filling || !hasSeating())
        return;
    const qint32 tableId = tableIdAt(row);
    seating::CTable* table = tables().byId(tableId);
    QTableWidgetItem* item = vsfTables->item(row, column);
    if (!table || !item)
        return;
    if (column == NameColumn) {
        // A blank name that got past the cell check leaves the table's name as it was.
        const QString name = item->text().trimmed().isEmpty() ? table->TableName : item->text().trimmed();
        table->TableName = name;
        tvwGuests[1]->setText(seating::tableKey(tableId), name);
        // The trimmed name is written back to the cell; m_filling keeps that write from coming
        // back here.
        m_filling = true;
        item->setText(name);
        m_filling = false;
    } else if (column == SeatsColumn) {
        const std::optional<int> count = seating::seatCountFromText(item->text());
        // A text without a number leaves the table's seats unchanged.
        if (count) {
            // Lowering the count unseats the guests of the removed seats and removes their nodes,
            // highest first; going from 8 to 6 removes seat 8, then 7. Raising the count appends
            // free seat nodes, lowest first.
            const seating::SeatCountChange change = seating::setSeatCount(guests(), tables(), tableId, *count);
            showUnseated(change.unseated);
            for (const QString& key : change.removedSeats)
                tvwGuests[1]->removeNode(key);
            for (qint32 seat : change.addedSeats)
                tvwGuests[1]->addNode(seating::tableKey(tableId), seating::seatKey(tableId, seat), seating::seatText(seat),
                                      SeatingTree::Picture::Seat);
        }
        // The cell shows the whole number of seats the table got.
        m_filling = true;
        // The cell is rewritten from NumSeats, so a typed "7." shows as the number the table
        // holds.
        item->setText(QString::number(table->NumSeats));
        m_filling = false;
    } else {
        return;
    }
    RecountSeatsAvailable();
    UpdateTreeCaptions();
}

void frmTablesAssign::closeEvent(QCloseEvent* event)
{
    // A cell edit that cannot be finished keeps the window open.
    if (!grid::finishEdit(*vsfTables)) {
        event->ignore();
        return;
    }
    if (m_seating) {
        // A failed save asks whether to close anyway. Any answer but Yes keeps the window open
        // with the party still in memory.
        const DbResult saved = m_seating->Unload();
        if (!saved) {
            const platform::MsgAnswer answer = platform::msgBox(
                this, tr("%1\n\nClose the window anyway and lose these changes?").arg(saved.message()),
                platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation);
            if (answer != platform::MsgAnswer::Yes) {
                event->ignore();
                return;
            }
        }
    }
    m_seating.reset();
    event->accept();
}

#include "moc_frmTablesAssign.cpp"
