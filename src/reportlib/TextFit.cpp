#include "reportlib/TextFit.h"

#include "platform/PrintedSizes.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <optional>

namespace reportlib::painting {
namespace {

// A line wider than its box is condensed to fit it, by at most a quarter, with a little room to
// spare so that it does not run into the text beside the box; what still does not fit is left off
// after the last whole letter that does, and an ellipsis says so.
constexpr double NarrowestCondensing = 0.75;
constexpr QChar Ellipsis(0x2026);
constexpr double SpareEms = 0.15;

// The size of `font` in points; a font sized in pixels is measured on a surface of one pixel per point.
double pointsOf(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : std::max(0, font.pixelSize()); }

QFont sized(const QFont& font, double points)
{
    QFont out = font;
    out.setPointSizeF(points);
    return out;
}

// Fits `line` into `width` points: returns the horizontal scale it prints at, and shortens its text
// where even the narrowest condensing leaves it too wide. `cutBelow`: lines of the text after this
// one are left off, so it ends with an ellipsis too.
double fitLine(platform::TextLine& line, const QFont& font, double width, const platform::TextMeasure& measure, bool cutBelow)
{
    const QString whole = line.text;
    if (cutBelow) {
        line.text += Ellipsis;
        line.width = measure.width(line.text, font);
    }
    if (line.width <= width)
        return 1;
    const double room = std::max(0.0, width - SpareEms * pointsOf(font));
    const double scale = std::max(room / line.width, NarrowestCondensing);
    if (line.width * scale <= room)
        return scale;
    line.text = whole;
    auto fits = [&](qsizetype length) { return measure.width(line.text.left(length) + Ellipsis, font) * scale <= room; };
    qsizetype low = 0;
    qsizetype high = line.text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, line.text);
    letters.setPosition(low);
    if (!letters.isAtBoundary())
        low = std::max<qsizetype>(0, letters.toPreviousBoundary());
    line.text.truncate(low);
    line.text += Ellipsis;
    line.width = measure.width(line.text, font);
    return scale;
}

// Whether `lines` print whole in `box`: every line ends inside the box (a single line may be a
// little taller) and none needs more than the narrowest condensing.
bool fitsWhole(const std::vector<platform::TextLine>& lines, const QFont& font, const QSizeF& box)
{
    if (lines.size() > 1 && lines.back().top + lines.back().height > box.height())
        return false;
    const double room = std::max(0.0, box.width() - SpareEms * pointsOf(font));
    return std::all_of(lines.begin(), lines.end(),
                       [&](const platform::TextLine& line) { return line.width <= box.width() || line.width * NarrowestCondensing <= room; });
}

// Whether `item`'s text wraps in `font` in `box`: as laid out, or, for one that wraps when smaller,
// wherever two lines of the font stand in the box.
bool wrapsIn(const PageItem& item, const QFont& font, const QSizeF& box, const platform::TextMeasure& measure)
{
    return item.wordWrap || (item.wrapsWhenSmaller && holdsTwoLines(box.height(), font, measure));
}

// The lines of `item` in `font` within `box`: a text of one word a little wider than its box
// prints condensed on one line rather than broken (a caption "Dropoff?" keeps its "?").
platform::PaintedLines linesOf(const PageItem& item, const QFont& font, const QSizeF& box, const platform::TextMeasure& measure)
{
    const double width = box.width();
    const bool wraps = wrapsIn(item, font, box, measure);
    const bool oneWord = wraps && std::none_of(item.text.cbegin(), item.text.cend(), [](QChar c) { return c.isSpace(); });
    if (oneWord) {
        auto whole = measure.linesToPaint(item.text, font, width, false);
        const double room = std::max(0.0, width - SpareEms * pointsOf(font));
        const auto& lines = whole.lines;
        if (lines.size() == 1 && (lines.front().width <= width || lines.front().width * NarrowestCondensing <= room))
            return whole;
    }
    return measure.linesToPaint(item.text, font, width, wraps);
}

// For a text that wraps when smaller, whose lines wrapped in `font` do not print whole in `box`:
// its own lines unwrapped, where each condensed to the box's width they do. Wrapping a line a
// little too wide can take a line more than the box holds, where condensing it keeps it whole.
// `broken`: the wrapping broke a line (unbroken, the lines are the same and are not laid out again).
std::optional<platform::PaintedLines> typedLinesWhole(const PageItem& item, const QFont& font, const QSizeF& box,
                                                      const platform::TextMeasure& measure, bool broken)
{
    if (!item.wrapsWhenSmaller || !broken)
        return std::nullopt;
    platform::PaintedLines typed = measure.linesToPaint(item.text, font, box.width(), false);
    if (!fitsWhole(typed.lines, font, box))
        return std::nullopt;
    return typed;
}

// How many words of `text` print whole: every letter of the word stands on a kept line (the
// lines as `measured`, before the fit shortened any) and was not shortened away.
int wholeWords(const QString& text, const std::vector<QString>& measured, const FittedText& fit)
{
    std::vector<bool> printed(size_t(text.size()), false);
    qsizetype from = 0;
    for (size_t i = 0; i < measured.size(); ++i) {
        const qsizetype at = text.indexOf(measured[i], from);
        if (at < 0)
            continue;
        const QString& kept = fit.painted.lines[i].text;
        const qsizetype keptLength = std::min(fit.asMeasured[i] ? kept.size() : kept.size() - 1, measured[i].size());
        std::fill_n(printed.begin() + at, std::max<qsizetype>(0, keptLength), true);
        from = at + measured[i].size();
    }
    int words = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        bool whole = true;
        for (; i < text.size() && !text.at(i).isSpace(); ++i)
            whole = whole && printed[size_t(i)];
        words += whole ? 1 : 0;
    }
    return words;
}

// `painted`, the lines of `text` in `font`, as they print in `box`: the lines that end below it
// left off (the first always prints), each kept line condensed or shortened to its width.
// `countWords`: where the text loses something, count the words that still print whole.
FittedText cutToBox(const QString& text, const QFont& font, platform::PaintedLines painted, const QSizeF& box,
                    const platform::TextMeasure& measure, bool countWords)
{
    FittedText fit;
    fit.font = font;
    fit.painted = std::move(painted);
    std::vector<platform::TextLine>& lines = fit.painted.lines;
    if (lines.empty())
        return fit;
    size_t fitting = 1;
    while (fitting < lines.size() && lines[fitting].top + lines[fitting].height <= box.height())
        ++fitting;
    const bool cut = fitting < lines.size();
    fit.lost = cut;
    lines.resize(fitting);
    std::vector<QString> measured;
    for (size_t i = 0; i < lines.size(); ++i) {
        measured.push_back(lines[i].text);
        fit.scales.push_back(fitLine(lines[i], font, box.width(), measure, cut && i + 1 == lines.size()));
        fit.asMeasured.push_back(lines[i].text == measured.back());
        fit.lost = fit.lost || !fit.asMeasured.back();
    }
    if (fit.lost && countWords)
        fit.wordsKept = wholeWords(text, measured, fit);
    return fit;
}

// The words of a text's own lines, counted up: `upTo(n)` words stand on its first n lines.
class WordsByLine {
public:
    explicit WordsByLine(const QString& text)
    {
        int words = 0;
        bool inWord = false;
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                m_upTo.push_back(words);
            const bool letter = !c.isSpace();
            words += letter && !inWord ? 1 : 0;
            inWord = letter;
        }
        m_upTo.push_back(words);
    }
    size_t lines() const { return m_upTo.size(); }
    int upTo(size_t lines) const { return m_upTo[std::min(lines, m_upTo.size()) - 1]; }

private:
    std::vector<int> m_upTo;
};

// How deep `lines` lines of `font` stack at the least: a line or a gap the layout makes may come
// out a little shorter than the font's metrics say, never by this much.
double leastDepth(size_t lines, const QFont& font, const platform::TextMeasure& measure)
{
    constexpr double Tolerance = 0.25;
    const double n = double(lines);
    return n * (measure.lineHeight(font) - Tolerance) + (n - 1) * std::max(0.0, measure.leading(font) - Tolerance);
}

// The most lines of `font` that can end inside a box `height` points high (the first always prints).
size_t mostLines(double height, const QFont& font, const platform::TextMeasure& measure, size_t atMost)
{
    size_t lines = 1;
    while (lines < atMost && leastDepth(lines + 1, font, measure) <= height)
        ++lines;
    return lines;
}

} // namespace

bool holdsTwoLines(double height, const QFont& font, const platform::TextMeasure& measure)
{
    return height >= 2 * measure.lineHeight(font) + measure.leading(font);
}

FittedText fitText(const PageItem& item, const QSizeF& box, const platform::TextMeasure& measure)
{
    const QFont& font = item.font;
    platform::PaintedLines lines = linesOf(item, font, box, measure);
    const double size = pointsOf(font);
    if (size <= 0 || fitsWhole(lines.lines, font, box))
        return cutToBox(item.text, font, std::move(lines), box, measure, false);
    const WordsByLine words(item.text);
    if (auto typed = typedLinesWhole(item, font, box, measure, lines.lines.size() > words.lines()))
        return cutToBox(item.text, font, std::move(*typed), box, measure, false);
    // A text no box size can hold whole prints smaller, down to the least size that reads, before
    // anything is cut.
    const std::vector<double> smaller = platform::smallerSizes(size);
    // The largest smaller size at which the text prints whole. Its own lines are measured once a
    // size: a size at which they cannot stand one under another in the box is passed over unlaid.
    for (const double points : smaller) {
        const QFont trialFont = sized(font, points);
        if (words.lines() > 1 && leastDepth(words.lines(), trialFont, measure) > box.height())
            continue;
        platform::PaintedLines trial = linesOf(item, trialFont, box, measure);
        if (fitsWhole(trial.lines, trialFont, box))
            return cutToBox(item.text, trialFont, std::move(trial), box, measure, false);
        if (auto typed = typedLinesWhole(item, trialFont, box, measure, trial.lines.size() > words.lines()))
            return cutToBox(item.text, trialFont, std::move(*typed), box, measure, false);
    }
    // None holds it: the size that keeps the most words whole, of those the largest. The smallest
    // usually does; a larger size is laid out only where its lines could hold as many words.
    FittedText best = smaller.empty() ? cutToBox(item.text, font, std::move(lines), box, measure, true)
                                      : cutToBox(item.text, sized(font, smaller.back()),
                                                 linesOf(item, sized(font, smaller.back()), box, measure), box, measure, true);
    std::vector<double> larger = smaller;
    if (!larger.empty())
        larger.pop_back();
    larger.insert(larger.begin(), size);
    for (const double points : larger) {
        const QFont trialFont = sized(font, points);
        const int most = words.upTo(mostLines(box.height(), trialFont, measure, words.lines()));
        if (most < best.wordsKept || (most == best.wordsKept && pointsOf(best.font) > points))
            continue;
        FittedText trial = cutToBox(item.text, trialFont, linesOf(item, trialFont, box, measure), box, measure, true);
        if (trial.wordsKept > best.wordsKept || (trial.wordsKept == best.wordsKept && points > pointsOf(best.font)))
            best = std::move(trial);
    }
    return best;
}

QRectF lineBox(const FittedText& fit, size_t index, const PageItem& item, const QRectF& rect)
{
    const std::vector<platform::TextLine>& lines = fit.painted.lines;
    const double used = lines.back().top + lines.back().height;
    double top = rect.top();
    if (item.valign == VAlign::Middle)
        top += (rect.height() - used) / 2;
    else if (item.valign == VAlign::Bottom)
        top += rect.height() - used;
    const platform::TextLine& line = lines[index];
    const double width = line.width * fit.scales[index];
    double x = rect.left();
    if (item.align == HAlign::Right)
        x = rect.right() - width;
    else if (item.align == HAlign::Center)
        x = rect.left() + (rect.width() - width) / 2;
    return {x, top + line.top, width, line.height};
}

TextFits::TextFits(std::shared_ptr<const platform::TextMeasure> measure)
    : m_measure(measure ? std::move(measure) : platform::TextMeasure::standard())
{
}

size_t TextFits::Hash::operator()(const Key& key) const { return qHashMulti(0, key.text, key.width, key.height, key.wordWrap, key.wrapsWhenSmaller); }

const FittedText& TextFits::keep(const PageItem& item, const QSizeF& size)
{
    Key key{item.text, item.font, size.width(), size.height(), item.wordWrap, item.wrapsWhenSmaller};
    if (const auto known = m_fits.find(key); known != m_fits.end())
        return known->second;
    FittedText fitted = fitText(item, size, *m_measure);
    return m_fits.emplace(std::move(key), std::move(fitted)).first->second;
}

const FittedText* TextFits::kept(const PageItem& item, const QSizeF& size) const
{
    if (m_fits.empty())
        return nullptr;
    const auto known = m_fits.find(Key{item.text, item.font, size.width(), size.height(), item.wordWrap, item.wrapsWhenSmaller});
    return known == m_fits.end() ? nullptr : &known->second;
}

std::shared_ptr<QTextDocument> layRichText(const PageItem& item)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDocumentMargin(0);
    // Laid out on the point surface, the document's units are points, as the painter's are.
    document->documentLayout()->setPaintDevice(const_cast<QImage*>(&platform::pointSurface()));
    document->setDefaultFont(platform::textFont(item.font));
    document->setHtml(item.text);
    document->setTextWidth(item.rect.width.toPoints());
    // Laid out now, once, rather than by whichever reader comes first.
    document->documentLayout()->documentSize();
    return document;
}

const QTextDocument& TextFits::keepRichText(const PageItem& item)
{
    if (item.document)
        return *item.document;
    Key key{item.text, item.font, item.rect.width.toPoints(), 0, true, false};
    auto known = m_richTexts.find(key);
    if (known == m_richTexts.end())
        known = m_richTexts.emplace(std::move(key), layRichText(item)).first;
    return *known->second;
}

const QTextDocument* TextFits::keptRichText(const PageItem& item) const
{
    if (item.document)
        return item.document.get();
    if (m_richTexts.empty())
        return nullptr;
    const auto known = m_richTexts.find(Key{item.text, item.font, item.rect.width.toPoints(), 0, true, false});
    return known == m_richTexts.end() ? nullptr : known->second.get();
}

TextFits& fitsOf(const PageModel& model)
{
    if (!model.fits)
        model.fits = std::make_shared<TextFits>(model.measure);
    return *model.fits;
}

} // namespace reportlib::painting
