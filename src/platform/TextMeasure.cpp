#include "platform/TextMeasure.h"

#include <QPaintEngine>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QStringView>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

TextMeasure::~TextMeasure() = default;

PaintedLines TextMeasure::linesToPaint(const QString& text, const QFont& font, double width, bool wordWrap) const
{
    return {lines(text, font, width, wordWrap), {}};
}

bool PaintedLines::drawLine(QPainter& painter, size_t index, const QPointF& origin) const
{
    if (index != 0 || glyphs.glyphIndexes().isEmpty())
        return false;
    // A glyph run reaches a paint engine of the program's own (the print check's, which notes where
    // each run of text lands) without its width or height: there the line is drawn from its text.
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::User)
        return false;
    painter.drawGlyphRun(origin, glyphs);
    return true;
}

Length TextMeasure::textHeight(const QString& text, const QFont& font, Length width, bool wordWrap) const
{
    const auto all = lines(text.isEmpty() ? QStringLiteral("T") : text, font, width.toPoints(), wordWrap);
    return all.empty() ? Length() : Length::points(all.back().top + all.back().height);
}

const QImage& pointSurface()
{
    static const QImage surface = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(Length::perMetre(Length::PointsPerInch));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return surface;
}

double layoutScale()
{
    // The resolution Qt's layout takes those lengths in, as Qt works it out.
    double screen = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        screen = Length::ScreenDotsPerInch;
    else if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = std::round(primary->logicalDotsPerInchY());
    return pointSurface().logicalDpiY() / screen;
}

double layoutUnits(Length length)
{
    return length.toPoints() / layoutScale();
}

Length fromLayoutUnits(double units)
{
    return Length::points(units * layoutScale());
}

QFont textFont(const QFont& font)
{
    QFont out = font;
    out.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    out.setHintingPreference(QFont::PreferNoHinting);
    return out;
}

namespace {

// What a thread measured last. A report measures thousands of texts in a handful of fonts, many of
// them again and again (dates, names, captions, the page frame), and a font made anew looks up its
// face and metrics each time. Both lists are bounded and start over when full. Kept for the life
// of the process, past the application object that fonts need when they go.
struct MeasuredFont {
    QFont key;
    QFont font; // textFont(key) on the point surface
    qreal height = 0;
    qreal leading = 0;
    // Where the font draws a plain text glyph for letter (see plainLine): its face, and a line's
    // ascent and height as Qt's layout gives them.
    std::optional<QRawFont> face;
    QRawFont::LayoutFlags advances = QRawFont::SeparateAdvances;
    qreal lineAscent = 0;
    qreal lineHeight = 0;
    qreal mostOverhang = 0; // how far any letter reaches past its advance
    // What Qt's layout adds to a line's width for the overhang of its last letter, by letter.
    QHash<char16_t, qreal> overhangs;
};

// Sets `measured`'s face where its glyphs' advances, with or without the face's kerning, add up
// to the widths Qt's layout gives a sample of letters and pairs that kern in most faces.
void takePlainFace(MeasuredFont& measured)
{
    const QString sample = QStringLiteral("AVATAR Wave To Yvonne, LT P. Ty'Fo; 0.1 \u00c5ngstr\u00f6m r.");
    const QRawFont face = QRawFont::fromFont(measured.font, QFontDatabase::Latin);
    QTextLayout layout(sample, measured.font, const_cast<QImage*>(&pointSurface()));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!face.isValid() || !line.isValid())
        return;
    const QList<quint32> glyphs = face.glyphIndexesForString(sample);
    if (glyphs.size() != sample.size() || glyphs.contains(0))
        return;
    for (const auto flags : {QRawFont::SeparateAdvances, QRawFont::KernedAdvances}) {
        QList<double> edges; // after each letter
        double x = 0;
        for (const QPointF& advance : face.advancesForGlyphIndexes(glyphs, flags))
            edges.append(x += advance.x());
        bool same = true;
        for (qsizetype i = 0; i < sample.size() && same; ++i)
            same = std::abs(line.cursorToX(int(i + 1)) - edges[i]) < 1e-9;
        if (same) {
            measured.face = face;
            measured.advances = flags;
            measured.lineAscent = line.ascent();
            measured.lineHeight = line.height();
            measured.mostOverhang = std::max<qreal>(0, -QFontMetricsF(measured.font, &pointSurface()).minRightBearing());
            return;
        }
    }
}

// Whether Qt draws plain text in `font` glyph for letter, with no spacing, case or decoration
// of its own that would call for its layout.
bool drawsLetterForLetter(const QFont& font)
{
    return font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase
        && !font.underline() && !font.overline() && !font.strikeOut()
        && (font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched);
}

struct LinesKey {
    QString text;
    size_t font = 0; // index in the fonts measured
    double width = 0;
    bool wordWrap = false;

    bool operator==(const LinesKey&) const = default;
};

size_t qHash(const LinesKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.width, key.wordWrap); }

// A font as the memo finds it: hashed by its size and weight alone, which equal fonts share; the
// few fonts alike in those are told apart by QFont's compare. QFont's own hash reads its family
// names at every ask.
struct FontKey {
    QFont font;
    bool operator==(const FontKey& other) const { return font == other.font; }
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font.pointSizeF(), key.font.pixelSize(), key.font.weight(), key.font.italic());
}

class MeasureMemo {
public:
    static MeasureMemo& ofThisThread()
    {
        thread_local auto* memo = new MeasureMemo();
        return *memo;
    }

    // A report asks for the same few fonts hundreds of thousands of times, mostly the one it asked
    // for last: that is tried first, the others found by their hash, not compared one by one.
    size_t fontIndex(const QFont& font)
    {
        if (m_last < m_fonts.size() && m_fonts[m_last].key == font)
            return m_last;
        if (const auto known = m_indexOf.constFind(FontKey{font}); known != m_indexOf.cend())
            return m_last = *known;
        if (m_fonts.size() >= MostFonts) {
            m_fonts.clear();
            m_indexOf.clear();
            m_lines.clear();
        }
        const QFont measured(textFont(font), &pointSurface());
        const QFontMetricsF metrics(measured, &pointSurface());
        MeasuredFont added;
        added.key = font;
        added.font = measured;
        added.height = metrics.height();
        added.leading = std::max<qreal>(0, metrics.leading());
        if (drawsLetterForLetter(measured))
            takePlainFace(added);
        m_fonts.push_back(std::move(added));
        m_last = m_fonts.size() - 1;
        m_indexOf.insert(FontKey{font}, m_last);
        return m_last;
    }
    MeasuredFont& font(const QFont& font) { return m_fonts[fontIndex(font)]; }

    // The lines of `key`'s text, laid out by `layOut` where they are not known yet.
    template <class LayOut> const std::vector<TextLine>& lines(LinesKey key, LayOut layOut)
    {
        if (const auto known = m_lines.constFind(key); known != m_lines.cend())
            return *known;
        if (m_lines.size() >= MostTexts)
            m_lines.clear();
        std::vector<TextLine> laidOut = layOut(m_fonts[key.font]);
        return *m_lines.insert(std::move(key), std::move(laidOut));
    }

private:
    static constexpr size_t MostFonts = 32;
    static constexpr qsizetype MostTexts = 4096;

    std::vector<MeasuredFont> m_fonts;
    QHash<FontKey, size_t> m_indexOf;
    size_t m_last = 0;
    QHash<LinesKey, std::vector<TextLine>> m_lines;
};

// Marks a place where a long word may break; it takes no room and never prints.
constexpr QChar BreakHere(0x200B);

// Whether a long word may break after `c`: an address or a file name reads best broken after its
// punctuation.
bool breaksAfter(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

bool isBlankOrBreak(QChar c) { return c.isSpace() || c == BreakHere || c == QChar::LineSeparator; }

// No letter of the fonts in use is wider than this many ems: a word of fewer letters than its line
// holds ems fits the line without being measured.
constexpr double WidestLetterEms = 1.25;

// Puts a break mark after each such letter inside every word of `text` wider than `width`, so that
// a long word breaks there first and only then anywhere. Returns whether it marked any; most texts
// have no such word and are left as they are, unmeasured.
bool markLongWords(QString& text, const QFont& font, double width)
{
    if (std::none_of(text.cbegin(), text.cend(), breaksAfter))
        return false;
    const double em = font.pointSizeF() > 0 ? font.pointSizeF() : std::max(0, font.pixelSize());
    std::optional<QFontMetricsF> metrics;
    QString out;
    bool marked = false;
    qsizetype copied = 0; // the letters of `text` before this are in `out`
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isBlankOrBreak(text.at(end)))
            ++end;
        const QStringView word = QStringView(text).mid(start, end - start);
        if (double(word.size()) * WidestLetterEms * em > width && std::any_of(word.begin(), word.end(), breaksAfter)) {
            if (!metrics)
                metrics.emplace(font, &pointSurface());
            if (metrics->horizontalAdvance(word.toString()) > width) {
                out += QStringView(text).mid(copied, start - copied);
                for (qsizetype i = 0; i < word.size(); ++i) {
                    out += word.at(i);
                    if (i + 1 < word.size() && breaksAfter(word.at(i)) && !breaksAfter(word.at(i + 1)))
                        out += BreakHere;
                }
                copied = end;
                marked = true;
            }
        }
        while (end < text.size() && isBlankOrBreak(text.at(end)))
            ++end;
        start = end;
    }
    if (marked) {
        out += QStringView(text).mid(copied);
        text = out;
    }
    return marked;
}

// The lines as Qt breaks them: at blanks and marks, and where a word is wider than the line,
// anywhere; `starts` gets where each line starts in `laidOut`.
std::vector<TextLine> breakLines(const QString& laidOut, const MeasuredFont& measured, double width, bool wordWrap,
                                 std::vector<qsizetype>& starts)
{
    starts.clear();
    QTextLayout layout(laidOut, measured.font, const_cast<QImage*>(&pointSurface()));
    QTextOption option;
    // Words break at blanks; a word longer than the line (an e-mail address) breaks where it must.
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    std::vector<TextLine> out;
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        TextLine one;
        starts.push_back(line.textStart());
        one.text = laidOut.mid(line.textStart(), line.textLength());
        if (one.text.endsWith(QChar::LineSeparator))
            one.text.chop(1);
        one.width = line.naturalTextWidth();
        one.top = top;
        one.ascent = line.ascent();
        one.height = line.height();
        out.push_back(one);
        top += line.height() + measured.leading;
    }
    layout.endLayout();
    return out;
}

// Where a line holds only the last letter of a word broken at the end of the line before (the
// place of the letter before it), or -1.
qsizetype loneLastLetter(const QString& laidOut, const std::vector<TextLine>& lines, const std::vector<qsizetype>& starts)
{
    for (size_t i = 1; i < lines.size(); ++i) {
        const qsizetype start = starts[i];
        const bool brokenWord = start > 1 && !isBlankOrBreak(laidOut.at(start - 1)) && !isBlankOrBreak(laidOut.at(start));
        if (!brokenWord || laidOut.at(start - 1).isSurrogate() || lines[i - 1].text.size() <= 2)
            continue;
        const auto letters = std::count_if(lines[i].text.cbegin(), lines[i].text.cend(), [](QChar c) { return !isBlankOrBreak(c); });
        if (letters == 1)
            return start - 1;
    }
    return -1;
}

std::vector<TextLine> layOutLines(const QString& text, const MeasuredFont& measured, double width, bool wordWrap)
{
    QString laidOut = text;
    laidOut.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    std::vector<qsizetype> starts;
    if (!wordWrap)
        return breakLines(laidOut, measured, 1e6, false, starts);
    const bool marked = markLongWords(laidOut, measured.font, width);
    std::vector<TextLine> out = breakLines(laidOut, measured, width, true, starts);
    // A word broken where it must never leaves its last letter alone on a line: the letter
    // before it goes down too. Each round moves one break; a text has few such words.
    constexpr int MostRounds = 8;
    for (int round = 0; round < MostRounds; ++round) {
        const qsizetype lone = loneLastLetter(laidOut, out, starts);
        if (lone < 0)
            break;
        laidOut.insert(lone, QChar::LineSeparator);
        out = breakLines(laidOut, measured, width, true, starts);
    }
    if (marked)
        for (TextLine& line : out)
            line.text.remove(BreakHere);
    return out;
}

// Whether Qt lays out `c` as it is, without shaping, reordering or a fallback font's help: a
// printable letter of the Latin blocks (a soft hyphen prints only where a line breaks).
bool isPlainLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x250 && u != 0xad);
}

// What the layout adds to the width of a line ending in `last` for the letter's overhang, as it
// measures the letter alone.
qreal overhangOf(QChar last, MeasuredFont& measured)
{
    if (const auto known = measured.overhangs.constFind(last.unicode()); known != measured.overhangs.cend())
        return *known;
    QTextLayout layout(QString(last), measured.font, const_cast<QImage*>(&pointSurface()));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<quint32> glyph = measured.face->glyphIndexesForString(QString(last));
    const qreal advance = measured.face->advancesForGlyphIndexes(glyph, measured.advances).value(0).x();
    const qreal overhang = line.isValid() ? std::max<qreal>(0, line.naturalTextWidth() - advance) : 0;
    measured.overhangs.insert(last.unicode(), overhang);
    return overhang;
}

// `text` as one line of glyphs of the font's own face, where Qt would lay it out as one: plain
// Latin letters the face has, without a break, fitting `width` where it wraps. Qt lays such a text
// out without shaping it, glyph for letter with the face's (kerned) advances, so these glyphs and
// their width are the ones its layout measures, got without a layout; and drawn as they are, the
// text is not laid out again for painting (without `keepGlyphs`, only its width is wanted).
// Anything else is left to Qt's layout.
std::optional<PaintedLines> plainLine(const QString& text, MeasuredFont& measured, double width, bool wordWrap,
                                      bool keepGlyphs = true)
{
    const auto blank = [](QChar c) { return c.isSpace(); };
    if (!measured.face || std::all_of(text.cbegin(), text.cend(), blank) || !std::all_of(text.cbegin(), text.cend(), isPlainLetter))
        return std::nullopt;
    const QRawFont& face = *measured.face;
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0))
        return std::nullopt;
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs, measured.advances);
    QList<QPointF> positions;
    if (keepGlyphs)
        positions.reserve(glyphs.size());
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (keepGlyphs)
            positions.append(QPointF(x, 0));
        x += advances[i].x();
    }
    // A line that nearly fills its width is left to the layout, which then weighs each letter's
    // overhang in breaking it; otherwise it counts only the last letter's, into the line's width.
    constexpr double Margin = 1.0 / 16;
    if (wordWrap && x + measured.mostOverhang > width - Margin)
        return std::nullopt;
    // Blanks that end a line stand for themselves; no letter's overhang is counted past them.
    if (!text.back().isSpace())
        x += overhangOf(text.back(), measured);
    PaintedLines out;
    out.lines.push_back({text, x, 0, measured.lineAscent, measured.lineHeight});
    if (!keepGlyphs)
        return out;
    out.glyphs.setRawFont(face);
    out.glyphs.setGlyphIndexes(glyphs);
    out.glyphs.setPositions(positions);
    return out;
}

// `text` of several lines, each a plain line (see plainLine) that Qt would not break: the lines
// its layout gives, each measured once from the face's advances, one under another a line and the
// font's gap apart. A label's address is such a text, fitted at several sizes before it prints.
// No glyphs are kept: only a single line is drawn from its glyphs.
std::optional<PaintedLines> plainLines(const QString& text, MeasuredFont& measured, double width, bool wordWrap)
{
    if (!measured.face || !text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return std::nullopt;
    PaintedLines out;
    qreal top = 0;
    for (const QStringView part : QStringView(text).split(QLatin1Char('\n'))) {
        // A blank that ends a line before a break is the layout's to weigh.
        if (part.isEmpty() || part.back().isSpace())
            return std::nullopt;
        auto line = plainLine(part.toString(), measured, width, wordWrap, false);
        if (!line)
            return std::nullopt;
        TextLine one = std::move(line->lines.front());
        one.top = top;
        top += one.height + measured.leading;
        out.lines.push_back(std::move(one));
    }
    return out;
}

class FontMeasure final : public TextMeasure {
public:
    std::vector<TextLine> lines(const QString& text, const QFont& font, double width, bool wordWrap) const override
    {
        MeasureMemo& memo = MeasureMemo::ofThisThread();
        // Without wrapping the width plays no part.
        LinesKey key{text, memo.fontIndex(font), wordWrap ? width : 0, wordWrap};
        return memo.lines(std::move(key), [&](const MeasuredFont& measured) { return layOutLines(text, measured, width, wordWrap); });
    }

    PaintedLines linesToPaint(const QString& text, const QFont& font, double width, bool wordWrap) const override
    {
        MeasuredFont& measured = MeasureMemo::ofThisThread().font(font);
        if (auto plain = plainLine(text, measured, width, wordWrap))
            return std::move(*plain);
        if (auto plain = plainLines(text, measured, width, wordWrap))
            return std::move(*plain);
        return {lines(text, font, width, wordWrap), {}};
    }

    double width(const QString& text, const QFont& font) const override
    {
        const QFontMetricsF metrics(MeasureMemo::ofThisThread().font(font).font, &pointSurface());
        qreal widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }

    double lineHeight(const QFont& font) const override { return MeasureMemo::ofThisThread().font(font).height; }
    double leading(const QFont& font) const override { return MeasureMemo::ofThisThread().font(font).leading; }
};

} // namespace

std::shared_ptr<const TextMeasure> TextMeasure::standard()
{
    static const std::shared_ptr<const TextMeasure> measure = std::make_shared<FontMeasure>();
    return measure;
}

std::vector<TextLine> textLines(const QString& text, const QFont& font, double width, bool wordWrap)
{
    return TextMeasure::standard()->lines(text, font, width, wordWrap);
}

Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap)
{
    return TextMeasure::standard()->textHeight(text, font, width, wordWrap);
}

Length textWidth(const QString& text, const QFont& font) { return TextMeasure::standard()->textWidth(text, font); }

} // namespace platform
