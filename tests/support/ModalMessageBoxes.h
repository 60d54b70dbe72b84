#pragma once
#include "platform/DialogSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

// Shows every message in the program's own modal QMessageBox and answers it from inside the box's
// event loop once the box is the active window, clicking its button or pressing Enter as a user
// does: the focus goes to the box and comes back as the user sees it. The records are the scripted
// ones; so are the answers clicked.
class ModalMessageBoxes : public platform::ScriptedDialogs {
public:
    // How each box is answered: by a click on the scripted answer's button, or by Enter pressed on
    // the box's window, which gives whatever button the box has made its default, or by Escape,
    // which gives the button the box closes with.
    enum class Answer { Click, Enter, Escape };
    Answer by = Answer::Click;

    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        const platform::MsgAnswer answer = ScriptedDialogs::message(parent, request);
        QTimer::singleShot(0, [answer, how = by] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no message box";
            (void)QTest::qWaitForWindowActive(box);
            if (how != Answer::Click) {
                // Through the window, as the keyboard's key reaches the box's focused button.
                QTest::keyClick(box->windowHandle(), how == Answer::Enter ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (answerOf(box->standardButton(button)) == answer) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            // A box the script has no answer for fails the test in words rather than waiting.
            ADD_FAILURE() << "no button for the scripted answer on: " << box->text().toStdString();
            box->reject();
        });
        const platform::MsgAnswer given = platform::realDialogSeam().message(parent, request);
        // As the window manager does once the box is gone, the owner is made active again.
        if (parent)
            QApplication::setActiveWindow(parent->window());
        return given;
    }

private:
    static platform::MsgAnswer answerOf(QMessageBox::StandardButton button)
    {
        using platform::MsgAnswer;
        const std::pair<QMessageBox::StandardButton, MsgAnswer> answers[] = {
            {QMessageBox::Ok, MsgAnswer::Ok},         {QMessageBox::Cancel, MsgAnswer::Cancel},
            {QMessageBox::Abort, MsgAnswer::Abort},   {QMessageBox::Retry, MsgAnswer::Retry},
            {QMessageBox::Ignore, MsgAnswer::Ignore}, {QMessageBox::Yes, MsgAnswer::Yes},
            {QMessageBox::No, MsgAnswer::No},
        };
        for (const auto& [standard, answer] : answers)
            if (standard == button)
                return answer;
        return MsgAnswer::Ok;
    }
};

} // namespace testsupport
