#pragma once
#include "platform/PrinterSeam.h"

#include <QString>
#include <QtGlobal>
#include <string_view>

class QPrinter;

namespace platform {

// Installs the system's printers (as the print system lists them) as the printer seam in force.
// The program calls this once at start; tests install their own fixed lists instead.
void useSystemPrinters();

// The bin of the print system's paper source `keyword` (an Internet Printing Protocol media source
// such as "auto" or "tray-2"), found at `place` in the printer's list and named `shown` by the
// print system (empty, or the keyword itself, when it has no name for it). The codes are stored
// with the page settings, so each source keeps its code.
PrinterChoice binOfSource(std::string_view keyword, qint32 place, const QString& shown);

// Asks the print system to take the paper for `printer`'s next job from bin `bin` (a code of
// binOfSource), unless the print dialog chose a source itself. Call it after the print dialog,
// which clears what was set before it; a bin the chosen printer has no source for, 0 among them,
// leaves the printer's own choice.
void choosePaperSource(QPrinter& printer, qint32 bin);

} // namespace platform
