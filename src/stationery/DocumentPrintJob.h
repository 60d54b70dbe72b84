#pragma once
#include "platform/PageSink.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QString;
class QTextDocument;
class QWidget;

namespace stationery {

using PageSinkFactory = std::function<std::unique_ptr<platform::PageSink>(QPrinter&)>;

// Prints the pages of `document` after the print dialog, through the
// dialog seam, as the job `jobName`: on the paper it is laid out on, turned where it is wider than
// tall, taken from the piece's bin `paperBin` unless the dialog chose another source; the pages and
// copies chosen, each sheet through the sink `makeSink` gives (the printer itself when empty),
// `decorate` drawing over each page. A failing sheet stops the job and says so, as does a job the
// print system refuses.
void printDocument(QWidget* parent, platform::PageSource& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate);
// The same for a document laid out in points with its page size set.
void printDocument(QWidget* parent, QTextDocument& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate);

} // namespace stationery
