#pragma once
#include "platform/PrinterSeam.h"

#include <QString>
#include <QtGlobal>
#include <string_view>

namespace platform {

// Installs the system's printers (as the print system lists them) as the printer seam in force.
// The program calls this once at start; tests install their own fixed lists instead.
void useSystemPrinters();

// The bin of the print system's paper source `keyword` (an Internet Printing Protocol media source
// such as "auto" or "tray-2"), found at `place` in the printer's list and named `shown` by the
// print system (empty, or the keyword itself, when it has no name for it). The codes are stored
// with the page settings, so each source keeps its code.
PrinterChoice binOfSource(std::string_view keyword, qint32 place, const QString& shown);

} // namespace platform
