#pragma once
#include "platform/PrintJob.h"

#include <QRectF>
#include <QtGlobal>
#include <functional>
#include <vector>

class QPainter;
class QString;
class QTextDocument;
class QWidget;

namespace stationery {

using PageSinkFactory = platform::PageSinkFactory;

// What prints over each page besides its text (a header, a footer, fixed pictures): drawn over page
// `index` (0-based), and its lines of text that fall outside `sheet` (points from the page's
// top-left corner), so that the check before the job judges its words as it judges the text's.
struct PageOverlay {
    std::function<void(QPainter&, int index)> draw;
    std::function<std::vector<platform::PrintedLine>(int index, const QRectF& sheet)> linesOutside;
};

// Prints the pages of `document` as the job `jobName` through the program's one print job: on the
// paper it is laid out on, taken from the piece's bin `paperBin` unless the dialog chose another
// source, each sheet through the sink `makeSink` gives (the printer itself when empty), `overlay`
// printing over each page; the question before the job speaks of the sheet in `terms`.
void printDocument(QWidget* parent, platform::PageSource& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const PageOverlay& overlay,
                   const platform::SheetTerms& terms = {});
// The same for a document laid out in points with its page size set.
void printDocument(QWidget* parent, QTextDocument& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const PageOverlay& overlay,
                   const platform::SheetTerms& terms = {});

} // namespace stationery
