#include "checklists/CheckListPrompts.h"

#include "platform/DialogSeam.h"

#include <QCoreApplication>

namespace checklists {

Prompts messageBoxPrompts(QWidget* parent)
{
    Prompts prompts;
    prompts.ask = [parent](Question question) {
        const platform::MsgIcon icon =
            question == Question::RemoveCheckLists ? platform::MsgIcon::Exclamation : platform::MsgIcon::Question;
        switch (platform::msgBox(parent, questionText(question), platform::MsgButtons::YesNoCancel, icon)) {
        case platform::MsgAnswer::Yes: return Answer::Yes;
        case platform::MsgAnswer::No: return Answer::No;
        default: return Answer::Cancel;
        }
    };
    prompts.tellDatePassed = [parent] {
        platform::msgBox(parent, datePassedText(), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());
    };
    return prompts;
}

} // namespace checklists
