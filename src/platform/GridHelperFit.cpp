#include "platform/GridHelperFit.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace grid {

namespace {

// The view's own item options (protected in Qt), reached through a pointer to its member.
struct OptionAccess : QTableView {
    static void init(const QTableView& view, QStyleOptionViewItem& option)
    {
        (view.*(&OptionAccess::initViewItemOption))(&option);
    }
};

// The cell is the top left one of its span: the span's rectangle starts where the cell does.
bool opensSpan(const QTableView& view, const QModelIndex& index)
{
    const QPoint corner(view.columnViewportPosition(index.column()), view.rowViewportPosition(index.row()));
    return view.visualRect(index).topLeft() == corner;
}

// The widest size hint the view's delegates give for `rows` of `column`.
int widestCell(const QTableView& view, int column, const std::vector<int>& rows)
{
    view.ensurePolished();
    QStyleOptionViewItem option;
    OptionAccess::init(view, option);
    int content = 0;
    const QAbstractItemModel* model = view.model();
    for (const int row : rows) {
        const QModelIndex index = model->index(row, column);
        int width = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
        // A cell opening a span needs only what the span's further columns leave it, as the view
        // counts it; a cell the span covers is measured as it stands.
        if (const int span = view.columnSpan(row, column); span > 1 && opensSpan(view, index)) {
            for (int spanned = column + 1; spanned < column + span; ++spanned)
                width -= view.columnWidth(spanned);
        }
        content = std::max(content, width);
    }
    return content;
}

// The `sample` rows with the longest texts, `length` giving a row's (or nothing to pass it over).
template <typename Length>
std::vector<int> longestRowsBy(int rowCount, int sample, Length&& length)
{
    std::vector<std::pair<qsizetype, int>> lengths;
    lengths.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        if (const std::optional<qsizetype> size = length(row))
            lengths.emplace_back(*size, row);
    }
    return longestRows(std::move(lengths), sample);
}

} // namespace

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

std::vector<int> longestTextRows(const QTableWidget& table, int column, int sample, const std::function<bool(int)>& skip)
{
    return longestRowsBy(table.rowCount(), sample, [&](int row) -> std::optional<qsizetype> {
        if (skip && skip(row))
            return std::nullopt;
        if (const QTableWidgetItem* item = table.item(row, column))
            return item->text().size();
        return std::nullopt;
    });
}

namespace {

// The width of `column` for its header and the cells of `rows`, as resizeColumnToContents gives.
int widthFor(const QTableView& table, int column, const std::vector<int>& rows)
{
    int content = widestCell(table, column, rows);
    if (table.showGrid())
        content += 1;
    const QHeaderView* header = table.horizontalHeader();
    const int caption = header->isHidden() ? 0 : header->sectionSizeHint(column);
    return std::max(content, caption);
}

} // namespace

int fittedWidth(const QTableWidget& table, int column, int sample)
{
    const QHeaderView* rows = table.verticalHeader();
    const auto hidden = [rows](int row) { return rows->isSectionHidden(row); };
    return widthFor(table, column, longestTextRows(table, column, sample, hidden));
}

void fitColumns(QTableWidget& table, int first, int last, int sample)
{
    for (int column = first; column <= last; ++column) {
        if (!table.isColumnHidden(column))
            table.setColumnWidth(column, fittedWidth(table, column, sample));
    }
}

void fitColumns(QTableView& table, int first, int last, const TextLength& textLength, int sample)
{
    const QHeaderView* rows = table.verticalHeader();
    const int rowCount = table.model() ? table.model()->rowCount() : 0;
    for (int column = first; column <= last; ++column) {
        if (table.isColumnHidden(column))
            continue;
        const std::vector<int> chosen = longestRowsBy(rowCount, sample, [&](int row) -> std::optional<qsizetype> {
            if (rows->isSectionHidden(row))
                return std::nullopt;
            return textLength(row, column);
        });
        table.setColumnWidth(column, widthFor(table, column, chosen));
    }
}

int cellsWidth(const QTableView& view, int column, int sample)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return 0;
    const QHeaderView* rows = view.verticalHeader();
    const std::vector<int> chosen =
        longestRowsBy(model->rowCount(), sample, [&](int row) -> std::optional<qsizetype> {
            if (rows->isSectionHidden(row))
                return std::nullopt;
            return model->index(row, column).data(Qt::DisplayRole).toString().size();
        });
    const int content = widestCell(view, column, chosen);
    return view.showGrid() ? content + 1 : content;
}

namespace {

// The heading's text; nothing where a grid of items has no heading item there.
std::optional<QString> headingText(const QTableView& table, int column)
{
    if (const auto* widget = qobject_cast<const QTableWidget*>(&table)) {
        const QTableWidgetItem* heading = widget->horizontalHeaderItem(column);
        return heading ? std::optional<QString>(heading->text()) : std::nullopt;
    }
    return table.model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace

void wrapHeading(QTableView& table, int column)
{
    if (!headingText(table, column))
        return;
    // A shortened heading ends in an ellipsis before the painter gets to wrap it.
    table.horizontalHeader()->setTextElideMode(Qt::ElideNone);
    table.model()->setHeaderData(column, Qt::Horizontal, QVariant::fromValue(int(Qt::AlignCenter | Qt::TextWordWrap)),
                                 Qt::TextAlignmentRole);
}

int wrappedHeadingWidth(const QTableView& table, int column, int lines)
{
    const std::optional<QString> heading = headingText(table, column);
    const QHeaderView* header = table.horizontalHeader();
    if (!heading)
        return header->sectionSizeHint(column);
    const QString& text = *heading;
    const QFontMetrics metrics(header->font());
    const auto laidOut = [&](int width, int flags) { return metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags, text); };
    // The header's own hint is the text unwrapped (its own line breaks kept) plus its margins.
    int wide = laidOut(1 << 20, 0).width();
    const int margins = header->sectionSizeHint(column) - wide;
    // Wrapped at `width`, no line sticks out (a word too long for it would) and there are not too many.
    const auto fits = [&](int width) {
        const QRect box = laidOut(width, Qt::TextWordWrap);
        return box.width() <= width && qRound(double(box.height()) / metrics.lineSpacing()) <= lines;
    };
    int narrow = 1;
    // The narrowest width that still needs no more than `lines`.
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        if (fits(middle))
            wide = middle;
        else
            narrow = middle + 1;
    }
    return wide + margins;
}

namespace {

// Lives on the grid's header; watches the viewport's width and the other columns' sizes.
class StretchedHeading final : public QObject {
public:
    StretchedHeading(QTableView& table, int column) : QObject(table.horizontalHeader()), m_table(table), m_column(column)
    {
        table.viewport()->installEventFilter(this);
        connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
            if (section != m_column)
                share();
        });
        share();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == m_table.viewport())
            share();
        return QObject::eventFilter(watched, event);
    }

private:
    void share()
    {
        QHeaderView* header = m_table.horizontalHeader();
        int others = 0;
        for (int section = 0; section < header->count(); ++section)
            if (section != m_column && !header->isSectionHidden(section))
                others += header->sectionSize(section);
        const int heading = header->sectionSizeHint(m_column);
        const bool room = m_table.viewport()->width() - others >= heading;
        const auto mode = room ? QHeaderView::Stretch : QHeaderView::Interactive;
        if (header->sectionResizeMode(m_column) != mode)
            header->setSectionResizeMode(m_column, mode);
        if (!room && header->sectionSize(m_column) < heading)
            header->resizeSection(m_column, heading);
    }

    QTableView& m_table;
    int m_column;
};

} // namespace

void stretchKeepingHeading(QTableView& table, int column) { new StretchedHeading(table, column); }

} // namespace grid
