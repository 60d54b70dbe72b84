#pragma once
#include "reports/CatalogueRules.h"

class QPrinter;

namespace reports {

// Sets `printer` up for an envelope piece: its bin, its paper (a driver paper code, or its own
// size from 256 on) and landscape, whatever orientation the piece keeps.
void applyEnvelopePaper(QPrinter& printer, const EnvelopePaper& paper);

} // namespace reports
