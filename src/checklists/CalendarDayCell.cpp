/*
 * Draws each calendar day cell as its day line followed by whole tasks, with the layout worked out
 * by free functions that the delegate calls. layOutDayCell measures every task with wrappedHeight,
 * which uses the same wrapping() option that the delegate later passes to drawText, so the
 * measured rectangles match the drawn text. The delegate paints the standard cell with its text
 * cleared. It then draws the day line, the tasks that fit and, when some are hidden, the "more"
 * note at the right of the day line. drawDaysWhole installs the delegate on a calendar table.
 */
#include "checklists/CalendarDayCell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

namespace checklists {
namespace {

// Room between the cell's border and its text.
constexpr int CellMargin = 2;

// The single option used both to measure and to draw tasks, so changing it here keeps heights and
// painting in step.
QTextOption wrapping()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A word wider than the cell breaks inside, rather than running out of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height of `text` wrapped to `width`, as QPainter::drawText lays it out with wrapping().
int wrappedHeight(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    // Each line gets the full width and sits directly under the one before, so the running total
    // is the height of the wrapped block.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Rounded up so a rectangle built from this height is never shorter than the text, which would
    // otherwise lose its last line to clipping.
    return qCeil(height);
}

class DayCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell's background and frame as any cell's, the text drawn below.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        // The stored text: the option's has its line breaks made into line separators.
        const QString text = index.data(Qt::DisplayRole).toString();
        // Cleared so drawControl paints only the background, frame and selection, not the text a
        // second time.
        cell.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        if (text.isEmpty())
            return;

        // The rectangles are relative to the cell's own top-left corner at 0,0, which is why the
        // painter is translated below.
        const DayCellLayout layout = layOutDayCell(text, cell.font, cell.rect.width(), cell.rect.height());
        painter->save();
        // The clip keeps wrapped text and the note from spilling into neighbouring cells.
        painter->setClipRect(cell.rect);
        painter->translate(cell.rect.topLeft());
        painter->setFont(cell.font);
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Only the first line of the stored text, the day number, goes on the day line.
        painter->drawText(layout.dayLine, Qt::AlignLeft | Qt::AlignTop, text.section(QLatin1Char('\n'), 0, 0));
        const QStringList tasks = tasksOfDay(text);
        // shownTasks is built from the same tasksOfDay list, in order, so index i names the same
        // task here and is never past its end.
        for (std::size_t i = 0; i < layout.shownTasks.size(); ++i)
            painter->drawText(QRectF(layout.shownTasks[i]), tasks.at(static_cast<qsizetype>(i)), wrapping());
        if (layout.hiddenTasks > 0) {
            // A selected cell keeps the HighlightedText pen so the note stays readable on the
            // highlight.
            if (!selected)
                painter->setPen(cell.palette.color(QPalette::Link));
            painter->drawText(layout.dayLine, Qt::AlignRight | Qt::AlignTop, layout.moreText);
        }
        painter->restore();
    }
};

} // namespace

QStringList tasksOfDay(const QString& cellText)
{
    QStringList tasks = cellText.split(QLatin1Char('\n'));
    // split always yields at least one part, so there is a day line to drop even for empty text.
    // For example, " 5\nBook DJ\n\nCall florist\n" becomes "Book DJ" and "Call florist" once the
    // empty parts are removed.
    tasks.removeFirst();
    tasks.removeAll(QString());
    return tasks;
}

DayCellLayout layOutDayCell(const QString& cellText, const QFont& font, int width, int height)
{
    DayCellLayout layout;
    // For example, a 100 by 80 cell gives an inner rectangle at 2,2 that is 96 wide and 76 high,
    // whose bottom() is 77.
    const QRect inner = QRect(0, 0, width, height).adjusted(CellMargin, CellMargin, -CellMargin, -CellMargin);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    layout.dayLine = QRect(inner.left(), inner.top(), inner.width(), lineHeight);
    // Half a line sets the tasks apart, where the text has an empty line between them.
    const int gap = lineHeight / 2;
    // QRect::bottom() is top plus height minus one, so adding one gives the first row under the
    // day line.
    int top = layout.dayLine.bottom() + 1;
    const QStringList tasks = tasksOfDay(cellText);
    for (const QString& task : tasks) {
        const int taskHeight = wrappedHeight(task, font, inner.width());
        // Stops at the first task that does not fit, even if a later and shorter one would, so the
        // shown tasks stay in order. With a line spacing of 16, the day line spans 2 to 17 and
        // tasks start at 18. A 32-high task fits (18+32=50, not above 78) and the next starts at
        // 58. Another 32-high task would end at 90 and is hidden.
        if (top + taskHeight > inner.bottom() + 1)
            break;
        layout.shownTasks.emplace_back(inner.left(), top, inner.width(), taskHeight);
        top += taskHeight + gap;
    }
    // Counts every task from the first one that did not fit onward.
    layout.hiddenTasks = static_cast<int>(tasks.size() - static_cast<qsizetype>(layout.shownTasks.size()));
    if (layout.hiddenTasks > 0)
        layout.moreText = QCoreApplication::translate("checklists", "+%1 more").arg(layout.hiddenTasks);
    return layout;
}

// The delegate is parented to the calendar, so Qt deletes it along with the table.
void drawDaysWhole(QTableWidget& calendar) { calendar.setItemDelegate(new DayCellDelegate(&calendar)); }

} // namespace checklists
