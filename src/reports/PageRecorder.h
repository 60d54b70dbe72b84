#pragma once
#include "reports/ExportWriters.h"

class QObject;

namespace reports {

// The pages of a run report as the exports need them: the report draws each page on a device
// that keeps the texts and pictures it is given, with their places, instead of painting them.
exporting::Pages recordPages(QObject& report);

} // namespace reports
