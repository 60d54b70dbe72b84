/*
 * Draws thin cell rules for text tables whose format carries a rule width of its own, in place of
 * the table's built-in border. setTableRules stores the width and turns that border off.
 * drawTableRules walks the document's frames recursively; for each table with a width, it rebuilds
 * the cell edges from the layout of each cell's first and last blocks and strokes one rectangle
 * per cell. Only cells near the clip are drawn, and the document must already be laid out.
 */
#include "platform/TableRules.h"

#include "platform/TextMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace platform {

namespace {

// The rule width is kept as a user property of the table format itself, where tableRuleWidth reads
// it back.
constexpr int TableRuleProperty = QTextFormat::UserProperty + 0x4e00;

// Cell edges in document units: the layout tells where each cell's text starts and ends, the
// cell's edges lie the table's padding outside it.
struct TableGrid {
    std::vector<std::optional<double>> lefts; // a column's left edge; the last is the table's right
    std::vector<std::optional<double>> tops;
    std::vector<std::optional<double>> bottoms;
};

TableGrid gridOf(const QTextDocument& document, QTextTable& table)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Padding is converted to points so it can be taken off the block rectangles the layout
    // reports.
    const double padding = fromLayoutUnits(table.format().cellPadding()).toPoints();
    TableGrid grid;
    grid.lefts.resize(size_t(table.columns() + 1));
    grid.tops.resize(size_t(table.rows()));
    grid.bottoms.resize(size_t(table.rows()));
    const auto least = [](std::optional<double>& edge, double value) { edge = edge ? std::min(*edge, value) : value; };
    const auto most = [](std::optional<double>& edge, double value) { edge = edge ? std::max(*edge, value) : value; };
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A spanned cell answers for every position it covers; only its own top-left position
            // is taken, so each cell counts once.
            if (cell.row() != row || cell.column() != column)
                continue;
            const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
            const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
            // Several cells can give one edge: the least left and top and the greatest bottom win,
            // and a spanning cell's bottom counts for its last row.
            least(grid.lefts[size_t(column)], first.left() - padding);
            least(grid.tops[size_t(row)], first.top() - padding);
            most(grid.bottoms[size_t(row + cell.rowSpan() - 1)], last.bottom() + padding);
        }
    // The frame's rectangle starts at the first cell's text: the table's right edge is the padding
    // left of its right.
    grid.lefts.back() = layout->frameBoundingRect(&table).right() - padding;
    // A row ends where the next begins (the layout may give a row more than its text and padding),
    // unless the next begins a page.
    const double page = document.pageSize().height();
    // With no page height every position counts as page 0, so every row closes on the next row's
    // top.
    const auto pageOf = [page](double y) { return page > 0 ? int(std::floor(y / page)) : 0; };
    for (size_t row = 0; row + 1 < grid.tops.size(); ++row) {
        const auto& next = grid.tops[row + 1];
        // Example with 800-high pages: a row ending at 790 (page 0) keeps that bottom when the
        // next row starts at 805 (page 1), so no rule crosses the page gap.
        if (next && (!grid.bottoms[row] || pageOf(*next) == pageOf(*grid.bottoms[row] - padding)))
            grid.bottoms[row] = next;
    }
    return grid;
}

void drawRules(QPainter& painter, const QTextDocument& document, QTextTable& table, const QRectF& clip)
{
    const double width = tableRuleWidth(table.format());
    const double reach = width + fromLayoutUnits(table.format().cellPadding()).toPoints();
    const QRectF whole = document.documentLayout()->frameBoundingRect(&table);
    // Rules lie up to the pen width plus the padding outside the text frame; a table wholly away
    // from the widened clip is skipped before its grid is built.
    if (width <= 0 || !whole.adjusted(-reach, -reach, reach, reach).intersects(clip))
        return;
    const TableGrid grid = gridOf(document, table);
    const QBrush brush = table.format().borderBrush();
    // A table with no border brush draws in black; square caps and miter joins keep the corners
    // closed.
    QPen pen(brush.style() == Qt::NoBrush ? QBrush(Qt::black) : brush, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            const auto& left = grid.lefts[size_t(column)];
            // A cell spanning to the last column takes the table's right edge, the extra entry at
            // the end of lefts.
            const auto& right = grid.lefts[size_t(std::min(column + cell.columnSpan(), table.columns()))];
            const auto& top = grid.tops[size_t(row)];
            const auto& bottom = grid.bottoms[size_t(row + cell.rowSpan() - 1)];
            // A cell with an edge the layout never gave is left undrawn.
            if (!left || !right || !top || !bottom)
                continue;
            const QRectF box(QPointF(*left, *top), QPointF(*right, *bottom));
            // The clip is widened by the pen width so that a rule lying partly outside it is still
            // drawn.
            if (box.intersects(clip.adjusted(-width, -width, width, width)))
                painter.drawRect(box);
        }
    painter.restore();
}

void drawFrameRules(QPainter& painter, const QTextDocument& document, QTextFrame& frame, const QRectF& clip)
{
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            drawRules(painter, document, *table, clip);
        // Every child frame is searched, table or not, so tables nested inside other frames or
        // cells are drawn too.
        drawFrameRules(painter, document, *child, clip);
    }
}

} // namespace

double tableRuleWidth(const QTextTableFormat& format)
{
    return format.doubleProperty(TableRuleProperty);
}

void setTableRules(QTextTableFormat& format, double width)
{
    // A width of zero or less removes the property, so tableRuleWidth reads 0 and drawRules skips
    // the table.
    if (width > 0)
        format.setProperty(TableRuleProperty, width);
    else
        format.clearProperty(TableRuleProperty);
    // The table's own border is set to zero so that only the drawn rules show.
    format.setBorder(0);
    format.setBorderCollapse(true);
}

void drawTableRules(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    drawFrameRules(painter, document, *document.rootFrame(), clip);
}

} // namespace platform
