#pragma once
#include "platform/PrintJob.h"

#include <QtGlobal>
#include <functional>

class QPainter;
class QString;
class QTextDocument;
class QWidget;

namespace stationery {

using PageSinkFactory = platform::PageSinkFactory;

// Prints the pages of `document` as the job `jobName` through the program's one print job: on the
// paper it is laid out on, taken from the piece's bin `paperBin` unless the dialog chose another
// source, each sheet through the sink `makeSink` gives (the printer itself when empty), `decorate`
// drawing over each page; the question before the job speaks of the sheet in `terms`.
void printDocument(QWidget* parent, platform::PageSource& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate,
                   const platform::SheetTerms& terms = {});
// The same for a document laid out in points with its page size set.
void printDocument(QWidget* parent, QTextDocument& document, const QString& jobName, qint32 paperBin,
                   const PageSinkFactory& makeSink, const std::function<void(QPainter&, int)>& decorate,
                   const platform::SheetTerms& terms = {});

} // namespace stationery
