#include "events/EditorQuestions.h"

#include "platform/DialogSeam.h"

#include <QCoreApplication>

namespace events {

bool confirmDiscardingChanges(QWidget* editor)
{
    const QString question = QCoreApplication::translate(
        "events", "You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");
    // The answer that throws work away is never the one Enter gives.
    return platform::confirmDelete(editor, question);
}

} // namespace events
