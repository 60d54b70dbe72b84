// The stationery designer as the couple reaches it: the main window's Stationery page, a piece,
// its designer over the main window. Every key the designer's menus name reaches the designer
// there, pressed on its window as the window system hands keys in, not on the editor alone: the
// main window's work area switches its windows on Ctrl+Tab and would take the key first.
#include "shell/MainWindowFixture.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmDesignerDialogs.h"
#include "stationery/frmStationeryDesign.h"
#include "support/WindowControls.h"

#include <QClipboard>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTextTable>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string_view>

namespace {

using testsupport::control;

// The edition and the language the program runs in.
struct Setting {
    const char* product;
    const char* locale;
};

class DesignerKeysTest : public MainWindowFixture, public ::testing::WithParamInterface<Setting> {
protected:
    DesignerKeysTest() : MainWindowFixture(QString::fromLatin1(GetParam().product))
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    }
    ~DesignerKeysTest() override { QLocale::setDefault(m_locale); }

    // Opens the designer on the first piece of the Stationery page inside the main window and
    // runs `act` on it while it is up; closes it after, changes unsaved.
    void inDesigner(const std::function<void(frmStationeryDesign&)>& act)
    {
        seedNewWedding();
        shell::registerBuiltInChildWindows();
        frmMDI& w = makeWindow();
        ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
        w.resize(1024, 768);
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
        ASSERT_TRUE(openPage(QStringLiteral("btnStationery"))) << qPrintable(dialogs.lastText());
        QWidget* stationery = w.activeChild();
        ASSERT_NE(stationery, nullptr);
        auto* pieces = control<QListWidget>(*stationery, QStringLiteral("lstStationery"));
        ASSERT_GT(pieces->count(), 0);
        pieces->setCurrentRow(0);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* designer = qobject_cast<frmStationeryDesign*>(QApplication::activeModalWidget());
            ASSERT_NE(designer, nullptr);
            ran = true;
            QApplication::setActiveWindow(designer);
            (void)QTest::qWaitForWindowActive(designer);
            designer->editor().setFocus(Qt::OtherFocusReason);
            act(*designer);
            dialogs.answers = {platform::MsgAnswer::No};
            designer->close();
        });
        control<QPushButton>(*stationery, QStringLiteral("cmdSetup(0)"))->click();
        EXPECT_TRUE(ran) << "the designer did not open";
    }

    // The key pressed on the designer's window, delivered to whatever has the focus there.
    static void press(frmStationeryDesign& designer, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        activate(designer);
        QTest::keyClick(designer.windowHandle(), key, modifiers);
    }

    // A dialog closed, the designer is active again, as the window manager makes it.
    static void activate(frmStationeryDesign& designer)
    {
        if (QApplication::activeWindow() != &designer) {
            designer.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&designer));
        }
    }

    // `text` typed on the designer's window, a key a letter.
    static void typeIn(frmStationeryDesign& designer, const QString& text)
    {
        activate(designer);
        for (const QChar letter : text)
            QTest::keyClick(designer.windowHandle(), letter.toLatin1());
    }

    // The class of the dialog the key opens, closed as soon as it is up; empty when none opened.
    static QString dialogOpenedBy(frmStationeryDesign& designer, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QString opened;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &designer) {
                watch.stop();
                opened = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        watch.start();
        press(designer, key, modifiers);
        return opened;
    }

private:
    QLocale m_locale;
};

// Ctrl+Tab types a tab in a table's cell; Tab moves on to the next cell.
TEST_P(DesignerKeysTest, CtrlTabTypesATabInACellOfTheDesignerInTheMainWindow)
{
    inDesigner([this](frmStationeryDesign& designer) {
        PagedTextEdit& editor = designer.editor();
        ASSERT_TRUE(editor.hasFocus());
        editor.selectAll();
        press(designer, Qt::Key_Delete);
        QTextTable* table = editor.textCursor().insertTable(1, 2);
        editor.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        typeIn(designer, QStringLiteral("Name"));
        press(designer, Qt::Key_Tab, Qt::ControlModifier);
        typeIn(designer, QStringLiteral("Seat"));
        press(designer, Qt::Key_Tab);
        typeIn(designer, QStringLiteral("Table"));
        const auto cell = [table](int column) {
            QTextCursor text = table->cellAt(0, column).firstCursorPosition();
            text.setPosition(table->cellAt(0, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return text.selectedText();
        };
        EXPECT_EQ(cell(0), QStringLiteral("Name\tSeat"));
        EXPECT_EQ(cell(1), QStringLiteral("Table"));
        EXPECT_TRUE(editor.hasFocus()) << "the key moved the focus away";
        EXPECT_EQ(window->findChild<QMdiArea*>(QStringLiteral("mdiArea"))->subWindowList().size(), 1);
    });
}

// The editing keys the Edit menu names, each on its own copy of one line: what it does to the
// text and the clipboard.
TEST_P(DesignerKeysTest, EveryEditingKeyTheMenusNameWorksInTheMainWindow)
{
    const struct {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        bool selectFirst; // the line selected before the key, else the caret at its end
        const char* text; // the text after it
        const char* selected; // the selection after it
        const char* clipboard; // on the clipboard after it, "-" before
    } cases[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false, "Seating plan", "Seating plan", "-"},
        {"Ctrl+keypad 5", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, false, "Seating plan", "Seating plan", "-"},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true, "Seating plan", "Seating plan", "Seating plan"},
        {"Ctrl+keypad 0", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, true, "Seating plan", "Seating plan",
         "Seating plan"},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true, "", "", "Seating plan"},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, true, "", "", "Seating plan"},
        {"Delete", Qt::Key_Delete, {}, true, "", "", "-"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, false, "Seating plan-", "", "-"},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, false, "Seating plan-", "", "-"},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, false, "Seating pla", "", "-"},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, false, "Seating pla", "", "-"},
    };
    inDesigner([&](frmStationeryDesign& designer) {
        PagedTextEdit& editor = designer.editor();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            editor.selectAll();
            press(designer, Qt::Key_Delete);
            QApplication::clipboard()->setText(QStringLiteral("-"));
            // Typed, a letter taken back and typed again: Undo takes back that letter alone.
            typeIn(designer, QStringLiteral("Seating plan"));
            press(designer, Qt::Key_Backspace);
            typeIn(designer, QStringLiteral("n"));
            if (c.selectFirst)
                editor.selectAll();
            else
                editor.moveCursor(QTextCursor::End);
            press(designer, c.code, c.modifiers);
            EXPECT_EQ(editor.toPlainText(), QString::fromLatin1(c.text));
            EXPECT_EQ(editor.textCursor().selectedText(), QString::fromLatin1(c.selected));
            EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
        }
    });
}

// The command keys the menus and the Standard tool bar name: the dialog each opens, or the save.
TEST_P(DesignerKeysTest, EveryCommandKeyTheMenusNameWorksInTheMainWindow)
{
    const struct {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        const char* opens; // the dialog's class; "print", "font" for the scripted ones, "save"
    } cases[] = {
        {"Ctrl+F", Qt::Key_F, Qt::ControlModifier, "frmFindReplace"},
        {"Ctrl+H", Qt::Key_H, Qt::ControlModifier, "frmFindReplace"},
        {"Shift+F4", Qt::Key_F4, Qt::ShiftModifier, "frmFindReplace"},
        {"Ctrl+Alt+Y", Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier, "frmFindReplace"},
        {"Ctrl+Shift+F", Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, "font"},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "print"},
        {"Ctrl+Shift+F12", Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier, "print"},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "save"},
        {"Shift+F12", Qt::Key_F12, Qt::ShiftModifier, "save"},
        {"Alt+Shift+F12", Qt::Key_F12, Qt::AltModifier | Qt::ShiftModifier, "save"},
    };
    inDesigner([&](frmStationeryDesign& designer) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            const std::string_view opens = c.opens;
            dialogs.fonts = {std::nullopt};
            const int printsBefore = dialogs.printRequests;
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = ''")));
            typeIn(designer, QStringLiteral("x"));
            const QString opened = dialogOpenedBy(designer, c.code, c.modifiers);
            if (opens == "font")
                EXPECT_TRUE(dialogs.fonts.empty()) << "no font dialog";
            else if (opens == "print")
                EXPECT_EQ(dialogs.printRequests, printsBefore + 1);
            else if (opens == "save")
                EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM StationerySetup WHERE Document <> ''")).toInt(), 1)
                    << "not saved";
            else
                EXPECT_EQ(opened, QString::fromLatin1(c.opens));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Editions, DesignerKeysTest,
                         ::testing::Values(Setting{"Orvelle", "en_US"}, Setting{"Palveros' Lumisca", "de_DE"}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.index == 0 ? "Orvelle" : "LumiscaGerman");
                         });

} // namespace
