#pragma once
#include "platform/PrinterSeam.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <string_view>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {

// Installs the system's printers (as the print system lists them) as the printer seam in force.
// The program calls this once at start; tests install their own fixed lists instead.
void useSystemPrinters();

// The bin of the print system's paper source `keyword` (an Internet Printing Protocol media source
// such as "auto" or "tray-2"), found at `place` in the printer's list and named `shown` by the
// print system (empty, or the keyword itself, when it has no name for it). The codes are stored
// with the page settings, so each source keeps its code.
PrinterChoice binOfSource(std::string_view keyword, qint32 place, const QString& shown);

// Asks the print system to take the paper for `printer`'s next job from bin `bin` (a code of
// binOfSource), unless the print dialog chose a source itself. Call it after the print dialog,
// which clears what was set before it; a bin the chosen printer has no source for, 0 among them,
// leaves the printer's own choice.
void choosePaperSource(QPrinter& printer, qint32 bin);

// The pages chosen in the print dialog: its page ranges ("from ... to" or "Pages:") and its page
// set, both in the document's own page numbers.
struct PageChoice {
    enum class Set { All, Odd, Even };
    QPageRanges ranges; // empty: every page
    Set set = Set::All;

    // The pages of a document of `count` pages to draw, in order.
    std::vector<int> pagesOf(int count) const;
};

// Takes the pages chosen in the print dialog over from the print system: the job draws them, so
// the print system is no longer asked to pick pages out of what it is sent. Call it after the
// print dialog.
PageChoice takePageChoice(QPrinter& printer);

// Says that nothing was printed because none of the pages `chosen` is among the `count` pages of
// the document, as the dialog left no page to print.
void sayNoPageChosen(QWidget* parent, const PageChoice& chosen, int count);

// Says that nothing was printed because the "Pages:" text `typed` names no pages as the dialog
// reads them.
void sayPagesUnreadable(QWidget* parent, const QString& typed);

// The paper for pages of `page` points as it feeds, short side first, the page turned onto it where
// it is wider than tall: a printer gets landscape Letter rather than a size 11 inches wide. The
// page covers the whole sheet.
QPageLayout paperAsItFeeds(const QSizeF& page);

// Gives `printer` the size, orientation and mode of `paper`. Unlike its page layout, which a printer
// refuses for a size it does not list with margins it cannot print, the size is always taken.
void setPaper(QPrinter& printer, const QPageLayout& paper);

// Whether `printer` feeds `paper` as asked: it offers that paper, takes sizes of a job's own, or is
// a file. Where it does not, it feeds a paper of its own choosing.
bool printerOffersPaper(const QPrinter& printer, const QPageSize& paper);

// What `printer` cannot print of each edge of the page as it reads, in points, as the print system
// reports the printer's description (its printable area for that paper), each edge by the sheet's
// edge it lies along in either orientation: none for a file or a printer that prints to the edge.
QMarginsF unprintableMargins(const QPrinter& printer);

// A paper as the user knows it: its common name as the program's paper list gives it ("Letter",
// "Envelope #10"), whatever `printer`'s queue calls it, or its width and height in inches for a
// size of its own.
QString paperName(const QPageSize& paper, const QString& printer = {});

// Whether the print system took the job `printer` has just ended: it created and accepted it. A
// job written to a file is the file's.
bool printSystemTookJob(const QPrinter& printer);

// Says that the printer could not take a job, in the words of every print command of the program.
void sayPrintingFailed(QWidget* parent);

} // namespace platform
