#pragma once
#include "reports/ExportWriters.h"

class QObject;

namespace reports {

// The pages of a run report as the exports need them, read from the report's own page items
// (never from painted glyphs): each item's whole text in one field, a line of its own per line
// break of a value, check boxes as ballot boxes, pictures as PNG.
exporting::Pages recordPages(QObject& report);

} // namespace reports
