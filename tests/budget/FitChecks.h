#pragma once
#include "platform/MoneyEdit.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <algorithm>
#include <set>

// What a user cannot read whole in a budget window: texts wider than the room they are given.
namespace fitchecks {

// The columns of `table` whose heading or one of whose cells is wider than the column; in the
// columns of `buttonColumns` the cell text shares its room with a `buttonWidth` button.
inline QStringList cutCells(const QTableView& table, const std::set<int>& buttonColumns = {}, int buttonWidth = 0)
{
    QStringList cut;
    const int padding = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    const QHeaderView* header = table.horizontalHeader();
    const int headerPadding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QAbstractItemModel* model = table.model();
    const auto* widget = qobject_cast<const QTableWidget*>(&table);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table.isColumnHidden(column))
            continue;
        const int width = table.columnWidth(column);
        // A grid of items without a heading item there shows no heading.
        const bool hasHeading = !widget || widget->horizontalHeaderItem(column);
        const QString heading = hasHeading ? model->headerData(column, Qt::Horizontal).toString() : QString();
        // A heading that wraps may take as many lines as the header holds.
        const bool wraps =
            hasHeading && (model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::TextWordWrap);
        const QRect headingRoom(0, 0, width - headerPadding, header->height() - headerPadding);
        const QRect needed = header->fontMetrics().boundingRect(headingRoom, wraps ? Qt::TextWordWrap : 0, heading);
        if (needed.width() > headingRoom.width() || needed.height() > headingRoom.height())
            cut << QStringLiteral("heading \"%1\" in %2 x %3 px").arg(heading).arg(width).arg(header->height());
        const int room = width - (buttonColumns.count(column) ? buttonWidth : 0);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data().toString();
            if (text.isEmpty())
                continue;
            const int needed = QFontMetrics(qvariant_cast<QFont>(cell.data(Qt::FontRole))).horizontalAdvance(text) + padding;
            if (needed > room) {
                cut << QStringLiteral("\"%1\" (%2) needs %3 px, has %4").arg(text, heading).arg(needed).arg(room);
                break;
            }
        }
    }
    return cut;
}

// The shown amount boxes of `window` whose amount is wider than the box shows.
inline QStringList cutAmounts(const QWidget& window)
{
    QStringList cut;
    for (const platform::MoneyEdit* box : window.findChildren<platform::MoneyEdit*>()) {
        if (!box->isVisible())
            continue;
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        constexpr int LineEditMargin = 2; // Qt's own space on either side of the text
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width()
            - box->textMargins().left() - box->textMargins().right() - 2 * LineEditMargin;
        const int needed = box->fontMetrics().horizontalAdvance(box->displayText());
        if (needed > room)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(box->objectName(), box->displayText()).arg(needed).arg(room);
    }
    return cut;
}

} // namespace fitchecks
