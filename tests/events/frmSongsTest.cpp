/*
 * Tests the song picker. splitSongChoice breaks a "song|performer" choice at its first bar.
 * frmSongs fills the vsfSongs grid from the songs table, titles itself after the event name, hands
 * the chosen row back through SelectSong and opens a web page from cmdGo. Each fixture gives a
 * test a fresh program folder and database connection, plus scripted dialogs so no real dialog
 * appears.
 */
#include "events/EditorTestSupport.h"
#include "events/frmSongs.h"
#include "events/MusicRules.h"
#include "events/SeedTestSupport.h"
#include "platform/DialogSeam.h"
#include "platform/OpenURL.h"

#include <QPushButton>

using testsupport::control;

namespace {

TEST(SongChoiceTest, SplitsAtTheFirstBar)
{
    struct Case {
        QString choice;
        QString song;
        QString sungBy;
    };
    // Only the first bar splits: "A|B|C" leaves "B|C" as the performer, while a trailing bar or no
    // bar at all leaves the performer empty.
    const Case cases[] = {
        {QStringLiteral("Canon in D|Johann Pachelbel"), QStringLiteral("Canon in D"), QStringLiteral("Johann Pachelbel")},
        {QStringLiteral("Solo|"), QStringLiteral("Solo"), QString()},
        {QStringLiteral("A|B|C"), QStringLiteral("A"), QStringLiteral("B|C")},
        {QStringLiteral("No bar"), QStringLiteral("No bar"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.toStdString());
        const events::SongParts parts = events::splitSongChoice(c.choice);
        EXPECT_EQ(parts.song, c.song);
        EXPECT_EQ(parts.sungBy, c.sungBy);
    }
}

class SongPickerTest : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    platform::ScriptedDialogs dialogs;
};

TEST_F(SongPickerTest, ListsEverySongInSuggestedUseOrderAndTitlesByTheEventName)
{
    // Each shipped row is joined with bars, in suggested-use order and then insertion order, so
    // the grid's columns 1 to 3 must match it row for row.
    const QStringList shipped = seedtest::rows(*db, QStringLiteral("SELECT \"Suggested Use\", Song, SungBy FROM songs "
                                                                   "ORDER BY \"Suggested Use\", rowid"));
    // Without seeded songs the comparison below would pass on two empty lists.
    ASSERT_FALSE(shipped.isEmpty());
    frmSongs picker;
    ASSERT_TRUE(picker.load(QStringLiteral("First Dance")));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Suggested Songs for the First Dance"));
    auto* grid = control<QTableWidget>(picker, QStringLiteral("vsfSongs"));
    QStringList listed;
    for (int row = 0; row < grid->rowCount(); ++row)
        listed << QStringList{grid->item(row, 1)->text(), grid->item(row, 2)->text(), grid->item(row, 3)->text()}.join(QLatin1Char('|'));
    EXPECT_EQ(listed, shipped);

    frmSongs untitled;
    ASSERT_TRUE(untitled.load(QString()));
    EXPECT_EQ(untitled.windowTitle(), QStringLiteral("Suggested Songs"));
}

TEST_F(SongPickerTest, SelectHandsBackSongAndPerformerAndCloseKeepsTheCallersText)
{
    // "AAA first" sorts ahead of the shipped uses, so this row becomes grid row 0; its NULL
    // performer exercises the empty half of the returned choice.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO songs (\"Suggested Use\", Song, SungBy) VALUES ('AAA first', 'Humming', NULL)")));

    QString song = QStringLiteral("Kept");
    bool shown = false;
    // whenModal runs the lambda once the picker is shown modally; clicking cmdButton1 ends it
    // without a choice, so SelectSong returns false and the caller's text stays "Kept".
    editortest::whenModal<frmSongs>([](frmSongs& p) { p.findChild<QPushButton*>(QStringLiteral("cmdButton1"))->click(); },
                                    &shown);
    EXPECT_FALSE(frmSongs().SelectSong(QStringLiteral("Prelude"), song));
    EXPECT_TRUE(shown);
    EXPECT_EQ(song, QStringLiteral("Kept"));

    editortest::whenModal<frmSongs>(
        [](frmSongs& p) {
            // Any cell of row 0 selects the inserted song; cmdButton0 then confirms it, giving
            // "Humming|" with nothing after the bar.
            p.findChild<QTableWidget*>(QStringLiteral("vsfSongs"))->setCurrentCell(0, 2);
            p.findChild<QPushButton*>(QStringLiteral("cmdButton0"))->click();
        },
        &shown);
    EXPECT_TRUE(frmSongs().SelectSong(QStringLiteral("Prelude"), song));
    EXPECT_EQ(song, QStringLiteral("Humming|")) << "an empty performer";
}

TEST_F(SongPickerTest, GoOpensTheSongClipsPageAndKeepsThePickerOpen)
{
    platform::RecordingUrlOpener opener;
    frmSongs picker;
    ASSERT_TRUE(picker.load(QStringLiteral("Prelude")));
    picker.show();
    control<QPushButton>(picker, QStringLiteral("cmdGo"))->click();
    // Go must open exactly one http(s) page ending in /music3.htm, with no doubled slash from
    // joining base and path, and it must neither close the picker, select a song nor show a
    // message.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(opener.opened[0].scheme().startsWith(QStringLiteral("http")));
    EXPECT_TRUE(opener.opened[0].path().endsWith(QStringLiteral("/music3.htm")));
    EXPECT_FALSE(opener.opened[0].path().contains(QStringLiteral("//")));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.selected());
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
