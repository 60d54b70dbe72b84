#pragma once
#include "platform/CDBConnection.h"

namespace platform {

// What a rule whose outcome holds a `result` returns when a step failed: why, and every other
// member as it starts.
template <typename Outcome>
Outcome failedWith(const DbResult& result)
{
    Outcome outcome{};
    outcome.result = result;
    return outcome;
}

} // namespace platform
