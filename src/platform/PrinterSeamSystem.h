#pragma once

namespace platform {

// Installs the system's printers (as the print system lists them) as the printer seam in force.
// The program calls this once at start; tests install their own fixed lists instead.
void useSystemPrinters();

} // namespace platform
