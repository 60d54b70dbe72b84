/*
 * Turns the generator's two prompts into message boxes through the dialog seam: each question
 * becomes a Yes/No/Cancel box and the past-date notice becomes an OK box. Both lambdas capture the
 * parent widget pointer itself, so the prompts may only be called while that widget still exists.
 */
#include "checklists/CheckListPrompts.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"

#include <QCoreApplication>

namespace checklists {

Prompts messageBoxPrompts(QWidget* parent)
{
    Prompts prompts;
    prompts.ask = [parent](Question question) {
        const platform::MsgIcon icon =
            question == Question::RemoveCheckLists ? platform::MsgIcon::Exclamation : platform::MsgIcon::Question;
        platform::MessageRequest request;
        request.text = questionText(question);
        request.title = edition::productName();
        request.icon = icon;
        request.buttons = platform::MsgButtons::YesNoCancel;
        // Removing the checklists deletes them: No is the default there.
        request.defaultButton = question == Question::RemoveCheckLists ? platform::NoButton : 0;
        // Any answer other than Yes or No, including closing the box, becomes Cancel, which the
        // generator's Outcome reports as a refusal.
        switch (platform::dialogs().message(parent, request)) {
        case platform::MsgAnswer::Yes: return Answer::Yes;
        case platform::MsgAnswer::No: return Answer::No;
        default: return Answer::Cancel;
        }
    };
    prompts.tellDatePassed = [parent] {
        // This notice takes the application name as its title, while the questions take the
        // edition's product name.
        platform::msgBox(parent, datePassedText(), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());
    };
    return prompts;
}

} // namespace checklists
