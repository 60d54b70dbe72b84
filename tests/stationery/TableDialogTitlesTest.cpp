// The designer's table dialogs open wide enough for a window manager's title bar to show their
// title whole, in the title fonts the common window managers draw by default.
#include "DesignerFixture.h"

#include <QFontMetricsF>
#include <QTextTable>

namespace {

using namespace designertest;

// A window manager's title bar: the title in its bold font, beside the window's icon and three
// buttons. Openbox's default theme, the narrowest of the common ones, needs 211 pixels for "Table
// Attributes" in its 8-point title on a screen of 100 dots to the inch, 99.5 of them for the
// text: the rest, 8.6 lines of the title's height.
struct TitleFont {
    const char* what;
    int pixels; // the font's size on the screen
};
constexpr TitleFont TitleFonts[] = {
    {"Openbox, 8 points at 100 dots to the inch", 11},
    {"Xfwm, 9 points", 12},
    {"10 points", 13},
    {"Mutter and Metacity, 11 points", 15},
};

double titleBarNeeds(const QString& title, const TitleFont& titleFont)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(titleFont.pixels);
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(title) + 8.6 * metrics.height();
}

class TableDialogTitlesTest : public DesignerTest {};

// Insert Table and the table's attributes, each opened from the Table menu of a maximised designer
// and read from its own event loop.
TEST_F(TableDialogTitlesTest, TheTableDialogsTitlesShowWholeInAWindowManagersTitleBar)
{
    const struct {
        const char* command;
        bool inTable;
    } dialogsOpened[] = {{"btnInsertTable", false}, {"btnTableProperties", true}};
    for (const auto& test : dialogsOpened) {
        SCOPED_TRACE(test.command);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        window->resize(1024, 740);
        if (test.inTable) {
            QTextCursor caret = window->editor().textCursor();
            window->editor().setTextCursor(caret.insertTable(2, 2)->cellAt(0, 0).firstCursorPosition());
        }
        QString title;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            width = dialog->width();
            dialog->reject();
        });
        window->runCommand(QLatin1String(test.command));
        EXPECT_EQ(title, QStringLiteral("Table Attributes"));
        for (const TitleFont& font : TitleFonts) {
            SCOPED_TRACE(font.what);
            EXPECT_GE(width, titleBarNeeds(title, font));
        }
        EXPECT_LT(width, 1024);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
