#pragma once
#include "platform/TextMeasure.h"
#include "reportlib/PageModel.h"

#include <QFont>
#include <QTextDocument>
#include <QRectF>
#include <memory>
#include <unordered_map>
#include <vector>

// How a text prints in its box: wrapped at the box's width where it wraps, smaller where it would
// otherwise lose letters or lines, and cut only where even the smallest size cannot hold it. Found
// once for a text in a box, so the check before a job and the painting read the same fit.
namespace reportlib::painting {

// The lines of a text as they print inside its box. A text that does not fit prints smaller;
// one that still does not fit at the smallest size prints at the size that keeps the most of its
// words whole, losing the lines that end below the box (the first line always prints) and the
// letters beyond its right edge, and ends with an ellipsis. So no text of a row lands on the row
// below or in the next column, whatever font a machine substitutes, and a PDF holds just the
// letters that show.
struct FittedText {
    QFont font;
    platform::PaintedLines painted;
    // Each kept line's horizontal scale, and whether it prints as measured (not shortened).
    std::vector<double> scales;
    std::vector<bool> asMeasured;
    // A line left off below the box, or letters left off a line.
    bool lost = false;
    // Where the text loses something: how many of its words print whole.
    int wordsKept = 0;
};

// Whether a box `height` points high holds two lines of `font` one under another.
bool holdsTwoLines(double height, const QFont& font, const platform::TextMeasure& measure);

// The fit of `item`'s text in a box of `size` points (its own box, or for turned text the box its
// lines run in), by `measure`.
FittedText fitText(const PageItem& item, const QSizeF& size, const platform::TextMeasure& measure);

// The box line `index` of `fit` covers when the text prints in `rect` with `item`'s alignment.
QRectF lineBox(const FittedText& fit, size_t index, const PageItem& item, const QRectF& rect);

// The fits of the texts of one page model that a check before the job asked about, each found
// once and kept for the painter: the same text in the same font, box and wrapping fits the same
// way wherever it stands. Only those are kept, so a long report's texts cost no memory here.
class TextFits {
public:
    explicit TextFits(std::shared_ptr<const platform::TextMeasure> measure);

    const platform::TextMeasure& measure() const { return *m_measure; }
    // The fit of `item`'s text in a box of `size`, found where it is not kept yet, and kept.
    const FittedText& keep(const PageItem& item, const QSizeF& size);
    // The fit kept for `item`'s text in a box of `size`, or null.
    const FittedText* kept(const PageItem& item, const QSizeF& size) const;
    // The layout of rich text `item` (its own document, or its HTML laid out to its box's width as
    // the painter draws it), made where it is not kept yet, and kept: the check reads the lines the
    // painter draws.
    const QTextDocument& keepRichText(const PageItem& item);
    // The layout kept for rich text `item`: its own document, one a check kept, or null.
    const QTextDocument* keptRichText(const PageItem& item) const;

private:
    struct Key {
        QString text;
        QFont font;
        double width = 0;
        double height = 0;
        bool wordWrap = true;
        bool wrapsWhenSmaller = false;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const;
    };

    std::shared_ptr<const platform::TextMeasure> m_measure;
    std::unordered_map<Key, FittedText, Hash> m_fits;
    // Rich texts by their HTML, font and width.
    std::unordered_map<Key, std::shared_ptr<QTextDocument>, Hash> m_richTexts;
};

// Rich text `item` laid out on the point surface to its box's width, in its font: the one layout
// of a rich text without a document of its own.
std::shared_ptr<QTextDocument> layRichText(const PageItem& item);

// The fits of `model`'s texts, made on first use, by the measure it was laid out with.
TextFits& fitsOf(const PageModel& model);

} // namespace reportlib::painting
