#include "rtf/DocumentLimits.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace rtf {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("rtf", text);
}

qsizetype lettersOf(const QTextBlock& block)
{
    // A picture stands in the text as one object character; it is written as a picture, not text.
    const QString text = block.text();
    return text.size() - text.count(QChar::ObjectReplacementCharacter);
}

// The blocks of `frame`'s range, each written with a paragraph end of its own.
void countBlocks(const QTextDocument& part, int from, int to, Counts& counts)
{
    for (QTextBlock block = part.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        ++counts.paragraphs;
        counts.characters += lettersOf(block);
        counts.longestParagraph = std::max(counts.longestParagraph, lettersOf(block));
    }
}

void countTable(const QTextDocument& part, const QTextTable& table, Counts& counts)
{
    const qsizetype rows = table.rows();
    const qsizetype columns = table.columns();
    counts.widestRow = std::max(counts.widestRow, columns);
    counts.longestTable = std::max(counts.longestTable, rows);
    counts.largestTable = std::max(counts.largestTable, rows * columns);
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                ++counts.paragraphs; // covered by a merged cell: an empty cell of its own
            else
                countBlocks(part, cell.firstPosition(), cell.lastPosition(), counts);
        }
}

QString textCharactersRefusal(const Limits& limits)
{
    return tr("The text has more than %1 characters, more than a stationery document may have.").arg(limits.characters);
}

} // namespace

QString lengthRefusal(qsizetype bytes, const Limits& limits)
{
    return tr("The document is %1 MB long, more than the %2 MB a stationery document may have.")
        .arg((bytes >> 20) + 1)
        .arg(limits.documentBytes >> 20);
}

QString limitRefusal(Limit limit, const Limits& limits)
{
    struct Sentence {
        Limit limit;
        const char* text;
        qsizetype most;
    };
    const Sentence sentences[] = {
        {Limit::Paragraphs,
         QT_TRANSLATE_NOOP("rtf", "The document has more than %1 paragraphs, more than a stationery document may have."),
         limits.paragraphs},
        {Limit::Characters,
         QT_TRANSLATE_NOOP("rtf", "The document has more than %1 characters of text, more than a stationery document may have."),
         limits.characters},
        {Limit::ParagraphCharacters,
         QT_TRANSLATE_NOOP("rtf", "The document has a paragraph of more than %1 characters, more than a stationery document may have."),
         limits.paragraphCharacters},
        {Limit::RowCells,
         QT_TRANSLATE_NOOP("rtf", "The document has a table row of more than %1 cells, more than a stationery document may have."),
         limits.cellsPerRow},
        {Limit::TableRows,
         QT_TRANSLATE_NOOP("rtf", "The document has a table of more than %1 rows, more than a stationery document may have."),
         limits.rowsPerTable},
        {Limit::TableCells,
         QT_TRANSLATE_NOOP("rtf", "The document has a table of more than %1 cells, more than a stationery document may have."),
         limits.cellsPerTable},
    };
    for (const Sentence& sentence : sentences)
        if (sentence.limit == limit)
            return tr(sentence.text).arg(sentence.most);
    return {};
}

QString plainTextRefusal(QStringView text, const Limits& limits)
{
    if (text.size() > limits.characters)
        return textCharactersRefusal(limits);
    if (text.count(QLatin1Char('\n')) >= limits.paragraphs)
        return tr("The text has more than %1 paragraphs, more than a stationery document may have.").arg(limits.paragraphs);
    for (const QStringView line : text.tokenize(QLatin1Char('\n')))
        if (line.size() > limits.paragraphCharacters)
            return tr("The text has a paragraph of more than %1 characters, more than a stationery document may have.")
                .arg(limits.paragraphCharacters);
    return {};
}

QString plainTextLengthRefusal(qsizetype bytes, const Limits& limits)
{
    // No encoding takes more than three bytes for a character of text, after a mark of three.
    if (bytes > 3 * limits.characters + 3)
        return textCharactersRefusal(limits);
    return {};
}

Counts& Counts::operator+=(const Counts& other)
{
    paragraphs += other.paragraphs;
    characters += other.characters;
    longestParagraph = std::max(longestParagraph, other.longestParagraph);
    widestRow = std::max(widestRow, other.widestRow);
    longestTable = std::max(longestTable, other.longestTable);
    largestTable = std::max(largestTable, other.largestTable);
    return *this;
}

Counts& Counts::operator-=(const Counts& other)
{
    paragraphs -= other.paragraphs;
    characters -= other.characters;
    return *this;
}

Counts countsOf(const QTextDocument& part)
{
    // As the writer writes the part: every paragraph ends but the body's last, a page break is a
    // paragraph end of its own, and every cell ends once.
    Counts counts;
    const QTextBlock last = part.lastBlock();
    for (auto it = part.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            countTable(part, *table, counts);
        } else if (const QTextFrame* frame = it.currentFrame()) {
            countBlocks(part, frame->firstPosition(), frame->lastPosition(), counts);
        } else {
            const QTextBlock block = it.currentBlock();
            counts.characters += lettersOf(block);
            counts.longestParagraph = std::max(counts.longestParagraph, lettersOf(block));
            if (block != last)
                ++counts.paragraphs;
            if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                ++counts.paragraphs;
        }
    }
    return counts;
}

Counts countsOf(const std::vector<const QTextDocument*>& parts)
{
    Counts counts;
    for (const QTextDocument* part : parts)
        if (part)
            counts += countsOf(*part);
    return counts;
}

QString growthRefusal(const Counts& before, const Counts& after, const Limits& limits)
{
    const struct {
        Limit limit;
        qsizetype Counts::*count;
        qsizetype most;
    } checks[] = {
        {Limit::Paragraphs, &Counts::paragraphs, limits.paragraphs},
        {Limit::Characters, &Counts::characters, limits.characters},
        {Limit::ParagraphCharacters, &Counts::longestParagraph, limits.paragraphCharacters},
        {Limit::RowCells, &Counts::widestRow, limits.cellsPerRow},
        {Limit::TableRows, &Counts::longestTable, limits.rowsPerTable},
        {Limit::TableCells, &Counts::largestTable, limits.cellsPerTable},
    };
    for (const auto& check : checks)
        if (after.*check.count > check.most && after.*check.count > before.*check.count)
            return limitRefusal(check.limit, limits);
    return {};
}

} // namespace rtf
