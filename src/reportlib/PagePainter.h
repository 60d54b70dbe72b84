#pragma once
#include "reportlib/PageModel.h"

#include <QPageRanges>
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;
class QPagedPaintDevice;

// The one routine that draws laid-out pages, on the screen, a printer or into a PDF file.
namespace platform {
class TextMeasure;
}

namespace reportlib::painting {

class TextFits;

// Draws `page` with `painter`, whose transformation already maps one unit to one point. Texts are
// wrapped and fitted by the measure of `fits`, those of the model the page belongs to (fitsOf); a
// text a check fitted is drawn from the fit kept there.
void paintPage(QPainter& painter, const Page& page, const TextFits& fits);

// How the text `item` prints, as paintPage draws it: whether with every line and letter (not where
// a line is left off below its box or letters off its right edge), and the box its kept lines
// cover on the page, in points (null for a text of no lines). Other kinds of item print whole. The
// fit is kept in `fits` for the painter.
struct PrintedText {
    bool whole = true;
    QRectF covered;
};
PrintedText printedText(const PageItem& item, TextFits& fits);

// The box a check box's caption prints in, beside the square, within the check box's box `box`
// (in points); the layout grows a check box by its caption's lines in this width.
QRectF checkBoxCaption(const QRectF& box);

// Scales `painter` so that one unit is one point on its device, times `zoom`.
void scaleToPoints(QPainter& painter, double zoom = 1.0);

// The pages `ranges` names (every page when empty) on a printer or PDF device; the failure's
// description, or empty.
QString paintAll(const PageModel& model, QPagedPaintDevice& device, const QPageRanges& ranges = {});
// On a printer: the pages of the printer's page range, or every page.
QString print(const PageModel& model, QPrinter& printer);
QString writePdf(const PageModel& model, const QString& path);

} // namespace reportlib::painting
