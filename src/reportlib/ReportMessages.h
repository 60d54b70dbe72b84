#pragma once
#include "platform/MessageRequest.h"
#include "platform/ScopedSeam.h"

#include <QString>
#include <deque>
#include <vector>

// The messages a report shows while it runs ("Nothing to print!", a column limit, no guests
// chosen). The library shows no window itself: whoever loads it sets a host that shows them (the
// program sets one that goes through its dialog seam) and tests set a scripted one.
namespace reportlib {

class MessageHost {
public:
    virtual ~MessageHost() = default;
    virtual platform::MsgAnswer show(const platform::MessageRequest& request) = 0;
};

// The host in force, or null when none is set.
MessageHost* messageHost();
// Installs `host` (not owned); nullptr leaves the library without one.
void setMessageHost(MessageHost* host);

// The title of the library's messages unless a report gives its own.
QString messageTitle();

// Shows `request` through the host in force and returns the answer; an empty title becomes the
// library's. Without a host the run cannot go on as the report means it to: this throws the
// ReportError that ends the run, so the caller sees why.
platform::MsgAnswer showMessage(platform::MessageRequest request);

// A host that answers from a queue and records every request, for tests. It installs itself and
// puts the previous host back when it goes.
class ScriptedMessages : public platform::ScopedSeam<MessageHost> {
public:
    ScriptedMessages();

    // Used in order; when empty, the answer of the request's default button.
    std::deque<platform::MsgAnswer> answers;
    std::vector<platform::MessageRequest> requests;

    platform::MsgAnswer show(const platform::MessageRequest& request) override;
};

} // namespace reportlib
