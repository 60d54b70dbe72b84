#pragma once
#include <QLoggingCategory>

// What start-up did, for tests and for diagnosing a start that went wrong; off unless enabled
// with the logging rule "orvelle.startup.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
