#include "platform/LostTexts.h"

#include "platform/PlatformText.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// `line` with the page's number taken out, at its height; empty where it holds no number or one
// that is not `page`'s.
QString numberedKey(const PrintedLine& line, int page)
{
    if (line.numberAt < 0 || line.text.mid(line.numberAt, line.numberLength) != QString::number(page))
        return {};
    return QString(line.text).replace(line.numberAt, line.numberLength, QChar(0x1)) + QChar(0x2)
           + QString::number(std::lround(line.top));
}

} // namespace

QString firstTenAndMore(const std::vector<NamedText>& names, qsizetype count)
{
    QString listed;
    const qsizetype shown = std::min(qsizetype(names.size()), NamedAtMost);
    for (qsizetype i = 0; i < shown; ++i) {
        const NamedText& name = names[size_t(i)];
        if (i > 0)
            listed += QStringLiteral(", ");
        listed += quoted(name.text);
        if (!name.through.isEmpty())
            listed += QLatin1Char(' ') + platformText("to") + QLatin1Char(' ') + quoted(name.through);
        if (!name.where.isEmpty())
            listed += QLatin1Char(' ') + name.where;
    }
    const qsizetype more = std::max(count, qsizetype(names.size())) - shown;
    // One pass fills both places, so a "%1" within the names stays as typed.
    return more > 0 ? platformText("%1 and %2 more").arg(listed, QString::number(more)) : listed;
}

QString firstTenAndMore(const QStringList& names, qsizetype count)
{
    // Each text once: two envelopes of one name are named once.
    std::vector<NamedText> named;
    QSet<QString> seen;
    for (const QString& name : names)
        if (!seen.contains(name)) {
            seen.insert(name);
            if (qsizetype(named.size()) < NamedAtMost)
                named.push_back({name, {}, {}});
        }
    return firstTenAndMore(named, std::max(count, seen.size()));
}

QString pageList(const std::vector<int>& pages)
{
    QStringList runs;
    for (size_t i = 0; i < pages.size();) {
        size_t end = i;
        while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1)
            ++end;
        runs << (end == i ? QString::number(pages[i]) : QStringLiteral("%1-%2").arg(pages[i]).arg(pages[end]));
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}

namespace {

// Where a text stands across its line (its baseline, measured by its ink's side below the letters),
// where it starts and ends along it, and its line's height, in reading order.
struct AlongTheLine {
    double across = 0;
    double start = 0;
    double end = 0;
    double height = 0;
};

AlongTheLine alongTheLine(const PlacedText& text)
{
    const QRectF& ink = text.ink;
    switch (text.reading) {
    case Reading::Up: return {ink.right(), -ink.bottom(), -ink.top(), ink.width()};
    case Reading::Down: return {-ink.left(), ink.top(), ink.bottom(), ink.width()};
    case Reading::Across: break;
    }
    return {ink.bottom(), ink.left(), ink.right(), ink.height()};
}

// A gap a reader takes for the space between two words, as a share of the line's height: a page
// number's "1", "of" and "14" centred in boxes of their own stand a little wider apart than a
// space; the next column or label stands further.
constexpr double WordGap = 0.75;
// Within this share of the line's height two baselines are one.
constexpr double SameBaseline = 0.25;

bool onOneBaseline(const PlacedText& a, const PlacedText& b)
{
    const AlongTheLine x = alongTheLine(a);
    const AlongTheLine y = alongTheLine(b);
    return a.reading == b.reading && std::abs(x.across - y.across) <= SameBaseline * std::min(x.height, y.height);
}

// Reading order: by the way a text runs, then its baseline, then along it.
void sortAsRead(std::vector<PlacedText>& texts)
{
    std::sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
        const AlongTheLine x = alongTheLine(a);
        const AlongTheLine y = alongTheLine(b);
        if (a.reading != b.reading)
            return a.reading < b.reading;
        return x.across != y.across ? x.across < y.across : x.start < y.start;
    });
}

// The ends of each run of `texts` (in reading order) on one baseline.
std::vector<size_t> baselineEnds(std::vector<PlacedText>& texts)
{
    std::vector<size_t> ends;
    for (size_t first = 0; first < texts.size();) {
        size_t end = first + 1;
        while (end < texts.size() && onOneBaseline(texts[first], texts[end]))
            ++end;
        std::sort(texts.begin() + qsizetype(first), texts.begin() + qsizetype(end),
                  [](const PlacedText& a, const PlacedText& b) { return alongTheLine(a).start < alongTheLine(b).start; });
        ends.push_back(end);
        first = end;
    }
    return ends;
}

} // namespace

std::vector<PlacedText> linesOfText(const QString& text, bool pageNumber, std::vector<PlacedText> runs)
{
    std::erase_if(runs, [](const PlacedText& run) { return run.ink.isEmpty(); });
    sortAsRead(runs);
    std::vector<PlacedText> lines;
    size_t first = 0;
    for (const size_t end : baselineEnds(runs)) {
        PlacedText line{QString(), QRectF(), false, runs[first].reading, pageNumber};
        for (size_t i = first; i < end; ++i) {
            line.text += runs[i].text;
            line.ink |= runs[i].ink;
            line.cut = line.cut || runs[i].cut;
        }
        lines.push_back(std::move(line));
        first = end;
    }
    // Runs of shaped glyphs carry no text: such a line reads as the text does.
    for (PlacedText& line : lines)
        if (line.text.trimmed().isEmpty())
            line.text = text;
    return lines;
}

std::vector<PrintedLine> cutLinesAsRead(std::vector<PlacedText> texts)
{
    std::erase_if(texts, [](const PlacedText& text) { return text.ink.isEmpty() || text.text.trimmed().isEmpty(); });
    sortAsRead(texts);
    struct Line {
        PrintedLine printed;
        QRectF ink;
        AlongTheLine along;
        bool cut = false;
    };
    std::vector<Line> lines;
    size_t first = 0;
    for (const size_t end : baselineEnds(texts)) {
        for (size_t i = first; i < end; ++i) {
            const PlacedText& text = texts[i];
            const AlongTheLine along = alongTheLine(text);
            const QString words = text.text.trimmed();
            const double height = std::min(along.height, i > first ? lines.back().along.height : along.height);
            const double gap = i > first ? along.start - lines.back().along.end : 0;
            if (i == first || gap > WordGap * height) {
                lines.push_back({{words, 0, text.pageNumber ? 0 : -1, text.pageNumber ? words.size() : 0, {}}, text.ink, along,
                                 text.cut});
                continue;
            }
            // Read on from the text before; touching it, it continues the word.
            Line& line = lines.back();
            if (gap >= height / 10)
                line.printed.text += QLatin1Char(' ');
            if (text.pageNumber && line.printed.numberAt < 0) {
                line.printed.numberAt = line.printed.text.size();
                line.printed.numberLength = words.size();
            }
            line.printed.text += words;
            line.ink |= text.ink;
            line.along.end = std::max(line.along.end, along.end);
            line.cut = line.cut || text.cut;
        }
        first = end;
    }
    // Named top to bottom, then left to right, whichever way they run.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.ink.top() != b.ink.top() ? a.ink.top() < b.ink.top() : a.ink.left() < b.ink.left();
    });
    std::vector<PrintedLine> cut;
    for (Line& line : lines)
        if (line.cut) {
            line.printed.top = line.ink.top();
            line.printed.ink = line.ink;
            cut.push_back(std::move(line.printed));
        }
    return cut;
}

QString onPages(const std::vector<int>& pages)
{
    return pages.size() == 1 ? platformText("on page %1").arg(pages.front()) : platformText("on pages %1").arg(pageList(pages));
}

QString onCards(const std::vector<int>& cards)
{
    // One card is where the text is named; the count says more only of several.
    return cards.size() == 1 ? QString() : platformText("on %1 cards").arg(cards.size());
}

void LostTexts::addPlace(Lost& lost, int place)
{
    if (lost.places.empty() || lost.places.back() != place)
        lost.places.push_back(place);
}

void LostTexts::note(const QString& text, int place) { note(PrintedLine{text, 0, -1, 0, {}}, place); }

void LostTexts::note(const PrintedLine& line, int page)
{
    if (const auto same = m_byText.constFind(line.text); same != m_byText.cend()) {
        addPlace(m_texts[*same], page);
        return;
    }
    const QString key = numberedKey(line, page);
    if (!key.isEmpty()) {
        if (const auto numbered = m_byNumbered.constFind(key); numbered != m_byNumbered.cend()) {
            Lost& lost = m_texts[*numbered];
            lost.last = line.text;
            addPlace(lost, page);
            m_byText.insert(line.text, *numbered);
            return;
        }
        m_byNumbered.insert(key, m_texts.size());
    }
    m_byText.insert(line.text, m_texts.size());
    m_texts.push_back({line.text, {}, {page}});
}

QStringList LostTexts::texts() const
{
    QStringList texts;
    for (const Lost& lost : m_texts)
        texts << lost.text;
    return texts;
}

std::vector<NamedText> LostTexts::named(const std::function<QString(const std::vector<int>&)>& where) const
{
    std::vector<NamedText> named;
    for (size_t i = 0; i < std::min(m_texts.size(), size_t(NamedAtMost)); ++i) {
        const Lost& lost = m_texts[i];
        named.push_back({lost.text, lost.last, where ? where(lost.places) : QString()});
    }
    return named;
}

QString LostTexts::joined(const std::function<QString(const std::vector<int>&)>& where) const
{
    return firstTenAndMore(named(where), count());
}

} // namespace platform
