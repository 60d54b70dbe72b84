#pragma once
#include "platform/PageSink.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace stationery {

using PageSinkFactory = std::function<std::unique_ptr<platform::PageSink>(QPrinter&)>;

// Prints the pages of `document` after the print dialog, through the
// dialog seam: the paper its page size, named upright and turned by `orientation` (2 landscape),
// taken from the piece's bin `paperBin` unless the dialog chose another source, the pages and
// copies chosen, each sheet through the sink `makeSink` gives (the printer itself when empty),
// `decorate` drawing over each page. A failing sheet stops the job and says so.
void printDocument(QWidget* parent, platform::PageSource& document, qint32 orientation, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate);
// The same for a document laid out in points with its page size set.
void printDocument(QWidget* parent, QTextDocument& document, qint32 orientation, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate);

} // namespace stationery
