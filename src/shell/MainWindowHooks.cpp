/*
 * Holds the one process-wide set of hooks, created on first use.
 */
#include "shell/MainWindowHooks.h"

namespace shell {

MainWindowHooks& mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

} // namespace shell
