#pragma once
#include "platform/LostTexts.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Whether what a job's pages draw comes out on the sheet the printer will feed: each page's drawn
// extent (not its nominal size) against the sheet, and the one question asked before the job
// where it would not. Plain painting, no window, so tests reach it without a dialog.
namespace platform {

class PageSource;

// How far past a sheet's edge what prints may reach and still count as on it, in points: a rule at
// the edge reaches past it by half its pen, and a drawing is measured in whole device pixels. The
// print check and the label and envelope sentences judge an edge alike.
inline constexpr double EdgeAllowance = 1.0;
// `sheet` widened on every side by the allowance, in units of `perPoint` to the point.
QRectF withinAllowance(const QRectF& sheet, double perPoint = 1.0);

// The box around everything page `index` (0-based) of `pages` draws, in points from the page's
// top-left corner, whatever the page's nominal size; empty for a page that draws nothing.
QRectF drawnExtent(PageSource& pages, int index);

// A run of text as a page draws it: its text where the painter was given one (none where it drew
// shaped glyphs), the box of its glyphs' advance, ascent and descent in points from the page's
// top-left corner, cut to the painter's clip, and the way it reads.
struct TextRun {
    QString text;
    QRectF ink;
    Reading reading = Reading::Across;
};

// The runs of text page `index` draws, in drawing order.
std::vector<TextRun> drawnTextRuns(PageSource& pages, int index);

// Whether a page whose drawing covers `extent` comes out whole on a sheet of `sheet` points, drawn
// from its top-left corner. Within a point of the edge counts as on it: a rule at the page's edge
// reaches past it by half its pen, and the extent is measured in whole device pixels.
bool fitsOnSheet(const QRectF& extent, const QSizeF& sheet);

// Of `chosen` (1-based page numbers), the pages whose drawing would leave `sheet`, in order.
std::vector<int> pagesPastSheet(PageSource& pages, const std::vector<int>& chosen, const QSizeF& sheet);

// The pages typed in the print dialog's "Pages:" box: pages and ranges, each from its first page
// to its last, separated by commas ("1-3,5", "2-3,3-4"). None where the text cannot be read so
// ("6-4", "0", "1-", "abc"): the job then prints nothing rather than pages of another choice.
std::optional<QPageRanges> readPageRanges(const QString& typed);

// What the couple can change to keep words off the edges a printer cannot print: the page's own
// margins; the margins that place a sheet's labels or cards (Label Setup), which move every label
// together; an address placed by hand on an envelope, moved by its place; a card printed alone,
// placed clear of the printer's edges on paper larger than itself; or nothing they can set, where
// the question gives no advice.
enum class EdgeRemedy { PageMargins, SheetMargins, AddressPlace, LargerPaper, Nothing };

// How the one question speaks of the sheet: lengths in the unit the sheet was given in, with the
// locale's numbers, and what would keep the words, named where it is set (empty: no place named).
struct SheetTerms {
    bool millimetres = false;
    QString marginsSetIn;
    EdgeRemedy remedy = EdgeRemedy::PageMargins;
    // For a sheet's margins or an address's place: where it stands now from the left and top edges,
    // and how far it may move towards each edge and still be taken there (points).
    QPointF placedAt{};
    QMarginsF roomToMove{};
    // For the page's margins, the margins now where they are known: an edge whose margin already
    // clears the printer's is kept by no wider margin (what stands there ran past it), so no
    // margin is advised.
    std::optional<QMarginsF> pageMargins{};
};

// An edge of the page as it reads.
enum class PageEdge { Top, Bottom, Left, Right };

// What the check found for one job, once the print dialog has closed.
struct SheetCheck {
    QString printer;
    // The paper as the user knows it ("Letter", "A5", "3.5 x 2 in.").
    QString paper;
    bool landscape = false;
    // Whether the printer offers that paper; where it does not, it feeds a paper of its own choosing.
    bool paperOffered = true;
    // The chosen pages whose drawing leaves the sheet (1-based).
    std::vector<int> pagesCut;
    // The lines of text on those pages that leave the sheet, where the pages can name them, each
    // once with the pages it is cut on.
    LostTexts linesCut;
    // What the printer cannot print of each edge of the sheet, in points; none where it prints to
    // the edge.
    QMarginsF unprintable;
    // The chosen pages with words where the printer cannot print, on the sheet (1-based).
    std::vector<int> pagesAtEdge;
    // Those words' lines, each once with its pages; a line already cut at the sheet's edge is not
    // named again.
    LostTexts linesAtEdge;
    // The edges those words stand at, top, bottom, left, right.
    std::vector<PageEdge> edgesReached;
    // The sheet's size and the box around every word the chosen pages print on it, in points; kept
    // where a move of what prints would keep the words.
    QSizeF sheetSize;
    QRectF wordsInk;
    // The size of the pages as they are laid out, where larger paper would keep the words.
    QSizeF pieceSize;
    SheetTerms terms;
};

// Whether the user already chose to print what the pages lose past their own edges, on a sheet of
// their own size.
enum class EdgeLoss { Judged, Accepted };

// Checks the pages `chosen` (1-based) of `pages` against `sheet`, the paper and orientation the
// printer will feed, which it offers or not, and against the part of it the printer prints, all but
// `unprintable` (points from each edge); names the paper `paperName`. Where the printer does not
// offer the paper no page is judged: what it feeds instead is not known. Where the loss at the
// sheet's edge was `accepted`, only the words within the sheet where the printer cannot print are.
SheetCheck checkSheet(PageSource& pages, const std::vector<int>& chosen, const QPageLayout& sheet, bool paperOffered,
                      const QString& printer, const QString& paperName, const QMarginsF& unprintable = {},
                      EdgeLoss accepted = EdgeLoss::Judged, const SheetTerms& terms = {});

// A length of the sheet as the question says it: "0.17 in." to the hundredth, "4.2 mm." to the
// tenth, in the locale's numbers ("0,17 in.").
QString sheetLengthText(double points, bool millimetres, const QLocale& locale = QLocale());

// The one question asked before the job, or an empty text when the job may go as asked. A printer
// without the paper is said first: what it feeds instead is not known, so no page can be judged.
// Otherwise what leaves the sheet, then what falls where the printer cannot print and the margins
// that would keep it, in one question.
QString sheetQuestion(const SheetCheck& check);

} // namespace platform
