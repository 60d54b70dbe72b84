/*
 * DocumentBuilder writes RTF content into a QTextDocument through one cursor. Each of text, image,
 * endParagraph and endCell first calls enter, which leaves the table for a paragraph outside one,
 * opens a table for the first paragraph inside one, or moves the cursor to the next cell or row
 * when one was closed. endCell and endRow only mark a cell or row closed; the move happens when
 * the next content arrives, so a close at the very end adds nothing. Rows are appended ahead by
 * doubling and trimmed by dropSpareRows when the table is left or the document finishes. A page
 * break waits in m_breakBefore until a paragraph outside a table has its format applied.
 */
#include "rtf/RtfBuilder.h"

#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/RtfDocument.h"
#include "rtf/TableFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace rtf {

namespace {

double points(int twips)
{
    return Length::twips(twips).toPoints();
}

} // namespace

QTextBlockFormat ParagraphProps::toFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setLeftMargin(points(leftIndent));
    format.setRightMargin(points(rightIndent));
    format.setTextIndent(points(firstIndent));
    setSpaceBefore(format, Length::twips(spaceBefore));
    setSpaceAfter(format, Length::twips(spaceAfter));
    // With lineMultiple, 240 twips is one line: \sl360 gives 150% proportional height whatever its
    // sign. Without it the sign picks at-least or exact height, and zero sets no line height, so
    // single spacing.
    if (lineSpacing != 0 && lineMultiple)
        format.setLineHeight(std::abs(lineSpacing) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        setLineLength(format, Length::twips(lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (lineSpacing < 0)
        setLineLength(format, Length::twips(-lineSpacing), QTextBlockFormat::FixedHeight);
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

DocumentBuilder::DocumentBuilder(QTextDocument& document) : m_document(document), m_cursor(&document) {}

void DocumentBuilder::text(const QString& text, const QTextCharFormat& format, const ParagraphProps& paragraph,
                           const RowDefinition& row)
{
    enter(paragraph, row);
    m_cursor.insertText(text, format);
}

void DocumentBuilder::image(const QTextImageFormat& format, const ParagraphProps& paragraph, const RowDefinition& row)
{
    enter(paragraph, row);
    m_cursor.insertImage(format);
}

void DocumentBuilder::endParagraph(const ParagraphProps& paragraph, const QTextCharFormat& mark, const RowDefinition& row)
{
    enter(paragraph, row);
    applyParagraph(paragraph);
    // A block of length 1 holds only its separator, so the paragraph is empty and its height comes
    // from the mark's character format.
    if (m_cursor.block().length() == 1)
        m_cursor.setBlockCharFormat(mark);
    m_cursor.insertBlock();
}

// Inside a table that is not between rows, nothing is inserted and the result is false.
bool DocumentBuilder::pageBreak(const ParagraphProps& paragraph, const RowDefinition& row)
{
    // Between rows a page break can only mean the end of the table.
    if (m_table && m_rowClosed)
        leaveTable();
    else
        enter(paragraph, row);
    if (m_table)
        return false;
    // A paragraph that holds something is given its format and closed, so the break falls on the
    // block after it; an empty one stays open and takes the break itself.
    const bool ends = m_cursor.block().length() > 1;
    if (ends) {
        applyParagraph(paragraph);
        m_cursor.insertBlock();
    }
    m_breakBefore = true;
    return ends;
}

void DocumentBuilder::endCell(const ParagraphProps& paragraph, const QTextCharFormat& mark, const RowDefinition& row)
{
    // A cell end always counts as in a table, even when the paragraph lacks \intbl, so it opens a
    // table if none is open.
    ParagraphProps inCell = paragraph;
    inCell.inTable = true;
    enter(inCell, row);
    applyParagraph(inCell);
    if (m_cursor.block().length() == 1)
        m_cursor.setBlockCharFormat(mark);
    // No block is inserted here: the next enter moves the cursor to the next column, widening the
    // table if needed.
    m_cellClosed = true;
    ++m_cells;
}

void DocumentBuilder::endRow()
{
    // Outside a table a row end is ignored.
    if (!m_table)
        return;
    m_rowClosed = true;
    // Cleared so the next enter starts the new row at column 0 instead of also stepping a column.
    m_cellClosed = false;
}

void DocumentBuilder::finish(const ParagraphProps& paragraph)
{
    // The last paragraph sits in a cell already formatted by endCell, so only the rows added ahead
    // are removed.
    if (m_table) {
        dropSpareRows();
        return;
    }
    applyParagraph(paragraph);
}

void DocumentBuilder::enter(const ParagraphProps& paragraph, const RowDefinition& row)
{
    if (!paragraph.inTable) {
        if (m_table)
            leaveTable();
        return;
    }
    if (!m_table) {
        startTable(row);
        return;
    }
    if (m_rowClosed) {
        // The table works out its grid of cells again after every change of shape: rows are added
        // by doubling, so a long table costs a few of those rather than one a row.
        ++m_row;
        // For example, when the second, third and fifth rows are entered, the table grows from 1
        // to 2, 4 and then 8 rows.
        if (m_row >= m_table->rows())
            m_table->appendRows(m_table->rows());
        m_column = 0;
        m_rowClosed = false;
        m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
    } else if (m_cellClosed) {
        ++m_column;
        // A row with more cells than any before widens the whole table by one column, which leaves
        // an empty cell in earlier rows.
        if (m_column >= m_columns) {
            m_table->appendColumns(1);
            ++m_columns;
        }
        m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
    }
    m_cellClosed = false;
}

void DocumentBuilder::startTable(const RowDefinition& row)
{
    // The paragraph mark that ended the text before the table leaves an empty paragraph, which a
    // table does not need: it stands after the text itself.
    const QTextBlock block = m_cursor.block();
    const QTextBlock previous = block.previous();
    // The empty paragraph is kept while a page break waits, or when the block before it lies in
    // another frame, such as a table just ahead.
    if (block.length() == 1 && previous.isValid() && !m_breakBefore
        && QTextCursor(previous).currentFrame() == m_cursor.currentFrame()) {
        m_cursor.deletePreviousChar();
    }
    QList<QTextLength> widths;
    int left = 0;
    for (const int right : row.cellRight) {
        // Each width is the gap from the previous right edge, capped at LargestPage: cellRight
        // {2000, 5000} gives 2000 and 3000 twips. An edge not past the one before it gets a
        // variable width, and taking the maximum keeps it from shrinking the widths after it.
        widths << (right > left ? QTextLength(QTextLength::FixedLength, platform::layoutUnits(std::min(Length::twips(right - left), LargestPage)))
                                : QTextLength(QTextLength::VariableLength, 0));
        left = std::max(left, right);
    }
    // A row that defines no cells still gets one column.
    const int columns = std::max<int>(1, int(row.cellRight.size()));
    // The rules are drawn at their width: a border without one is a half point, the common width.
    const QTextTableFormat format =
        storedTableFormat(widths, row.borders ? (row.borderWidth > 0 ? points(row.borderWidth) : 0.5) : 0, row.alignment);
    m_table = m_cursor.insertTable(1, columns, format);
    m_columns = columns;
    ++m_tables;
    m_row = 0;
    m_column = 0;
    m_cells = 0;
    m_cellClosed = false;
    m_rowClosed = false;
    m_cursor = m_table->cellAt(0, 0).firstCursorPosition();
}

void DocumentBuilder::dropSpareRows()
{
    // m_row is the last row entered; any row after it was added ahead by doubling and never
    // filled.
    if (m_table->rows() > m_row + 1)
        m_table->removeRows(m_row + 1, m_table->rows() - m_row - 1);
}

void DocumentBuilder::leaveTable()
{
    dropSpareRows();
    // Each kept row counts as many cells as the table's widest row.
    m_gridCells += qsizetype(m_row + 1) * m_columns;
    m_cursor = m_table->lastCursorPosition();
    // The cursor moves to the block that insertTable leaves after the table.
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
}

void DocumentBuilder::applyParagraph(const ParagraphProps& paragraph)
{
    QTextBlockFormat format = paragraph.toFormat();
    // Inside a table the break is not applied and stays pending for the first paragraph after the
    // table.
    if (m_breakBefore && !m_table) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_breakBefore = false;
    }
    m_cursor.setBlockFormat(format);
}

} // namespace rtf
