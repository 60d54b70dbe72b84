#pragma once
#include <QString>

// The main window hands dates and times around in three format texts ("MM/dd/yyyy", "h:nn AP",
// "h:mm AMPM"), written with the tokens the stored layouts and the report library know. This is the
// one place that turns them into Qt's format strings for display and input.
namespace platform {

// DateFormat → Qt: "yyyy", "yy", "MMMM", "MMM", "MM", "M", "dddd", "ddd", "dd", "d" carry over.
QString qtDateFormat(const QString& dateFormat);
// TimeFormat ("nn" minutes, "AP" designator) or GridTimeFormat ("mm" minutes, "AMPM") → Qt.
QString qtTimeFormat(const QString& timeFormat);

} // namespace platform
