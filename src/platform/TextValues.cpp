#include "platform/TextValues.h"

#include <QRegularExpression>
#include <QtGlobal>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

namespace text {

namespace {

bool isBlankChar(QChar c) { return isBlank(c.unicode()); }
bool isBlankInLine(QChar c) { return c != u'\r' && c != u'\n' && isBlank(c.unicode()); }
// A name as shown also takes a zero-width space (pasted from a web page) for a blank: no invisible
// character stays in it, and the words it stood between stay apart.
constexpr char16_t ZeroWidthSpace = 0x200B;
bool isShownBlank(char16_t c) { return c == ZeroWidthSpace || isBlank(c); }
bool isShownBlankChar(QChar c) { return isShownBlank(c.unicode()); }

// `text` without the characters `trimmed` takes at either end.
template <typename Trimmed>
QStringView trimEnds(QStringView text, Trimmed trimmed)
{
    while (!text.isEmpty() && trimmed(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && trimmed(text.back()))
        text.chop(1);
    return text;
}

// The same as a string, shared where nothing was trimmed.
QString keptOf(const QString& text, QStringView kept) { return kept.size() == text.size() ? text : kept.toString(); }

} // namespace

QStringView trimBlanks(QStringView text) { return trimEnds(text, isBlankChar); }

QString trimBlanks(const QString& text) { return keptOf(text, trimBlanks(QStringView(text))); }

QStringView trimBlanksKeepingLineBreaks(QStringView text) { return trimEnds(text, isBlankInLine); }

QString trimBlanksKeepingLineBreaks(const QString& text)
{
    return keptOf(text, trimBlanksKeepingLineBreaks(QStringView(text)));
}

void roomOverrun(qsizetype asked, qsizetype left)
{
    qFatal("A text writer was asked for %lld characters where its room has %lld left.", static_cast<long long>(asked),
           static_cast<long long>(left));
}

QChar* unchecked::writeSingleBlanked(QChar* out, QStringView part)
{
    const QChar* from = part.begin();
    const QChar* to = part.end();
    while (from != to && isShownBlankChar(*from))
        ++from;
    while (to != from && isShownBlankChar(to[-1]))
        --to;
    // Trimmed, a run of blanks met inside has a character after it: one space for the run.
    while (from != to) {
        // Most names are of ASCII letters: one compare sees that they are no blanks.
        const char16_t c = from->unicode();
        if (c - 0x21u < 0x7fu - 0x21u || !isShownBlank(c)) {
            *out++ = *from++;
            continue;
        }
        *out++ = u' ';
        while (isShownBlankChar(*++from)) {
        }
    }
    return out;
}

QChar* unchecked::writeJoined(QChar* out, std::initializer_list<QStringView> parts)
{
    QChar* const start = out;
    for (const QStringView part : parts) {
        QChar* const before = out;
        if (before != start)
            *out++ = u' ';
        QChar* const written = writeSingleBlanked(out, part);
        out = written == out ? before : written;
    }
    return out;
}

bool appendSingleBlanked(QString& out, QStringView part)
{
    part = trimEnds(part, isShownBlankChar);
    if (part.isEmpty())
        return false;
    // A part read from `out` itself would move when `out` grows.
    const std::less_equal<const QChar*> notAfter;
    if (notAfter(out.constData(), part.data()) && !notAfter(out.constData() + out.size(), part.data()))
        return appendSingleBlanked(out, part.toString());
    const qsizetype start = out.size();
    // Written in place: names are composed by the thousand as lists open.
    out.resize(start + part.size());
    QChar* const begin = out.data();
    const qsizetype end = writeSingleBlanked(begin + start, begin + out.size(), part) - begin;
    out.truncate(end);
    return true;
}

QString singleBlanked(QStringView part)
{
    QString out;
    out.reserve(part.size());
    appendSingleBlanked(out, part);
    return out;
}

QString singleBlankedLines(QStringView text, QStringView lineBreak)
{
    QString out;
    out.reserve(text.size());
    text = trimBlanks(text);
    while (!text.isEmpty()) {
        qsizetype end = 0;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // A line of blanks only is none: the trim left a line's text on each side of the break.
        if (appendSingleBlanked(out, text.first(end)) && end < text.size())
            out += lineBreak;
        text = text.sliced(std::min(end + 1, text.size()));
    }
    return out;
}

QString addressBlock(const AddressParts& parts, const AddressLayout& layout)
{
    QString block = singleBlankedLines(parts.street, layout.lineBreak);
    const qsizetype streetEnd = block.size();
    if (!block.isEmpty())
        block += layout.lineBreak;
    const qsizetype placeStart = block.size();
    // A separator stands only after a part that is there and before the next that is.
    QStringView separator;
    const std::pair<QStringView, QStringView> place[] = {
        {parts.city, layout.afterCity}, {parts.state, layout.afterState}, {parts.postalCode, {}}};
    for (const auto& [part, after] : place) {
        const qsizetype before = block.size();
        block += separator;
        if (appendSingleBlanked(block, part))
            separator = after;
        else
            block.truncate(before);
    }
    if (block.size() == placeStart)
        block.truncate(streetEnd);
    return block;
}

bool isSingleBlanked(QStringView part)
{
    if (part.isEmpty())
        return true;
    if (isShownBlankChar(part.front()) || isShownBlankChar(part.back()))
        return false;
    for (qsizetype i = 1; i < part.size(); ++i) {
        // Most names are of ASCII letters: one compare sees that they are no blanks.
        const char16_t c = part[i].unicode();
        if (c - 0x21u < 0x7fu - 0x21u)
            continue;
        if (isShownBlank(c) && (c != u' ' || isShownBlankChar(part[i - 1])))
            return false;
    }
    return true;
}

QString singleBlanked(const QString& part) { return isSingleBlanked(part) ? part : singleBlanked(QStringView(part)); }

QString storedInput(const QString& typed) { return trimBlanks(typed); }

QString printedLines(const QString& stored, EmptyLines empty)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const auto separating = [](QChar c) { return c == u',' || c.isSpace(); };
    QStringList lines = stored.split(lineBreak);
    for (QString& line : lines) {
        for (QChar& c : line)
            if (c != u' ' && isBlankChar(c))
                c = u' ';
        qsizetype end = line.size();
        while (end > 0 && separating(line.at(end - 1)))
            --end;
        // Leading blanks are the composer's own (a name of no title and no first name) and stay;
        // a leading comma is the separator after an empty city.
        qsizetype begin = 0;
        while (begin < end && separating(line.at(begin)))
            ++begin;
        if (!line.left(begin).contains(u','))
            begin = 0;
        line = line.mid(begin, end - begin);
    }
    if (empty == EmptyLines::Drop)
        lines.removeIf([](const QString& line) { return trimBlanks(line).isEmpty(); });
    // Lines left empty at the end (a text composed by an earlier build for a family without an
    // address) hold no other line's place.
    while (lines.size() > 1 && trimBlanks(lines.back()).isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString rtfEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\tab ");
        else if (code >= 0x80)
            out += QStringLiteral("\\u%1?").arg(qint16(code));
        else if (code >= 0x20)
            out += c;
    }
    return out;
}

} // namespace text
