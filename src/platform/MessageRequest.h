#pragma once
#include <QString>
#include <vector>

// What a message box says and offers, apart from any window: the dialog seam shows these, and
// code below the widgets (the report library) hands them to whoever shows them for it.
namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // Index of the default button among `buttons` (0 = first).
    int defaultButton = 0;
};

// The answers of a box with these buttons, in the order the buttons stand.
std::vector<MsgAnswer> answersOf(MsgButtons buttons);
// The answer a user gives by pressing Enter on a message box with these buttons.
MsgAnswer defaultAnswer(MsgButtons buttons, int defaultButton = 0);

// The one question asked before a job that would come out other than asked (a line cut, a card
// overrun, addresses too close): Yes prints anyway, No, the default, prints nothing and shows no
// preview. `question` ends by asking; an empty `title` is the one whoever shows it gives.
MessageRequest printAnywayRequest(const QString& question, const QString& title = {});

} // namespace platform
