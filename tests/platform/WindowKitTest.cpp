/*
 * Exercises the platform window helpers on real Qt widgets: text limits on line, combo and note
 * boxes, named controls and header bands, banner requests, shared tool switches, child-window grid
 * frames, database error dialogs and text measurement. Tests that inspect banners, tools or
 * messages first create a RecordingHost or ScriptedDialogs. After the calls, they read what those
 * objects recorded. Banner requests are checked only after showActive and processEvents have run,
 * since the window must have been shown and activated first.
 */
#include "platform/WindowKit.h"

#include "support/RecordingHost.h"
#include "platform/WidgetTestSupport.h"

#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>
#include <string>

namespace {

// Each kind of box stops at the limit while typed into; a note box keeps what came before the
// cursor and loses what a text set at once has past the limit. A limit of 0 leaves a box alone.
TEST(WindowKitTest, BoxesTakeAtMostTheirColumnsLimit)
{
    QWidget window;
    // Every box given this limit is capped at five characters.
    const platform::TextLimit limit{5, QStringLiteral("code")};
    QLineEdit* line = platform::lineEdit(&window, QStringLiteral("txtCode"));
    QComboBox* combo = platform::editableCombo(&window, QStringLiteral("cboCode"), {}, platform::ComboStart::Empty);
    QPlainTextEdit* note = platform::noteEdit(&window, QStringLiteral("txtNote"));
    QLineEdit* free = platform::lineEdit(&window, QStringLiteral("txtFree"));
    for (QWidget* box : std::initializer_list<QWidget*>{line, combo, note})
        platform::limitText(box, limit);
    // A limit of 0 leaves txtFree unbounded, so all seven typed characters stay.
    platform::limitText(free, {0, QStringLiteral("free")});

    QTest::keyClicks(line, QStringLiteral("abcdefg"));
    // The combo is typed into through its line edit, and currentText shows what that edit kept.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("abcdefg"));
    QTest::keyClicks(note, QStringLiteral("abcdefg"));
    QTest::keyClicks(free, QStringLiteral("abcdefg"));
    EXPECT_EQ(line->text(), QStringLiteral("abcde"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("abcde"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("abcde"));
    EXPECT_EQ(free->text(), QStringLiteral("abcdefg"));

    // Typed in the middle: the key typed goes, the text after the cursor stays.
    note->setPlainText(QStringLiteral("ab"));
    note->moveCursor(QTextCursor::Start);
    // Starting in front of "ab", x, y and z fit (3 + 2 = 5) and w is refused, while the "ab" after
    // the cursor survives.
    QTest::keyClicks(note, QStringLiteral("xyzw"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("xyzab"));
    // A text set all at once is cut to its first five characters instead of being refused.
    note->setPlainText(QStringLiteral("1234567"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("12345"));
}

TEST(WindowKitTest, ControlsAreNamedAndTakeTheirConstructorArguments)
{
    QWidget window;
    // indexed appends the index in parentheses, giving the object name "cmdButton(1)"; the
    // trailing argument goes to the QPushButton constructor as its text.
    auto* button = platform::named<QPushButton>(&window, platform::indexed("cmdButton", 1), QStringLiteral("&OK"));
    EXPECT_EQ(button->parent(), &window);
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("cmdButton(1)")), button);
    EXPECT_EQ(button->text(), QStringLiteral("&OK"));

    QLabel* header = platform::headerBand(&window, QStringLiteral(" Options"));
    // Without a name argument the band is named lblHeader; the third argument overrides that name.
    QLabel* caption = platform::headerBand(&window, QStringLiteral(" Family and Friends"), QStringLiteral("lblCaption"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblHeader")), header);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblCaption")), caption);
    EXPECT_EQ(header->text(), QStringLiteral(" Options")) << "the leading blank is part of the title";
    EXPECT_TRUE(header->font().bold());
    EXPECT_DOUBLE_EQ(header->font().pointSizeF(), 13.5);
    EXPECT_TRUE(header->autoFillBackground());
    // The band is filled with the parent's active highlight colour, which shows because
    // autoFillBackground is on.
    EXPECT_EQ(header->palette().color(QPalette::Window), window.palette().color(QPalette::Active, QPalette::Highlight));
}

TEST(WindowKitTest, ABannerIsAskedForOnceEachTimeTheWindowComesUp)
{
    RecordingHost host;
    QWidget window;
    // 3 is the number the host records for each request this window makes.
    platform::showBannerWhenActive(window, 3);
    showActive(window); // a show and an activation in a row: one request, not two
    QCoreApplication::processEvents();
    EXPECT_EQ(host.banners, std::vector<int>{3});

    // Hiding and showing again counts as a new appearance and brings a second request.
    window.hide();
    showActive(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.banners, (std::vector<int>{3, 3}));
}

TEST(WindowKitTest, SharedToolsGoToTheMainWindowWhenThereIsOne)
{
    platform::setSharedTool(QStringLiteral("btnDelete"), true); // no main window: nothing happens

    RecordingHost host;
    // Once a RecordingHost exists, the switch reaches it, and its tools map holds the latest state
    // for each name.
    platform::setSharedTool(QStringLiteral("btnDelete"), true);
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
    platform::setSharedTool(QStringLiteral("btnDelete"), false);
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
}

TEST(WindowKitTest, AChildWindowHasItsHeaderOnTopAndItsBannerInTheLastRowOfItsPanel)
{
    RecordingHost host;
    QWidget window;
    QLabel* header = platform::headerBand(&window, QStringLiteral("Reports"));
    // childFrame installs a grid named szrBackground as the window's layout, with the header in
    // row 0. setBody places the body in row 1, and the imgBanner label stays in the last row.
    const platform::ChildFrame frame = platform::childFrame(window, header);
    auto* body = new QLineEdit(&window);
    frame.setBody(body);

    ASSERT_EQ(window.layout(), frame.background);
    EXPECT_EQ(frame.background->objectName(), QStringLiteral("szrBackground"));
    const QGridLayout& grid = *frame.background;
    EXPECT_EQ(grid.itemAtPosition(0, 0)->widget(), header);
    EXPECT_EQ(grid.itemAtPosition(1, 0)->widget(), body);
    EXPECT_EQ(grid.itemAtPosition(grid.rowCount() - 1, 0)->widget(), frame.banner);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("imgBanner")), frame.banner);
    showActive(window);
    QCoreApplication::processEvents();
    // With the default banner place, activation brings one request for banner 1.
    EXPECT_EQ(host.banners, std::vector<int>{1});
}

TEST(WindowKitTest, AWindowWithoutABannerAsksForNone)
{
    RecordingHost host;
    QWidget window;
    const platform::ChildFrame frame =
        platform::childFrame(window, platform::headerBand(&window, QStringLiteral("Monthly Calendar ")),
                             platform::BannerPlace::None);
    EXPECT_EQ(frame.banner, nullptr);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("imgBanner")), nullptr);
    showActive(window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.banners.empty());
}

// A name the user typed may hold a percent sign and a digit; it must reach the message as typed.
TEST(WindowKitTest, ADatabaseFailureShowsTheWholeSentenceWithANameHoldingAPercentSign)
{
    platform::ScriptedDialogs dialogs;
    QWidget window;
    const DbResult failure = DbResult::failure(QStringLiteral("disk full"), QStringLiteral("13"));
    // With no text given, the dialog shows the failure's message alone.
    platform::showDbError(&window, failure);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("disk full"));
    // %1 takes the message and %2 takes the code "13".
    platform::showDbError(&window, failure, QStringLiteral("Error: %1 - %2"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Error: disk full - 13"));
    platform::showDbError(&window, failure, QStringLiteral("The menu of %1 cannot be opened.\n\n%2"),
                          {QStringLiteral("Gala %2")});
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The menu of Gala %2 cannot be opened.\n\ndisk full"));
    const auto before = dialogs.messages.size();
    // A default DbResult counts as success, so no message is added.
    platform::showDbError(&window, DbResult(), QStringLiteral("Error: %1"));
    EXPECT_EQ(dialogs.messages.size(), before) << "a success shows nothing";
}

// A database another program holds is told in the program's own sentence: no code of the
// database's goes with it, where a message would put one.
TEST(WindowKitTest, ABusyDatabaseIsToldWithoutTheDatabasesCode)
{
    platform::ScriptedDialogs dialogs;
    QWidget window;
    const DbResult busy = DbResult::failure(databaseInUseText(), QStringLiteral("5"));
    struct Case {
        QString text;
        QString shown;
    };
    // An empty text, or one with a %2 slot where the code would go, shows the busy sentence alone.
    // A text with only %1 keeps its wording and takes the sentence in that slot.
    const Case cases[] = {
        {QString(), databaseInUseText()},
        {QStringLiteral("Error: %1 - %2"), databaseInUseText()},
        {QStringLiteral("The change could not be saved.  %1"), QStringLiteral("The change could not be saved.  ") + databaseInUseText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        platform::showDbError(&window, busy, c.text);
        EXPECT_EQ(dialogs.lastText(), c.shown);
    }
}

TEST(WindowKitTest, BoxTextReadsAndWritesOneLineAndNoteBoxes)
{
    QWidget window;
    QWidget* boxes[] = {new QLineEdit(&window), new QPlainTextEdit(&window)};
    for (QWidget* box : boxes) {
        // setBoxText and boxText handle both QLineEdit and QPlainTextEdit, so the same text
        // round-trips through each.
        platform::setBoxText(box, QStringLiteral("Main Street"));
        EXPECT_EQ(platform::boxText(box), QStringLiteral("Main Street"));
    }
}

// A text measured again gives what its font measures, in every font it was measured in: the same
// text in another size or weight is not the first one's width, and a box fits the width it shows.
TEST(WindowKitTest, AMeasuredTextKeepsTheWidthOfItsOwnFont)
{
    QFont small;
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(20);
    QFont bold = small;
    bold.setBold(true);
    const struct {
        const QFont* font;
        QString text;
    } cases[] = {{&small, "Casual Name:"}, {&large, "Casual Name:"}, {&bold, "Casual Name:"},
                 {&small, "0"}, {&large, QString(20, QLatin1Char('n'))}, {&small, QString(20, QLatin1Char('n'))}};
    // Two rounds make each text and font be measured again after the first pass. The second
    // reading must still match that font's own metrics, so the same text in small, large and bold
    // keeps three separate widths.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.font->pointSize()) + " pt, round "
                         + std::to_string(round));
            EXPECT_EQ(platform::screenTextAdvance(*c.font, c.text), QFontMetricsF(*c.font).horizontalAdvance(c.text));
        }
    QWidget window;
    for (const QFont* font : {&small, &large}) {
        QLineEdit box(&window);
        box.setFont(*font);
        // fitWidest must leave a minimum width at least the integer advance of twenty n's in each
        // font.
        platform::fitWidest(box, QString(20, QLatin1Char('n')));
        EXPECT_GE(box.minimumWidth(), QFontMetrics(*font).horizontalAdvance(QString(20, QLatin1Char('n'))));
    }
}

} // namespace
