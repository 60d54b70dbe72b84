/*
 * Tests the dialog seam. msgBox, confirmDelete and dialogs() show real Qt boxes unless a
 * ScriptedDialogs object is alive; while one is, it records each request and returns its queued
 * answers or files. Tests with real boxes answer the modal box from a zero-delay timer, which
 * fires once the box's event loop runs, and read its title, width, default button and the override
 * cursor. Scripts nest: when one is destroyed, the seam active before it takes over again.
 */
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(DialogSeam, ScriptedAnswersAreUsedInOrderThenTheDefaultButton)
{
    ScriptedDialogs script;
    // One queued answer: the first call gets No, and the second, with the queue empty, falls back
    // to the default button, Yes.
    script.answers = {MsgAnswer::No};
    EXPECT_EQ(msgBox(nullptr, QStringLiteral("Delete?"), MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    EXPECT_EQ(msgBox(nullptr, QStringLiteral("Again?"), MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);

    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Delete?"));
    // Without a title of its own, a message gets the edition's product name as its title.
    EXPECT_EQ(script.messages[0].title, edition::productName());
    EXPECT_EQ(script.messages[0].icon, MsgIcon::Question);
}

TEST(DialogSeam, CancelledFileDialogGivesAnEmptyName)
{
    ScriptedDialogs script;
    // One queued file: the first request returns it, and the second has none left and returns an
    // empty name as a cancelled dialog would; both requests are recorded.
    script.files = {QStringLiteral("/tmp/a.txt")};
    FileRequest request;
    request.filter = QStringLiteral("Text Files (*.txt)");
    EXPECT_EQ(dialogs().fileName(nullptr, request), QStringLiteral("/tmp/a.txt"));
    EXPECT_TRUE(dialogs().fileName(nullptr, request).isEmpty());
    EXPECT_EQ(script.fileRequests.size(), 2u);
}

TEST(DialogSeam, NestedScriptsRestoreThePreviousSeam)
{
    ScriptedDialogs outer;
    {
        // While alive, the inner script receives every message, so the outer one records only the
        // later message, with its explicit title kept as given.
        ScriptedDialogs inner;
        msgBox(nullptr, QStringLiteral("inner"));
        EXPECT_EQ(inner.messages.size(), 1u);
    }
    msgBox(nullptr, QStringLiteral("outer"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Title"));
    ASSERT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].title, QStringLiteral("Title"));
}

// A short text under a longer title used to make a box so narrow that the window manager cut the
// title ("URL Fa..."): the real box is as wide as its title needs, and an untitled box carries the
// product name.
TEST(DialogSeam, RealMessageBoxIsWideEnoughForItsWholeTitle)
{
    struct Case {
        QString title;
        QString expectedTitle;
    };
    const Case cases[] = {{QStringLiteral("Browser Not Found"), QStringLiteral("Browser Not Found")},
                          {QString(), edition::productName()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.expectedTitle));
        QString shownTitle;
        int shownWidth = 0;
        // The zero-delay timer fires inside the modal box's event loop, so activeModalWidget is
        // the box; clicking Ok ends it and lets the call return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            shownWidth = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        MessageRequest request;
        request.text = QStringLiteral("No.");
        request.title = c.title;
        EXPECT_EQ(dialogs().message(nullptr, request), MsgAnswer::Ok);
        EXPECT_EQ(shownTitle, c.expectedTitle);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The shown width must exceed the title's width in a bold application font by more than
        // 100 pixels.
        EXPECT_GT(shownWidth, QFontMetrics(bold).horizontalAdvance(c.expectedTitle) + 100);
    }
}

// Enter on a question that deletes answers No: the real box has No as its default button.
TEST(DialogSeam, ADeleteQuestionHasNoAsItsDefaultButton)
{
    QString defaultText;
    QTimer::singleShot(0, [&defaultText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (QPushButton* chosen = box->defaultButton())
            defaultText = chosen->text().remove(QLatin1Char('&'));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return on the box triggers its default button, so confirmDelete answers false.
        QApplication::sendEvent(box, &enter);
    });
    EXPECT_FALSE(confirmDelete(nullptr, QStringLiteral("Delete the Bakers?")));
    EXPECT_EQ(defaultText, QStringLiteral("No"));

    ScriptedDialogs script;
    // With the script and no queued answer the default No is used; once Yes is queued, the second
    // recorded message shows YesNo buttons, No as default and the caller's icon.
    EXPECT_FALSE(confirmDelete(nullptr, QStringLiteral("Delete the Bakers?")));
    script.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(confirmDelete(nullptr, QStringLiteral("Delete the Bakers?"), MsgIcon::Information));
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(script.messages[1].defaultButton, NoButton);
    EXPECT_EQ(script.messages[1].icon, MsgIcon::Information);
    EXPECT_EQ(script.messages[1].title, edition::productName());
}

// A message shown in the middle of a piece of work (no printers found while a dialog loads) is
// answered under the normal pointer; the work's hourglasses are back once the box closes.
TEST(DialogSeam, ARealMessageBoxShowsTheNormalPointerOverBusyWork)
{
    // Two override cursors are stacked, Wait from the WaitCursor and then Busy; none is shown over
    // the box, and both are back once it closes.
    const WaitCursor outer;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool hourglassOverBox = true;
    QTimer::singleShot(0, [&hourglassOverBox] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        hourglassOverBox = QApplication::overrideCursor() != nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(msgBox(nullptr, QStringLiteral("You do not have any printers installed.")), MsgAnswer::Ok);
    EXPECT_FALSE(hourglassOverBox);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // Popping the test's own Busy cursor leaves the Wait cursor pushed by outer on top.
    QApplication::restoreOverrideCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}
