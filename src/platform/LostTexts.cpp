#include "platform/LostTexts.h"

#include "platform/PlatformText.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// `text` with the first run of digits that reads `place` taken out, at its height; empty where no run does.
QString numberedKey(const QString& text, int place, double top)
{
    if (top < 0)
        return {};
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QString number = QString::number(place);
    for (QRegularExpressionMatchIterator it = digits.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch run = it.next();
        if (run.captured() == number)
            return QString(text).replace(run.capturedStart(), run.capturedLength(), QChar(0x1)) + QChar(0x2)
                   + QString::number(std::lround(top));
    }
    return {};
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

std::vector<PrintedLine> cutLinesAsRead(std::vector<PlacedText> texts)
{
    std::erase_if(texts, [](const PlacedText& text) { return text.ink.isEmpty() || text.text.trimmed().isEmpty(); });
    std::sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
        return a.ink.center().y() != b.ink.center().y() ? a.ink.center().y() < b.ink.center().y() : a.ink.left() < b.ink.left();
    });
    struct Line {
        QString text;
        QRectF ink;
        bool cut = false;
    };
    std::vector<Line> lines;
    for (size_t first = 0; first < texts.size();) {
        // A baseline: the texts whose middles lie within half a line of the first one's.
        const QRectF& leading = texts[first].ink;
        size_t end = first + 1;
        while (end < texts.size()
               && std::abs(texts[end].ink.center().y() - leading.center().y())
                      < std::min(leading.height(), texts[end].ink.height()) / 2)
            ++end;
        std::sort(texts.begin() + qsizetype(first), texts.begin() + qsizetype(end),
                  [](const PlacedText& a, const PlacedText& b) { return a.ink.left() < b.ink.left(); });
        for (size_t i = first; i < end; ++i) {
            const PlacedText& text = texts[i];
            const double height = std::max(text.ink.height(), lines.empty() ? 0.0 : lines.back().ink.height());
            const double gap = lines.empty() ? 0 : text.ink.left() - lines.back().ink.right();
            // Within a line's height of the text before it, a text reads on from it; touching it, it
            // continues the word.
            if (i > first && gap <= height) {
                Line& line = lines.back();
                line.text += (gap < height / 10 ? QString() : QStringLiteral(" ")) + text.text.trimmed();
                line.ink |= text.ink;
                line.cut = line.cut || text.cut;
            } else {
                lines.push_back({text.text.trimmed(), text.ink, text.cut});
            }
        }
        first = end;
    }
    std::vector<PrintedLine> cut;
    for (const Line& line : lines)
        if (line.cut)
            cut.push_back({line.text, line.ink.top()});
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

void LostTexts::note(const QString& text, int place, double top)
{
    if (const auto same = m_byText.constFind(text); same != m_byText.cend()) {
        addPlace(m_texts[*same], place);
        return;
    }
    const QString key = numberedKey(text, place, top);
    if (!key.isEmpty()) {
        if (const auto numbered = m_byNumbered.constFind(key); numbered != m_byNumbered.cend()) {
            Lost& lost = m_texts[*numbered];
            lost.last = text;
            addPlace(lost, place);
            m_byText.insert(text, *numbered);
            return;
        }
        m_byNumbered.insert(key, m_texts.size());
    }
    m_byText.insert(text, m_texts.size());
    m_texts.push_back({text, {}, {place}});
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
