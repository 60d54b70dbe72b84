/*
 * Edits one party's music programme in a grid whose rows mirror stored programme items, each row's
 * stored id held on its order cell. load passes PartyRowsDialog::begin the connection, the party,
 * a reader that fills a row list and a message, and rebuilds the grid from that list only when
 * begin succeeds. After that, each cell change arrives in itemEdited and is written at once
 * through the events:: store calls, while Add, Delete and the song picker write their own changes.
 * m_filling is raised around every change the code itself makes to a cell so that itemEdited
 * ignores it, and m_changed is set after each successful write.
 */
#include "events/frmMusic.h"

#include "events/EditorQuestions.h"
#include "events/frmSongs.h"
#include "platform/DialogSeam.h"
#include "platform/FormatMapping.h"
#include "platform/GridHelper.h"
#include "platform/HelpSeam.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/PictureLabel.h"
#include "platform/WindowKit.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace {

// Column indices start at grid::FirstColumn and follow the header order given to grid::setup in
// the constructor, so changing one means changing the other.
enum ProgrammeColumn { OrderColumn = grid::FirstColumn, TimeColumn, DescriptionColumn, SongColumn, SungByColumn };
// The stored id lives under this role on the order item, so it survives any edit of the order text
// shown.
constexpr int RowIdRole = Qt::UserRole;
constexpr int HelpTopic = 1009;

// Only the three free-text columns map to a MusicText field for events::saveProgrammeText; order
// and time return nothing because storeOrder and storeTime parse them first.
std::optional<events::MusicText> textColumn(int column)
{
    switch (column) {
    case DescriptionColumn: return events::MusicText::Event;
    case SongColumn: return events::MusicText::Song;
    case SungByColumn: return events::MusicText::SungBy;
    default: return std::nullopt;
    }
}

// An order is a whole number or nothing; false for any other text.
bool parseOrder(const QString& typed, std::optional<int>* order)
{
    // Whitespace alone counts as empty: " 12 " gives 12, "" or "  " gives no order and true, "1a"
    // makes toInt fail and returns false.
    const QString text = typed.trimmed();
    bool number = true;
    *order = text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt(&number));
    return number;
}

} // namespace

frmMusic::frmMusic(QWidget* parent)
    : PartyRowsDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_buttonUp(platform::cellButtonPicture(false))
    , m_buttonDown(platform::cellButtonPicture(true))
{
    setObjectName(QStringLiteral("frmMusic"));

    vsfMusic = platform::named<QTableWidget>(this, QStringLiteral("vsfMusic"));
    // Headers are listed in ProgrammeColumn order; the Song column is a button column whose
    // presses reach pickSong through setCellButton below.
    grid::setup(*vsfMusic, {{tr("Event Order"), grid::Editable}, {tr("Event Time"), grid::Time},
                            {tr("Event Description"), grid::Editable}, {tr("Song"), grid::Button},
                            {tr("Sung By"), grid::Editable}});
    vsfMusic->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column is at least as wide as its header, whatever the font.
    const std::pair<int, int> widths[] = {{OrderColumn, 64}, {TimeColumn, 80}, {DescriptionColumn, 130}, {SongColumn, 150}};
    for (const auto& [column, width] : widths)
        vsfMusic->setColumnWidth(column, std::max(width, vsfMusic->horizontalHeader()->sectionSizeHint(column)));
    // The last column, Sung By, takes whatever width the fixed columns leave.
    vsfMusic->horizontalHeader()->setStretchLastSection(true);
    // Only SongColumn is registered, so the column argument is ignored.
    grid::setCellButton(*vsfMusic, SongColumn, [this](int row, int) { pickSong(row); });
    // Every song cell carries its button, edited or not.
    vsfMusic->viewport()->installEventFilter(this);
    // A refused order keeps its editor open on what was typed, and nothing is stored.
    grid::setCellCheck(*vsfMusic, [this](int, int column, const QString& text) {
        // The check sees typed text before it reaches the item; only the order column is validated
        // here, and every other column is accepted and handled later by itemEdited.
        std::optional<int> order;
        if (column != OrderColumn || parseOrder(text, &order))
            return grid::Verdict::Accept;
        refuseNumber();
        return grid::Verdict::KeepTyped;
    });

    // All five buttons share the control array name cmdButtons and differ by index; only Delete is
    // kept as a member because load, Add and Delete enable or disable it.
    QPushButton* cmdAdd = platform::numberedButton(this, QStringLiteral("cmdButtons"), 0, tr("&Add"));
    cmdDelete = platform::numberedButton(this, QStringLiteral("cmdButtons"), 1, tr("&Delete"));
    QPushButton* cmdOK = platform::numberedButton(this, QStringLiteral("cmdButtons"), 2, tr("&OK"));
    QPushButton* cmdCancel = platform::numberedButton(this, QStringLiteral("cmdButtons"), 3, tr("&Cancel"));
    QPushButton* cmdHelp = platform::numberedButton(this, QStringLiteral("cmdButtons"), 4, tr("&Help"));

    platform::gridAboveButtons(*this, vsfMusic, {cmdAdd, cmdDelete}, {cmdOK, cmdCancel, cmdHelp});
    resize(640, 360);

    connect(cmdAdd, &QPushButton::clicked, this, &frmMusic::addItem);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMusic::deleteItem);
    // saveAndClose gets the grid and the text to show if saving fails.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        saveAndClose(*vsfMusic,
                     tr("The music programme could not be saved.  You can try OK again or cancel your changes."));
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmMusic::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMusic::showHelp);
    // itemChanged also fires for changes made by the code, which is why m_filling exists.
    connect(vsfMusic, &QTableWidget::itemChanged, this, &frmMusic::itemEdited);
}

// Rolls back whatever the editor left pending, so the transaction never outlives it. The grid's
// events stop reaching the editor before it is taken apart.
frmMusic::~frmMusic()
{
    vsfMusic->viewport()->removeEventFilter(this);
}

void frmMusic::setTimeFormat(const QString& format)
{
    // An empty format keeps the previous one, so the "h:nn AP" default survives a caller with no
    // setting; the grid editors are reset either way.
    if (!format.isEmpty())
        m_timeFormat = format;
    grid::setDateTimeFormats(*vsfMusic, QString(), m_timeFormat);
}

void frmMusic::setGridTimeFormat(const QString& format)
{
    m_gridTimeFormat = format;
}

// No time gives an empty cell, which storeTime reads back as no time; without a grid format the
// typing format is used, converted to Qt notation by qtTimeFormat.
QString frmMusic::gridTime(const std::optional<QTime>& time) const
{
    if (!time)
        return {};
    const QString format = m_gridTimeFormat.isEmpty() ? m_timeFormat : m_gridTimeFormat;
    return time->toString(platform::qtTimeFormat(format));
}

void frmMusic::Edit(qint64 partyId, const QString& partyName, CDBConnection& db)
{
    // exec only runs after a successful load; on failure load has already shown its message.
    if (load(partyId, partyName, db))
        exec();
}

bool frmMusic::load(qint64 partyId, const QString& partyName, CDBConnection& db)
{
    // Applied on every load so the grid editors follow the current m_timeFormat.
    grid::setDateTimeFormats(*vsfMusic, QString(), m_timeFormat);
    setWindowTitle(tr("Music Selections for the %1").arg(partyName));
    std::vector<events::MusicRow> rows;
    // rows is filled by reference and stays empty unless begin invokes the reader.
    const auto read = [&](DbResult* result) { rows = events::loadProgramme(db, partyId, result); };
    if (!begin(db, partyId, read, tr("The music programme of the %1 cannot be opened.").arg(partyName)))
        return false;

    // Clearing first lets load be called again on the same dialog without duplicating rows.
    vsfMusic->setRowCount(0);
    for (const events::MusicRow& row : rows)
        appendRow(row);
    if (!rows.empty())
        vsfMusic->setCurrentCell(0, OrderColumn);
    cmdDelete->setEnabled(!rows.empty());
    return true;
}

// The order text is left unset when there is no order, so the cell is blank rather than 0. The
// song picture is set after m_filling is lowered because setSongButton saves and restores the flag
// itself.
void frmMusic::appendRow(const events::MusicRow& music)
{
    m_filling = true;
    const int row = vsfMusic->rowCount();
    vsfMusic->insertRow(row);
    auto* order = new QTableWidgetItem;
    order->setData(RowIdRole, music.rowId);
    if (music.eventOrder)
        order->setData(Qt::EditRole, *music.eventOrder);
    vsfMusic->setItem(row, OrderColumn, order);
    vsfMusic->setItem(row, TimeColumn, new QTableWidgetItem(gridTime(music.eventTime)));
    vsfMusic->setItem(row, DescriptionColumn, new QTableWidgetItem(music.event));
    vsfMusic->setItem(row, SongColumn, new QTableWidgetItem(music.song));
    vsfMusic->setItem(row, SungByColumn, new QTableWidgetItem(music.sungBy));
    m_filling = false;
    setSongButton(row, m_buttonUp);
}

// A picture is no edit: the grid reports it as a change of its cell, which must neither store the
// song again nor count as a change that Cancel asks about.
void frmMusic::setSongButton(int row, const QPixmap& picture)
{
    // Saving the flag lets this run inside another filling block or outside one without lowering a
    // flag its caller still needs raised.
    const bool filling = m_filling;
    m_filling = true;
    grid::setCellPicture(*vsfMusic, row, SongColumn, picture);
    m_filling = filling;
}

// A button pressed stays pressed until the buttons are drawn afresh by Add or Delete.
void frmMusic::raiseSongButtons()
{
    // Every row is reset, including one still pressed from an earlier pick.
    for (int row = 0; row < vsfMusic->rowCount(); ++row)
        setSongButton(row, m_buttonUp);
}

bool frmMusic::eventFilter(QObject* watched, QEvent* event)
{
    // Only left presses on the viewport that land on a picture in SongColumn are taken over;
    // everything else goes on to QDialog.
    if (event->type() == QEvent::MouseButtonPress && watched == vsfMusic->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const std::optional<grid::Cell> cell =
            press->button() == Qt::LeftButton ? grid::pictureAt(*vsfMusic, press->position().toPoint()) : std::nullopt;
        if (cell && cell->column == SongColumn) {
            // An open editor whose text is refused, such as a bad order kept by KeepTyped, blocks
            // the picker; the press is still swallowed so the cell beneath does not start editing.
            if (grid::finishEdit(*vsfMusic)) {
                setSongButton(cell->row, m_buttonDown);
                // repaint draws the pressed picture immediately, before the picker dialog opens.
                vsfMusic->viewport()->repaint();
                pickSong(cell->row);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

qint64 frmMusic::rowIdOf(int row) const
{
    const QTableWidgetItem* item = vsfMusic->item(row, OrderColumn);
    // 0 stands for a row with no order item; appendRow gives every row one.
    return item ? item->data(RowIdRole).toLongLong() : 0;
}

// The item must already exist, as appendRow ensures for every column.
void frmMusic::setCell(int row, int column, const QString& text)
{
    m_filling = true;
    vsfMusic->item(row, column)->setText(text);
    m_filling = false;
}

void frmMusic::itemEdited(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    // The id always comes from the row's order cell, whichever column changed.
    const qint64 rowId = rowIdOf(item->row());
    bool stored = false;
    if (item->column() == OrderColumn) {
        stored = storeOrder(*item, rowId);
    } else if (item->column() == TimeColumn) {
        stored = storeTime(*item, rowId);
    } else if (const auto column = textColumn(item->column())) {
        const DbResult result = events::saveProgrammeText(*m_db, rowId, *column, item->text());
        if (!result)
            showFailure(tr("The music programme could not be stored."), result);
        stored = result.ok();
    }
    // A time or song set through its own box counts as a change like any typed text.
    if (stored)
        m_changed = true;
}

// Refused text and a failed write both end with the cell reloaded from the database; success
// rewrites the cell with the parsed value, so " 07" shows as 7 and blank text clears it.
bool frmMusic::storeOrder(QTableWidgetItem& item, qint64 rowId)
{
    std::optional<int> order;
    if (!parseOrder(item.data(Qt::EditRole).toString(), &order)) {
        refuseNumber();
    } else if (const DbResult result = events::saveProgrammeOrder(*m_db, rowId, order); !result) {
        showFailure(tr("The music programme could not be stored."), result);
    } else {
        m_filling = true;
        item.setData(Qt::EditRole, order ? QVariant(*order) : QVariant());
        m_filling = false;
        return true;
    }
    // The cell shows what is stored again.
    const std::optional<events::MusicRow> stored = events::loadProgrammeItem(*m_db, rowId);
    m_filling = true;
    // A row that can no longer be loaded shows a blank order.
    item.setData(Qt::EditRole, stored && stored->eventOrder ? QVariant(*stored->eventOrder) : QVariant());
    m_filling = false;
    return false;
}

bool frmMusic::storeTime(QTableWidgetItem& item, qint64 rowId)
{
    // An empty box is no time; midnight is a time like any other.
    const QString text = item.text().trimmed();
    // Parsed with the typing format, while the cell is shown back in the grid format.
    const std::optional<QTime> time = platform::NullableTimeEdit::parse(text, platform::qtTimeFormat(m_timeFormat));
    DbResult result;
    // Empty text passes with no time and is stored as such; only non-empty text that fails to
    // parse is refused.
    if (!text.isEmpty() && !time) {
        platform::msgBox(this, tr("You did not enter a valid time.  Please re-enter a valid time."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    } else if (result = events::saveProgrammeTime(*m_db, rowId, time); !result) {
        showFailure(tr("The music programme could not be stored."), result);
    } else {
        // What was typed is replaced by gridTime's rendering of the stored value.
        setCell(item.row(), TimeColumn, gridTime(time));
        return true;
    }
    const std::optional<events::MusicRow> stored = events::loadProgrammeItem(*m_db, rowId);
    setCell(item.row(), TimeColumn, stored ? gridTime(stored->eventTime) : QString());
    return false;
}

void frmMusic::refuseNumber()
{
    platform::msgBox(this, tr("You did not enter a valid number.  Please re-enter a valid number."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

void frmMusic::pickSong(int row)
{
    // Presses can be reported for a row that is out of range; nothing happens then.
    if (row < 0 || row >= vsfMusic->rowCount())
        return;
    // Moving off the song cell closes its editor first, so that it cannot write its old text over
    // the song picked.
    vsfMusic->setCurrentCell(row, DescriptionColumn);
    // choice starts as the row's current song and is read back after SelectSong as the picked
    // entry; the row's description is passed along with it.
    frmSongs picker(this);
    QString choice = vsfMusic->item(row, SongColumn)->text();
    // False means the picker closed without a pick, and nothing is written.
    if (!picker.SelectSong(vsfMusic->item(row, DescriptionColumn)->text(), choice))
        return;
    const events::SongParts parts = events::splitSongChoice(choice);
    // The song the row holds, picked again, changes nothing.
    if (parts.song == vsfMusic->item(row, SongColumn)->text() && parts.sungBy == vsfMusic->item(row, SungByColumn)->text())
        return;
    // The write comes first; cells change only after it succeeds.
    if (const DbResult result = events::saveProgrammeSong(*m_db, rowIdOf(row), parts.song, parts.sungBy); !result) {
        showFailure(tr("The song could not be stored."), result);
        return;
    }
    // setCell keeps itemEdited from storing these texts a second time.
    setCell(row, SongColumn, parts.song);
    setCell(row, SungByColumn, parts.sungBy);
    m_changed = true;
}

void frmMusic::addItem()
{
    DbResult result;
    // The item is created in the database first, and a grid row is added only for the row that
    // comes back, so the grid never holds an item without a stored id.
    const std::optional<events::MusicRow> added = events::addProgrammeItem(*m_db, m_partyId, &result);
    if (!added) {
        showFailure(tr("The programme item could not be added."), result);
        return;
    }
    appendRow(*added);
    raiseSongButtons();
    vsfMusic->setCurrentCell(vsfMusic->rowCount() - 1, OrderColumn);
    cmdDelete->setEnabled(true);
    m_changed = true;
}

void frmMusic::deleteItem()
{
    const int row = vsfMusic->currentRow();
    if (row < 0 || row >= vsfMusic->rowCount())
        return;
    // The marker stays in the same column; with no current cell, currentColumn is -1 and
    // OrderColumn is used.
    const int column = std::max(vsfMusic->currentColumn(), static_cast<int>(OrderColumn));
    if (const DbResult result = events::deleteProgrammeItem(*m_db, rowIdOf(row)); !result) {
        showFailure(tr("The programme item could not be deleted."), result);
        return;
    }
    vsfMusic->removeRow(row);
    raiseSongButtons();
    const int remaining = vsfMusic->rowCount();
    // The row that took the removed one's place gets the marker, or the new last row.
    if (remaining > 0) {
        // Deleting index 4 of five rows leaves four, so the target is 3; deleting index 1 of five
        // keeps index 1.
        const int target = std::min(row, remaining - 1);
        vsfMusic->setCurrentCell(target, column);
        // An editor opens at once on the cell that now holds the marker.
        if (QTableWidgetItem* item = vsfMusic->item(target, column))
            vsfMusic->editItem(item);
    } else {
        // With no rows left there is no current cell, and Delete is disabled below.
        vsfMusic->setCurrentCell(-1, -1);
    }
    cmdDelete->setEnabled(remaining > 0);
    m_changed = true;
}

void frmMusic::showHelp()
{
    platform::showHelp(this, HelpTopic);
}

#include "moc_frmMusic.cpp"
