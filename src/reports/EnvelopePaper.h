#pragma once
#include "reports/CatalogueRules.h"

#include <QPageLayout>

class QPrinter;

namespace reports {

// The envelope's paper as it feeds, landscape, whatever orientation the piece keeps; the printer's
// own paper where the piece names none that is known.
QPageLayout envelopeLayout(const QPrinter& printer, const EnvelopePaper& paper);

// Sets `printer` up for an envelope piece: its bin, its paper (a driver paper code, or its own
// size from 256 on) and landscape, whatever orientation the piece keeps.
void applyEnvelopePaper(QPrinter& printer, const EnvelopePaper& paper);

} // namespace reports
