#include "rtf/MergeSubstitution.h"

#include "platform/TextValues.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace rtf {

namespace {

struct Occurrence {
    Placeholder placeholder;
    int start = 0;
    int end = 0;
    QString value;
};

// Every occurrence of every placeholder, last in the text first, so that replacing one leaves the
// positions of those before it as they were.
std::vector<Occurrence> occurrences(const QTextDocument& document, const MergeValues& values)
{
    std::vector<Occurrence> found;
    for (const Placeholder placeholder : AllPlaceholders) {
        const auto value = values.find(placeholder);
        const QString text = placeholderText(placeholder);
        for (QTextCursor at = document.find(text, 0, QTextDocument::FindCaseSensitively); !at.isNull();
             at = document.find(text, at.selectionEnd(), QTextDocument::FindCaseSensitively))
            found.push_back({placeholder, at.selectionStart(), at.selectionEnd(),
                             value == values.end() ? QString() : text::printedLines(value->second)});
    }
    std::sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) { return a.start > b.start; });
    return found;
}

bool isSeating(Placeholder placeholder) { return placeholder == Placeholder::TableName || placeholder == Placeholder::SeatNumber; }

// The line of its paragraph that `position` stands on, as document positions [first, last).
std::pair<int, int> lineAround(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const QString text = block.text();
    const int at = position - block.position();
    const int first = int(text.lastIndexOf(QChar::LineSeparator, std::max(0, at - 1)));
    const int last = int(text.indexOf(QChar::LineSeparator, at));
    return {block.position() + (first < 0 || first >= at ? 0 : first + 1),
            block.position() + (last < 0 ? int(text.size()) : last)};
}

QString textBetween(const QTextDocument& document, int first, int last)
{
    QTextCursor span(const_cast<QTextDocument*>(&document));
    span.setPosition(first);
    span.setPosition(last, QTextCursor::KeepAnchor);
    return span.selectedText();
}

// The words that say what a seating value is ("Table ", ", seat "), said only with the value: at
// most this many words between the line's start, or the placeholder before it, and the value.
constexpr int WordingWords = 3;

// Where the replacement of `each` starts: before the wording it takes along, or at the placeholder.
// `introFrom` is where that wording may start (the line's start or the end of the placeholder before).
int replacedFrom(const QTextDocument& document, const Occurrence& each, int introFrom)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    static const QRegularExpression lastWord(QStringLiteral("([\\p{L}\\p{N}]+)\\s+$"));
    const QString intro = textBetween(document, introFrom, each.start);
    if (isSeating(each.placeholder) && each.value.trimmed().isEmpty()) {
        // No value, no wording: a guest without a table gets no "Table , seat".
        int words = 0;
        for (auto match = word.globalMatch(intro); match.hasNext() && words <= WordingWords; match.next())
            ++words;
        return words <= WordingWords ? introFrom : each.start;
    }
    if (each.placeholder == Placeholder::TableName) {
        // "Table <Table#>" with a table named "Table 01" says the word once: the name as written.
        const QRegularExpressionMatch said = lastWord.match(intro);
        if (said.hasMatch()) {
            const QRegularExpression inValue(QStringLiteral("(^|[^\\p{L}\\p{N}])%1($|[^\\p{L}\\p{N}])")
                                                 .arg(QRegularExpression::escape(said.captured(1))),
                                             QRegularExpression::CaseInsensitiveOption);
            if (inValue.match(each.value).hasMatch())
                return introFrom + int(said.capturedStart(1));
        }
    }
    return each.start;
}

// A line left holding no letter or digit once its seating values went prints nothing at all.
void clearEmptiedLine(QTextDocument& document, int position)
{
    const auto [first, last] = lineAround(document, position);
    static const QRegularExpression wordy(QStringLiteral("[\\p{L}\\p{N}]"));
    if (first == last || textBetween(document, first, last).contains(wordy))
        return;
    QTextCursor line(&document);
    line.setPosition(first);
    line.setPosition(last, QTextCursor::KeepAnchor);
    line.removeSelectedText();
}

} // namespace

std::vector<Placeholder> placeholdersIn(const Document& document)
{
    std::vector<Placeholder> found;
    for (const Placeholder placeholder : AllPlaceholders) {
        for (const QTextDocument* part : document.parts()) {
            if (!part->find(placeholderText(placeholder), 0, QTextDocument::FindCaseSensitively).isNull()) {
                found.push_back(placeholder);
                break;
            }
        }
    }
    return found;
}

int substitute(QTextDocument& document, const MergeValues& values)
{
    // Every occurrence is found before any is replaced, and they are replaced from the last back,
    // so a value is never searched again.
    const std::vector<Occurrence> found = occurrences(document, values);
    for (size_t i = 0; i < found.size(); ++i) {
        const Occurrence& each = found[i];
        int introFrom = lineAround(document, each.start).first;
        if (i + 1 < found.size() && found[i + 1].end <= each.start)
            introFrom = std::max(introFrom, found[i + 1].end);
        const int from = replacedFrom(document, each, introFrom);
        QTextCursor first(&document);
        first.setPosition(each.start + 1);
        const QTextCharFormat format = withoutField(first.charFormat());
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        cursor.setPosition(from);
        cursor.setPosition(each.end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        insertLines(cursor, each.value, format);
        if (isSeating(each.placeholder) && each.value.trimmed().isEmpty())
            clearEmptiedLine(document, from);
        cursor.endEditBlock();
    }
    return int(found.size());
}

int substitute(Document& document, const MergeValues& values)
{
    int replaced = 0;
    for (QTextDocument* part : document.parts())
        replaced += substitute(*part, values);
    return replaced;
}

} // namespace rtf
