#include "shell/StartupLog.h"

// Defined with the rules, which log their steps too; the windows of start-up use it from here.
Q_LOGGING_CATEGORY(lcStartup, "orvelle.startup", QtWarningMsg)
