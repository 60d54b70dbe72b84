// A paste from an image viewer that stopped answering while it held the clipboard: a real owner
// on the test's X server lists its picture forms and never hands one over, or the system stopped
// it and it answers nothing, the list of its forms included. The paste waits one
// bound in all and asks no form after it, shows a box while it waits that Esc or Cancel ends,
// acts on no key pressed meanwhile, and says why nothing came; an owner that dies in the middle
// frees it at once. The bound is set short or long here; no case measures time.
#include "RealClipboard.h"
#include "StationeryWindowSteps.h"
#include "platform/Edition.h"
#include "stationery/ClipboardForms.h"
#include "support/PhotoFiles.h"

#include <QDialogButtonBox>
#include <QTextEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <xcb/xcb.h>

namespace realclipboard {
namespace {

using namespace std::chrono_literals;

constexpr xcb_keysym_t LetterX = 0x78, Return = 0xff0d;

struct FreedByC {
    void operator()(void* held) const { std::free(held); }
};

// Keys pressed and let go at the X window `window`, sent through the X server: Qt reads them from
// its X connection as it reads the couple's keys, and hands them to its window with the focus.
void pressAt(WId window, std::initializer_list<xcb_keysym_t> symbols)
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreedByC> map(xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, setup->min_keycode, uint8_t(count)), nullptr));
    ASSERT_TRUE(map);
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    for (const xcb_keysym_t symbol : symbols) {
        const xcb_keysym_t* found = std::find(keysyms, keysyms + count * perKey, symbol);
        ASSERT_NE(found, keysyms + count * perKey) << "no key makes " << symbol;
        for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t key{};
            key.response_type = type;
            key.detail = xcb_keycode_t(setup->min_keycode + (found - keysyms) / perKey);
            key.time = XCB_CURRENT_TIME;
            key.root = xcb_setup_roots_iterator(setup).data->root;
            key.event = xcb_window_t(window);
            key.same_screen = 1;
            xcb_send_event(x, 0, xcb_window_t(window), XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&key));
        }
    }
    xcb_flush(x);
    xcb_disconnect(x);
}

// The box a paste shows while it waits, where it stands.
QDialog* waitBox()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("dlgWaitForPicture") && top->isVisible())
            return qobject_cast<QDialog*>(top);
    return nullptr;
}

QString silence(const QString& seconds)
{
    return QStringLiteral("The program that copied what you pasted did not answer for %1 seconds and may have stopped "
                          "responding, so nothing was pasted. Copy it there again once that program responds and paste "
                          "it, or save a picture to a file and use Insert > Picture with that file.")
        .arg(seconds);
}

QString dropSilence(const QString& seconds)
{
    return QStringLiteral("The program you dragged from did not answer for %1 seconds and may have stopped responding, "
                          "so nothing was dropped. Drag it here again once that program responds, or save a picture to "
                          "a file and use Insert > Picture with that file.")
        .arg(seconds);
}

const QString NotHandedOver = QStringLiteral(
    "Cannot Insert image: the pasted picture. Error The clipboard offers the picture, but the program that copied it "
    "did not hand it over. Copy the picture there again and paste it, or save it to a file and use Insert > Picture "
    "with that file.");

// What is done while the paste waits: a letter and Enter pressed at the designer once the owner was
// asked (through the X server) and a letter and Esc once the box stands, and what is done at the
// box.
enum class AtTheBox { Nothing, Letter, Esc, Cancel };
struct Meanwhile {
    bool keysAtTheDesigner = false;
    AtTheBox atTheBox = AtTheBox::Nothing;
};

// Does `step` from the waiting paste's own event loop; notes what the box said.
class WhileItWaits {
public:
    WhileItWaits(OwnerProcess& owner, QWidget& designer, Meanwhile step) : m_owner(owner), m_designer(designer), m_step(step)
    {
        QObject::connect(&m_clock, &QTimer::timeout, [this] { tick(); });
        m_clock.start(20);
    }

    QString boxSaid;   // the box's words and its button
    bool atTheDesigner = false;
    bool atTheBox = false;

private:
    void tick()
    {
        if (const QByteArray said = m_owner.said(); !said.contains("asked ") && !said.contains("held "))
            return;
        if (m_step.keysAtTheDesigner && !atTheDesigner) {
            atTheDesigner = true;
            pressAt(m_designer.winId(), {LetterX, Return});
        }
        QDialog* box = waitBox();
        if (!box || atTheBox || !box->isActiveWindow())
            return;
        atTheBox = true;
        boxSaid = box->windowTitle() + QLatin1Char('|') + box->findChild<QLabel*>()->text();
        for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons())
            boxSaid += QLatin1Char('|') + button->text();
        // The box's own keys as the window system hands them to it, the designer's while it stands.
        if (m_step.keysAtTheDesigner) {
            QTest::keyClick(m_designer.windowHandle(), Qt::Key_X);
            QTest::keyClick(m_designer.windowHandle(), Qt::Key_Escape);
        }
        if (m_step.atTheBox == AtTheBox::Letter)
            QTest::keyClick(box->windowHandle(), Qt::Key_X);
        else if (m_step.atTheBox == AtTheBox::Esc)
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        else if (m_step.atTheBox == AtTheBox::Cancel)
            QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }

    OwnerProcess& m_owner;
    QWidget& m_designer;
    Meanwhile m_step;
    QTimer m_clock;
};

class SilentViewerTest : public RealClipboardTest {
protected:
    void TearDown() override
    {
        ClipboardForms::setOwnerBound(bound);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RealClipboardTest::TearDown();
    }

    // A viewer's photograph as its owner offers it, with `pace` (silent, dies=...) after it.
    QStringList viewer(const QString& pace)
    {
        if (photo.isEmpty())
            photo = userFile(QStringLiteral("IMG_3050.jpg"), testsupport::photoJpeg(1800, 1200, 7));
        return QStringList{QStringLiteral("convert"), photo, QStringLiteral("piece=65536")} + pace.split(QLatin1Char(' '));
    }

    const std::chrono::milliseconds bound = ClipboardForms::ownerBound();
    QString photo;
};

TEST_F(SilentViewerTest, APasteWaitsOneBoundCanBeCancelledAndActsOnNoKeyPressedMeanwhile)
{
    const struct {
        const char* what;
        QString pace;
        std::chrono::milliseconds bound; // long where the wait must end before it
        Meanwhile step;
        bool german;
        QString said;
    } cases[] = {
        {"a viewer that stopped: given up at the bound", "silent", 2500ms, {}, false, silence("2.5")},
        {"in the German program", "silent", 2500ms, {}, true, silence("2,5")},
        {"keys pressed at the designer and at the box meanwhile: none acted on", "silent", 2500ms,
         {true, AtTheBox::Letter}, false, silence("2.5")},
        {"Esc at the box: cancelled, nothing said", "silent", 120s, {true, AtTheBox::Esc}, false, {}},
        {"the box's Cancel: cancelled, nothing said", "silent", 120s, {false, AtTheBox::Cancel}, false, {}},
        {"a viewer that dies when asked: freed as one that did not hand it over", "dies=0", 120s, {}, false,
         NotHandedOver},
        {"a viewer that dies between the pieces of its photo", "dies=2", 120s, {}, false, NotHandedOver},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.what);
        ClipboardForms::setOwnerBound(shape.bound);
        if (shape.german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        OwnerProcess owner(viewer(shape.pace));
        ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
        ASSERT_TRUE(offered({QStringLiteral("image/png"), QStringLiteral("image/jpeg")}));
        if (shape.pace == QLatin1String("silent")) {
            ASSERT_TRUE(offered({QStringLiteral("image/png"), QStringLiteral("image/bmp"), QStringLiteral("image/jpeg"),
                                 QStringLiteral("image/tiff")}));
        }
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        window->editor().setPlainText(QStringLiteral("Our first dance"));
        window->editor().document()->setModified(false);
        const bool waitsForTheBound = shape.bound < 60s;
        {
            WhileItWaits meanwhile(owner, *window, shape.step);
            pressCtrlV(*window);
            if (shape.step.atTheBox != AtTheBox::Nothing || waitsForTheBound) {
                EXPECT_TRUE(meanwhile.atTheBox) << "the box stood";
                EXPECT_EQ(meanwhile.boxSaid, edition::productName() + QStringLiteral(
                                                 "|Waiting for the program that copied what you paste to hand it over...|Cancel"));
            }
        }
        // Anything still queued is handed out now: it must find nothing to act on.
        QTest::qWait(100);
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('\n')).toStdString(), shape.said.toStdString());
        EXPECT_TRUE(window->isVisible()) << "the designer stays open";
        EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Our first dance"));
        EXPECT_FALSE(window->documentChanged());
        // The one form asked, none after it.
        EXPECT_EQ(owner.said().toStdString(), "asked image/jpeg\n");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        window->close();
        EXPECT_FALSE(window->isVisible()) << "closed without a question: nothing changed";
        const QString ended = owner.quit();
        EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
}

// The designer as the stationery window opens it, over its own modal loop: a key at the designer
// while the paste waits is not acted on after it, Esc at the box ends the wait, and the designer
// stays open until it is closed.
TEST_F(SilentViewerTest, TheDesignerTheStationeryWindowOpensStaysOpenThroughACancelledWait)
{
    ClipboardForms::setOwnerBound(120s);
    OwnerProcess owner(viewer(QStringLiteral("silent")));
    ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
    ASSERT_TRUE(offered({QStringLiteral("image/jpeg")}));
    dialogs.messages.clear();
    const auto stationery = stationerytest::openedOn(QStringLiteral("Wedding Invitations (Classic)"));
    bool openAfterThePaste = false;
    QString textAfterThePaste;
    QTimer::singleShot(0, [&] {
        frmStationeryDesign* designer = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<frmStationeryDesign*>(top); found && found->isVisible())
                    designer = found;
            return designer != nullptr;
        }));
        const QString before = designer->editor().toPlainText();
        {
            WhileItWaits meanwhile(owner, *designer, {true, AtTheBox::Esc});
            pressCtrlV(*designer);
            EXPECT_TRUE(meanwhile.atTheBox);
        }
        QTest::qWait(100);
        openAfterThePaste = designer->isVisible();
        textAfterThePaste = designer->editor().toPlainText() == before ? QStringLiteral("as it was")
                                                                        : designer->editor().toPlainText();
        dialogs.answers = {MsgAnswer::No};
        designer->close();
    });
    testsupport::control<QPushButton>(*stationery, QStringLiteral("cmdSetup(0)"))->click();
    EXPECT_TRUE(openAfterThePaste);
    EXPECT_EQ(textAfterThePaste, QStringLiteral("as it was"));
    EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(owner.said().toStdString(), "asked image/jpeg\n");
    const QString ended = owner.quit();
    EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
}

// An image viewer offers its file as a file list and as six forms of text besides its pictures and,
// here, a web page's HTML. Stopped by the system after it copied, it answers nothing; or it lists its
// forms and hands none over. A paste into the body or into a header waits one bound for all of
// them together: the box stands while the first thing asked is waited for, nothing else is asked
// after it, keys pressed meanwhile go nowhere, Esc or Cancel ends the wait, and at the bound the
// refusal is said in a whole sentence.
TEST_F(SilentViewerTest, APasteIntoTheBodyOrAHeaderWaitsOneBoundForEveryFormAViewerOffers)
{
    const QString html = userFile(QStringLiteral("page.html"), "<p>Our <b>first</b> dance</p>");
    const struct {
        const char* what;
        bool header;
        bool stopped;
        std::chrono::milliseconds bound;
        Meanwhile step;
        bool german;
        QString said;
        const char* asked; // of the viewer, since it stopped where it did
    } cases[] = {
        {"stopped; the body; keys meanwhile; given up at the bound", false, true, 2500ms, {true, AtTheBox::Letter},
         false, silence("2.5"), "held TARGETS\n"},
        {"stopped; the body; Esc at the box", false, true, 120s, {true, AtTheBox::Esc}, false, {}, "held TARGETS\n"},
        {"stopped; a header; keys meanwhile; German", true, true, 2500ms, {true, AtTheBox::Letter}, true,
         silence("2,5"), "held TARGETS\n"},
        {"stopped; a header; Cancel", true, true, 120s, {false, AtTheBox::Cancel}, false, {}, "held TARGETS\n"},
        {"lists its forms and hands none over; the body: its file list asked, nothing after", false, false, 2500ms,
         {}, false, silence("2.5"), "asked text/uri-list\n"},
        {"lists its forms and hands none over; a header", true, false, 2500ms, {}, false, silence("2.5"),
         "asked text/uri-list\n"},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.what);
        ClipboardForms::setOwnerBound(shape.bound);
        if (shape.german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        OwnerProcess owner(viewer(QStringLiteral("texts html=") + html + (shape.stopped ? QString() : QStringLiteral(" silent"))));
        ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
        ASSERT_TRUE(offered({QStringLiteral("text/uri-list"), QStringLiteral("text/plain"), QStringLiteral("text/html"),
                             QStringLiteral("image/png"), QStringLiteral("image/jpeg")}));
        if (shape.stopped) {
            ASSERT_TRUE(owner.stop());
        }
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        window->editor().setPlainText(QStringLiteral("Our first dance"));
        window->editor().document()->setModified(false);
        QString header;
        bool boxStood = false;
        QString boxSaid;
        if (shape.header) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto* editor = testsupport::control<QTextEdit>(*dialog, QStringLiteral("txtHeader"));
                editor->setFocus();
                QTest::keyClicks(editor, QStringLiteral("Smiths"));
                {
                    WhileItWaits meanwhile(owner, *dialog, shape.step);
                    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
                    boxStood = meanwhile.atTheBox;
                    boxSaid = meanwhile.boxSaid;
                }
                QTest::qWait(100);
                header = editor->toPlainText();
                testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdButton(1)"))->click();
            });
            window->runCommand(QStringLiteral("btnHeadersAndFooters"));
            EXPECT_EQ(header, QStringLiteral("Smiths"));
        } else {
            WhileItWaits meanwhile(owner, *window, shape.step);
            pressCtrlV(*window);
            boxStood = meanwhile.atTheBox;
            boxSaid = meanwhile.boxSaid;
        }
        QTest::qWait(100);
        EXPECT_TRUE(boxStood) << "the box stood while the first form asked was waited for";
        EXPECT_EQ(boxSaid, edition::productName()
                               + QStringLiteral("|Waiting for the program that copied what you paste to hand it over...|Cancel"));
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('\n')).toStdString(), shape.said.toStdString());
        EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Our first dance"));
        EXPECT_FALSE(window->documentChanged());
        EXPECT_EQ((shape.stopped ? owner.saidSinceStopped() : owner.said()).toStdString(), shape.asked);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        window->close();
        EXPECT_FALSE(window->isVisible()) << "closed without a question: nothing changed";
        const QString ended = owner.quit();
        EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
}

// Tells the owner, a drag source, to drag its forms over the window of `target` to `at` of it and
// drop them there; true once it was done (the drop taken and finished, or not taken).
bool dragged(OwnerProcess& owner, QWidget& target, QPoint at)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(target.window()));
    const QPoint screen = target.mapToGlobal(at);
    owner.tell(QStringLiteral("drag %1 %2 %3").arg(target.window()->winId()).arg(screen.x()).arg(screen.y()).toLatin1());
    return QTest::qWaitFor([&owner] { return owner.said().contains("finished\n") || owner.said().contains("not taken\n"); },
                           300000);
}

// The forms the owner was asked for, a line each.
std::string askedOf(OwnerProcess& owner)
{
    std::string asked;
    for (const QByteArray& line : owner.said().split('\n'))
        if (line.startsWith("asked "))
            asked += line.toStdString() + "\n";
    return asked;
}

// An image viewer's photo dragged onto the body or onto a header, with its file list, its text and
// a web page's HTML. A viewer that hands none of them over holds the drop one bound for all of them
// together, as a paste: the box stands, keys pressed meanwhile go nowhere, Esc or Cancel ends the
// wait, at the bound the refusal is said in a whole sentence, and nothing goes in. One that hands
// them over has its photo put where it was dropped, and a browser's words dropped come in.
TEST_F(SilentViewerTest, ADropFromAnotherProgramWaitsOneBoundForItsFormsAsAPasteDoes)
{
    const QString html = userFile(QStringLiteral("page.html"), "<p>Our <b>first</b> dance</p>");
    const struct {
        const char* what;
        bool header;
        const char* source; // the owner's pace: an image viewer, silent or not, or a browser
        std::chrono::milliseconds bound;
        Meanwhile step;
        bool german;
        QString said;
    } cases[] = {
        {"the body; keys meanwhile; given up at the bound", false, "texts silent", 2500ms, {true, AtTheBox::Letter},
         false, dropSilence("2.5")},
        {"the body; Esc at the box", false, "texts silent", 120s, {true, AtTheBox::Esc}, false, {}},
        {"a header; keys meanwhile; German; given up at the bound", true, "texts silent", 2500ms,
         {true, AtTheBox::Letter}, true, dropSilence("2,5")},
        {"a header; Cancel", true, "texts silent", 120s, {false, AtTheBox::Cancel}, false, {}},
        {"the body; a viewer that answers: its photo in", false, "texts", 120s, {}, false, {}},
        {"a header; a viewer that answers: its photo in", true, "texts", 120s, {}, false, {}},
        {"the body; a browser's words", false, "words", 120s, {}, false, {}},
        {"a header; a browser's words", true, "words", 120s, {}, false, {}},
        {"the body; a browser's two forms, named as the drag enters", false, "words few", 120s, {}, false, {}},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.what);
        ClipboardForms::setOwnerBound(shape.bound);
        if (shape.german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const bool silent = QByteArray(shape.source).contains("silent");
        const bool words = QByteArray(shape.source).startsWith("words");
        OwnerProcess owner(viewer(QStringLiteral("drags html=") + html + QLatin1Char(' ') + QLatin1String(shape.source)));
        ASSERT_TRUE(owner.failure().isEmpty()) << qPrintable(owner.failure());
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        window->editor().setPlainText(QStringLiteral("Our first dance"));
        window->editor().document()->setModified(false);
        bool done = false;
        bool boxStood = false;
        QString boxSaid;
        QStringList pictures;
        QString text;
        const auto dropOn = [&](QWidget& top, QTextEdit& editor) {
            WhileItWaits meanwhile(owner, top, shape.step);
            done = dragged(owner, *editor.viewport(), QPoint(editor.viewport()->width() / 2, 30));
            boxStood = meanwhile.atTheBox;
            boxSaid = meanwhile.boxSaid;
            QTest::qWait(100);
            pictures = picturesOf(*editor.document());
            text = editor.toPlainText();
        };
        if (shape.header) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto* editor = testsupport::control<QTextEdit>(*dialog, QStringLiteral("txtHeader"));
                editor->setFocus();
                QTest::keyClicks(editor, QStringLiteral("Smiths"));
                dropOn(*dialog, *editor);
                testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdButton(1)"))->click();
            });
            window->runCommand(QStringLiteral("btnHeadersAndFooters"));
        } else {
            window->activateWindow();
            dropOn(*window, window->editor());
        }
        EXPECT_TRUE(done) << "the drop was taken and finished: " << owner.said().toStdString();
        const QString before = shape.header ? QStringLiteral("Smiths") : QStringLiteral("Our first dance");
        if (silent) {
            EXPECT_TRUE(boxStood) << "the box stood while the first form asked was waited for";
            EXPECT_EQ(boxSaid, edition::productName()
                                   + QStringLiteral("|Waiting for the program you dragged from to hand over what you "
                                                    "dropped...|Cancel"));
            EXPECT_EQ(text, before);
            EXPECT_TRUE(pictures.isEmpty());
            // The file list asked first, nothing after it.
            EXPECT_EQ(askedOf(owner), "asked text/uri-list\n");
        } else if (words) {
            EXPECT_FALSE(boxStood);
            EXPECT_TRUE(pictures.isEmpty());
            EXPECT_TRUE(text.contains(before));
            EXPECT_EQ(text.count(QLatin1String("first dance")), shape.header ? 1 : 2) << qPrintable(text);
            // Its HTML read once, from the drag itself, and nothing else.
            EXPECT_EQ(askedOf(owner), "asked text/html\n");
        } else {
            EXPECT_FALSE(boxStood);
            EXPECT_EQ(pictures.size(), 1) << "the photo dropped";
            EXPECT_TRUE(text.contains(before));
        }
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('\n')).toStdString(), shape.said.toStdString());
        if (silent || shape.header) {
            EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Our first dance"));
            EXPECT_FALSE(window->documentChanged());
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        dialogs.answers = {MsgAnswer::No};
        window->close();
        EXPECT_FALSE(window->isVisible());
        const QString ended = owner.quit();
        EXPECT_TRUE(ended.isEmpty()) << qPrintable(ended);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
}

} // namespace
} // namespace realclipboard
