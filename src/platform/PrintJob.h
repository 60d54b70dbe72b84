#pragma once
#include "platform/PageFit.h"
#include "platform/PageSink.h"

#include <QPageLayout>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

// The one way the program prints: reports, labels, envelopes, the sheet report, the designer and
// the print preview all hand their pages to printPages.
namespace platform {

using PageSinkFactory = std::function<std::unique_ptr<PageSink>(QPrinter&)>;

// What a job needs besides its pages and its printer.
struct PrintJob {
    // The name the print system shows for the job; empty keeps the printer's own.
    QString name;
    // The paper the pages are laid out on, which the print dialog is told; none: the pages' own size
    // as it feeds, turned where the pages are wider than tall.
    std::optional<QPageLayout> paper;
    // The piece's bin, used unless the dialog chose a source itself; 0 for the printer's choice.
    qint32 paperBin = 0;
    // Where the sheets go; empty: the printer itself. Tests count sheets through it.
    PageSinkFactory makeSink;
    // Draws over each page (its 0-based index) after the page.
    std::function<void(QPainter&, int)> decorate;
    // The user, asked before the preview about what the pages lose past their own edges, chose to
    // print anyway: on a sheet of the pages' own size that is not asked again.
    bool edgeLossAccepted = false;
    // How the question before the job speaks of the sheet: its unit, and where its margins are set.
    SheetTerms terms;
};

// Asks `question`, the one question before a job that would come out other than asked, No the
// default; whether the user answered Yes. An empty question asks nothing and goes on.
bool askPrintAnyway(QWidget* parent, const QString& question);

// Shows the print dialog for `pages` on `printer`, told the job's paper; takes the pages chosen
// there (a "Pages:" text it cannot read was said by the dialog and prints nothing); checks what each
// chosen page draws against the sheet the printer will feed and asks one question where anything
// would be cut off or the printer lacks the paper, No the default; then draws every copy in the order
// chosen and says how the job failed, if it did. The printer keeps what the dialog chose (printer,
// pages, copies, order) for the next job.
void printPages(QWidget* parent, QPrinter& printer, PageSource& pages, const PrintJob& job);

} // namespace platform
