/*
 * Keeps the library's message host in a slot shared through platform::installedSeam and routes
 * every report message through it. showMessage fills in the library's title and throws ReportError
 * when no host is installed. ScriptedMessages hands that slot and setMessageHost to ScopedSeam.
 */
#include "reportlib/ReportMessages.h"

#include "reportlib/ReportBase.h"

#include <QCoreApplication>

namespace reportlib {
namespace {

MessageHost*& current() { return platform::installedSeam<MessageHost>(); }

} // namespace

MessageHost* messageHost() { return current(); }

void setMessageHost(MessageHost* host) { current() = host; }

QString messageTitle() { return QStringLiteral("OrvReports"); }

platform::MsgAnswer showMessage(platform::MessageRequest request)
{
    if (request.title.isEmpty())
        request.title = messageTitle();
    if (!current())
        throw ReportError(QCoreApplication::translate("reportlib",
                                                      "The report could not show the message \"%1\": the report library "
                                                      "was loaded without a way to show messages.")
                              .arg(request.text));
    return current()->show(request);
}

ScriptedMessages::ScriptedMessages() : ScopedSeam(current(), setMessageHost) {}

platform::MsgAnswer ScriptedMessages::show(const platform::MessageRequest& request)
{
    requests.push_back(request);
    // Once the queue is used up, each further request gets its default button's answer, so a test
    // scripts only the answers that differ.
    if (answers.empty())
        return platform::defaultAnswer(request.buttons, request.defaultButton);
    const platform::MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace reportlib
