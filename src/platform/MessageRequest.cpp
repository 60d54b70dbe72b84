/*
 * Maps a box's buttons to the answers they give, in the order they stand, and picks the answer
 * Enter gives by indexing that list. printAnywayRequest builds the one print-anyway question with
 * No as its default.
 */
#include "platform/MessageRequest.h"

namespace platform {

std::vector<MsgAnswer> answersOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgAnswer::Ok};
    case MsgButtons::OkCancel:
        return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel:
        return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo:
        return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel:
        return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    // Reached only for a value outside the enumeration, since every enumerator returns above; such
    // a box offers a lone Ok.
    return {MsgAnswer::Ok};
}

MsgAnswer defaultAnswer(MsgButtons buttons, int defaultButton)
{
    const auto list = answersOf(buttons);
    const auto index = static_cast<size_t>(defaultButton);
    // An index past the list takes the first button, and so does a negative one, which the cast
    // turns into a huge unsigned value: YesNo with 5 gives Yes.
    return list[index < list.size() ? index : 0];
}

MessageRequest printAnywayRequest(const QString& question, const QString& title)
{
    // Enter takes No, the second button: the answer that loses nothing.
    return {question, title, MsgIcon::Exclamation, MsgButtons::YesNo, 1};
}

} // namespace platform
