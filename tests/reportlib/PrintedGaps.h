#pragma once
#include "reportlib/PageModel.h"

#include <QStringList>

// Where the letters of a laid-out page print, as a reader of the page sees them.
namespace printedgaps {

// Every pair of texts of `page` (check box captions too) that print on one line with less than
// the width of a space between them, or over each other: one description a pair. A reader of the
// page (pdftotext, a screen reader, a copy) takes such neighbours for one word. The texts are
// placed as the painter places them: wrapped by `measure` at their boxes' widths, each line as
// wide as its letters (at most its box) and aligned in its box.
QStringList neighboursCloserThanASpace(const reportlib::Page& page, const platform::TextMeasure& measure);

} // namespace printedgaps
