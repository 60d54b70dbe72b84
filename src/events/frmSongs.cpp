/*
 * A modal picker that lists the suggested songs in three read-only columns and hands one back as
 * text. SelectSong clears the earlier result, calls load, runs the dialog with exec and copies
 * m_choice into the caller's string only when Select set m_selected. load opens a new connection,
 * kept in m_db, and fills the table from events::loadSuggestedSongs. selectSong builds the choice
 * from the current row and accepts the dialog. Go opens the clips page built from a build setting.
 */
#include "events/frmSongs.h"

#include "events/MusicRules.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/OpenURL.h"
#include "platform/WindowKit.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Numbering starts at grid::FirstColumn, so the song columns come after whatever grid::setup
// places ahead of them.
enum SongListColumn { UseColumn = grid::FirstColumn, ListSongColumn, ListSungByColumn };

// The maker's web site is a build setting (ORV_MAKER_WEB_SITE).
QString songClipsAddress()
{
    QString site = QStringLiteral(ORV_MAKER_WEB_SITE);
    // Trailing slashes are stripped so that joining with "/music3.htm" leaves exactly one slash,
    // whether the setting ends in none, one or several.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/music3.htm");
}

} // namespace

frmSongs::frmSongs(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSongs"));

    vsfSongs = platform::named<QTableWidget>(this, QStringLiteral("vsfSongs"));
    grid::setup(*vsfSongs, {{tr("Suggested Use"), grid::ReadOnly}, {tr("Song"), grid::ReadOnly},
                            {tr("Sung By"), grid::ReadOnly}});
    // One whole row is selected at a time, so currentRow names the song that Select takes.
    vsfSongs->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfSongs->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfSongs->setColumnWidth(UseColumn, 149);
    vsfSongs->setColumnWidth(ListSongColumn, 200);
    vsfSongs->setColumnWidth(ListSungByColumn, 160);

    QLabel* lblMsg = platform::named<QLabel>(this, QStringLiteral("lblMsg"),
                                             tr("Visit our web site to listen to clips of selected songs!"));
    QPushButton* cmdGo = platform::named<QPushButton>(this, QStringLiteral("cmdGo"), tr("Go"));
    // Select is the default button so Enter picks the current row; Go and Close turn off
    // auto-default so that focusing them does not take Enter from Select.
    cmdGo->setAutoDefault(false);
    QPushButton* cmdSelect = platform::named<QPushButton>(this, QStringLiteral("cmdButton0"), tr("&Select"));
    cmdSelect->setDefault(true);
    QPushButton* cmdClose = platform::named<QPushButton>(this, QStringLiteral("cmdButton1"), tr("&Close"));
    cmdClose->setAutoDefault(false);

    platform::gridAboveButtons(*this, vsfSongs, {lblMsg, cmdGo}, {cmdSelect, cmdClose});
    resize(600, 400);

    connect(cmdSelect, &QPushButton::clicked, this, &frmSongs::selectSong);
    connect(cmdClose, &QPushButton::clicked, this, &frmSongs::reject);
    connect(cmdGo, &QPushButton::clicked, this, &frmSongs::openSongClips);
}

frmSongs::~frmSongs() = default;

bool frmSongs::SelectSong(const QString& eventName, QString& song)
{
    // Reset before every run so that a reused dialog does not report an earlier Select after the
    // user cancels.
    m_selected = false;
    // The caller's song is kept as the choice until Select replaces it.
    m_choice = song;
    if (!load(eventName))
        return false;
    // Blocks until selectSong accepts the dialog or Close or the title bar rejects it.
    exec();
    if (!m_selected)
        return false;
    song = m_choice;
    return true;
}

bool frmSongs::load(const QString& eventName)
{
    setWindowTitle(eventName.isEmpty() ? tr("Suggested Songs") : tr("Suggested Songs for the %1").arg(eventName));
    DbResult result;
    std::vector<events::SuggestedSong> songs;
    try {
        // Each load opens a fresh connection and replaces any earlier one held in m_db.
        m_db = std::make_unique<CDBConnection>();
        songs = events::loadSuggestedSongs(*m_db, &result);
    } catch (const DbOpenError& error) {
        // A connection that cannot open becomes a failed result, so it reaches the same message as
        // a failed read.
        result = DbResult::failure(error.message());
    }
    if (!result) {
        platform::showDbError(this, result, tr("The suggested songs cannot be read.\n\n%1"));
        return false;
    }
    vsfSongs->setRowCount(static_cast<int>(songs.size()));
    for (int row = 0; row < vsfSongs->rowCount(); ++row) {
        const events::SuggestedSong& song = songs[static_cast<size_t>(row)];
        vsfSongs->setItem(row, UseColumn, new QTableWidgetItem(song.suggestedUse));
        vsfSongs->setItem(row, ListSongColumn, new QTableWidgetItem(song.song));
        vsfSongs->setItem(row, ListSungByColumn, new QTableWidgetItem(song.sungBy));
    }
    // The first row is made current so Select works without a click; an empty list leaves no
    // current row, and Select then does nothing.
    if (vsfSongs->rowCount() > 0)
        vsfSongs->setCurrentCell(0, UseColumn);
    return true;
}

void frmSongs::selectSong()
{
    const int row = vsfSongs->currentRow();
    // currentRow is -1 when there is no current row, for example when the list is empty.
    if (row < 0 || row >= vsfSongs->rowCount())
        return;
    m_choice = events::songChoice(vsfSongs->item(row, ListSongColumn)->text(), vsfSongs->item(row, ListSungByColumn)->text());
    m_selected = true;
    accept();
}

void frmSongs::openSongClips()
{
    platform::OpenURL(this, songClipsAddress());
}

#include "moc_frmSongs.cpp"
