#pragma once
#include <QList>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextOption>
#include <vector>

class QTextDocument;
class QTextTable;

// The reader's hands: what the RTF says, paragraph by paragraph, made into a QTextDocument.
namespace rtf {

// Paragraph properties as RTF gives them; lengths in twips.
struct ParagraphProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: 0 single, > 0 at least, < 0 exactly; with lineMultiple, 240 per line
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs; // positions in the layout's units (platform::layoutUnits)
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool inTable = false;
    bool pageBreakBefore = false;

    QTextBlockFormat toFormat() const;
};

// The cells of the table row being defined: each cell's right edge in twips and its borders.
struct RowDefinition {
    std::vector<int> cellRight;
    bool borders = false;
    int borderWidth = 0; // twips
    Qt::Alignment alignment = Qt::AlignLeft; // of the row on the page
};

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument& document);

    void text(const QString& text, const QTextCharFormat& format, const ParagraphProps& paragraph,
              const RowDefinition& row);
    void image(const QTextImageFormat& format, const ParagraphProps& paragraph, const RowDefinition& row);
    // \par; `mark` is the paragraph mark's character format, which sizes an empty paragraph.
    void endParagraph(const ParagraphProps& paragraph, const QTextCharFormat& mark, const RowDefinition& row);
    // \page: the next paragraph starts a page. Inside a table it means nothing. True when it ended
    // a paragraph that held something; an empty one only takes the break.
    bool pageBreak(const ParagraphProps& paragraph, const RowDefinition& row);
    void endCell(const ParagraphProps& paragraph, const QTextCharFormat& mark, const RowDefinition& row);
    void endRow();
    // The document ends: the last paragraph takes `paragraph`.
    void finish(const ParagraphProps& paragraph);
    // The cells of the table row being read so far, and the rows of its table; 0 outside a table.
    int cellsInRow() const { return m_table ? m_column + 1 : 0; }
    int rowsInTable() const { return m_table ? m_row + 1 : 0; }
    int cellsInTable() const { return m_table ? m_cells : 0; }
    // The tables made so far, and the cells of their grids as they will stand: each row as many as
    // its table's widest.
    int tablesMade() const { return m_tables; }
    qsizetype cellsMade() const { return m_gridCells + gridOfTable(); }
    qsizetype gridOfTable() const { return m_table ? qsizetype(m_row + 1) * m_columns : 0; }

private:
    // Moves into or out of the table as the paragraph says, before anything goes into it.
    void enter(const ParagraphProps& paragraph, const RowDefinition& row);
    void startTable(const RowDefinition& row);
    void leaveTable();
    // Takes off the rows added ahead that no row of the RTF filled.
    void dropSpareRows();
    void applyParagraph(const ParagraphProps& paragraph);

    QTextDocument& m_document;
    QTextCursor m_cursor;
    QTextTable* m_table = nullptr;
    int m_row = 0;
    int m_column = 0;
    int m_cells = 0; // closed in the table
    int m_columns = 0; // of the table
    int m_tables = 0;
    qsizetype m_gridCells = 0; // of the tables left
    bool m_cellClosed = false;
    bool m_rowClosed = false;
    bool m_breakBefore = false;
};

} // namespace rtf
