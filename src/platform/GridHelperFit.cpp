#include "platform/GridHelperFit.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace grid {

namespace {

// The view's own item options (protected in Qt), reached through a pointer to its member.
struct OptionAccess : QTableWidget {
    static void init(const QTableWidget& table, QStyleOptionViewItem& option)
    {
        (table.*(&OptionAccess::initViewItemOption))(&option);
    }
};

// The cell is the top left one of its span: the span's rectangle starts where the cell does.
bool opensSpan(const QTableWidget& table, const QModelIndex& index)
{
    const QPoint corner(table.columnViewportPosition(index.column()), table.rowViewportPosition(index.row()));
    return table.visualRect(index).topLeft() == corner;
}

} // namespace

std::vector<int> longestTextRows(const QTableWidget& table, int column, int sample, const std::function<bool(int)>& skip)
{
    std::vector<std::pair<qsizetype, int>> lengths;
    for (int row = 0, count = table.rowCount(); row < count; ++row) {
        if (skip && skip(row))
            continue;
        if (const QTableWidgetItem* item = table.item(row, column))
            lengths.emplace_back(item->text().size(), row);
    }
    return longestRows(std::move(lengths), sample);
}

std::vector<int> longestRows(std::vector<std::pair<qsizetype, int>> lengths, int sample)
{
    const auto keep = std::min<std::size_t>(lengths.size(), static_cast<std::size_t>(std::max(sample, 0)));
    std::partial_sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(keep), lengths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    std::vector<int> chosen;
    chosen.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i)
        chosen.push_back(lengths[i].second);
    return chosen;
}

int fittedWidth(const QTableWidget& table, int column, int sample)
{
    table.ensurePolished();
    QStyleOptionViewItem option;
    OptionAccess::init(table, option);
    int content = 0;
    const QAbstractItemModel* model = table.model();
    const QHeaderView* rows = table.verticalHeader();
    const auto hidden = [rows](int row) { return rows->isSectionHidden(row); };
    for (const int row : longestTextRows(table, column, sample, hidden)) {
        const QModelIndex index = model->index(row, column);
        int width = table.itemDelegateForIndex(index)->sizeHint(option, index).width();
        // A cell opening a span needs only what the span's further columns leave it, as the view
        // counts it; a cell the span covers is measured as it stands.
        if (const int span = table.columnSpan(row, column); span > 1 && opensSpan(table, index)) {
            for (int spanned = column + 1; spanned < column + span; ++spanned)
                width -= table.columnWidth(spanned);
        }
        content = std::max(content, width);
    }
    if (table.showGrid())
        content += 1;
    const QHeaderView* header = table.horizontalHeader();
    const int caption = header->isHidden() ? 0 : header->sectionSizeHint(column);
    return std::max(content, caption);
}

void fitColumns(QTableWidget& table, int first, int last, int sample)
{
    for (int column = first; column <= last; ++column) {
        if (!table.isColumnHidden(column))
            table.setColumnWidth(column, fittedWidth(table, column, sample));
    }
}

} // namespace grid
