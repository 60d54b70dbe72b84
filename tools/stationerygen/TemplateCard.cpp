/*
 * Builds a template's rich-text document through one cursor that always sits at the end of what
 * has been added: paragraph() opens a block, text() and field() append runs to it, tabs() changes
 * the current block, and table() inserts a grid and then moves past it. Every run is given the
 * card's font family explicitly through format(). storedText() hands the finished document to
 * writeStored. Content added before the first paragraph() call lands in the document's initial
 * block with whatever block format it had.
 */
#include "stationerygen/TemplateCard.h"

#include "platform/Length.h"
#include "platform/TableRules.h"
#include "platform/TextMeasure.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/RtfWriter.h"

#include <QTextTable>
#include <algorithm>

using namespace rtf;

namespace stationerygen {

// m_cursor is initialised from m_document.body. This works only because m_document is declared
// before m_cursor in the class, so the body already exists.
TemplateCard::TemplateCard(const QString& family) : m_family(family), m_cursor(m_document.body.get())
{
    // Named, not taken from the machine, so the generated file is the same everywhere.
    m_document.body->setDefaultFont(QFont(family, 12));
}

TemplateCard& TemplateCard::paragraph(Qt::Alignment alignment, double spaceBefore, double spaceAfter)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    setSpaceBefore(format, Length::points(spaceBefore));
    setSpaceAfter(format, Length::points(spaceAfter));
    // The first call reformats the document's existing empty block instead of inserting one, so
    // the document does not open with a blank paragraph. Later blocks start with a 12-point plain
    // character format.
    if (m_started)
        m_cursor.insertBlock(format, this->format(12, Style::Plain));
    else
        m_cursor.setBlockFormat(format);
    m_started = true;
    return *this;
}

TemplateCard& TemplateCard::tabs(const QList<QTextOption::Tab>& stops)
{
    // Stops in points, given to the layout in its own units.
    QList<QTextOption::Tab> laidOut = stops;
    // Tab positions arrive in points and are converted one by one. The list is copied so the
    // caller's stops stay unchanged.
    for (QTextOption::Tab& stop : laidOut)
        stop.position = platform::layoutUnits(Length::points(stop.position));
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setTabPositions(laidOut);
    m_cursor.setBlockFormat(format);
    return *this;
}

TemplateCard& TemplateCard::text(const QString& text, double points, Style style)
{
    m_cursor.insertText(text, format(points, style));
    return *this;
}

TemplateCard& TemplateCard::field(Placeholder placeholder, double points, Style style)
{
    // The placeholder takes the cursor's current character format, so the format must be set
    // before insertPlaceholder is called.
    m_cursor.setCharFormat(format(points, style));
    insertPlaceholder(m_cursor, placeholder);
    return *this;
}

TemplateCard& TemplateCard::table(const std::vector<QStringList>& rows, const QList<double>& widths, double points,
                                  bool borders)
{
    QTextTableFormat tableFormat;
    platform::setTableRules(tableFormat, borders ? 0.5 : 0);
    tableFormat.setCellSpacing(0);
    QList<QTextLength> constraints;
    for (const double width : widths)
        constraints << QTextLength(QTextLength::FixedLength, platform::layoutUnits(Length::points(width)));
    tableFormat.setColumnWidthConstraints(constraints);
    tableFormat.setAlignment(Qt::AlignHCenter);
    // The grid is rows.size() by widths.size(). value(c) yields an empty string when a row has
    // fewer entries than columns, and extra entries are ignored. The first column is bold.
    QTextTable* table = m_cursor.insertTable(int(rows.size()), int(widths.size()), tableFormat);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(widths.size()); ++c) {
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            cell.insertText(rows[size_t(r)].value(c), format(points, c == 0 ? Style::Bold : Style::Plain));
        }
    // lastCursorPosition is inside the table's last cell. Moving to the next block puts later
    // paragraphs after the table instead of in that cell.
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    return *this;
}

QString TemplateCard::storedText()
{
    return writeStored(m_document);
}

// Bold covers Bold and BoldItalic, and italic covers Italic and BoldItalic, so BoldItalic sets
// both.
QTextCharFormat TemplateCard::format(double points, Style style) const
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{m_family});
    format.setFontPointSize(points);
    format.setFontWeight(style == Style::Bold || style == Style::BoldItalic ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style == Style::Italic || style == Style::BoldItalic);
    return format;
}

} // namespace stationerygen
