#include "platform/GridHelperPictures.h"

#include "platform/GridHelper.h"
#include "platform/GridHelperState.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

namespace grid {
namespace detail {
namespace {

// The header paints the pictures of its cells like the grid does.
class PictureHeader final : public QHeaderView {
public:
    explicit PictureHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (model())
            paintPicture(painter, rect, pictureOf(model()->headerData(logicalIndex, Qt::Horizontal, PictureRole)));
    }
};

} // namespace

QPixmap pictureOf(const QVariant& value) { return value.value<QPixmap>(); }

void paintPicture(QPainter* painter, const QRect& cell, const QPixmap& picture)
{
    if (picture.isNull())
        return;
    const QSize size = picture.deviceIndependentSize().toSize();
    const QRect target(cell.right() - size.width(), cell.top() + (cell.height() - size.height()) / 2, size.width(),
                       size.height());
    painter->drawPixmap(target, picture);
}

QHeaderView* makePictureHeader(QTableWidget& table) { return new PictureHeader(&table); }

} // namespace detail

using detail::pictureOf;
using detail::PictureRole;

void setCellPicture(QTableWidget& table, int row, int column, const QPixmap& picture)
{
    QTableWidgetItem* item = row == HeaderRow ? table.horizontalHeaderItem(column) : table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == HeaderRow)
            table.setHorizontalHeaderItem(column, item);
        else
            table.setItem(row, column, item);
    }
    item->setData(PictureRole, picture.isNull() ? QVariant() : QVariant(picture));
}

bool hasCellPicture(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = row == HeaderRow ? table.horizontalHeaderItem(column) : table.item(row, column);
    return item && !pictureOf(item->data(PictureRole)).isNull();
}

namespace {

bool onPicture(const QPixmap& picture, int rightEdge, int x)
{
    return !picture.isNull() && x <= rightEdge && rightEdge - x <= picture.deviceIndependentSize().width();
}

} // namespace

std::optional<Cell> pictureAt(const QTableWidget& table, QPoint viewportPos)
{
    const QModelIndex index = table.indexAt(viewportPos);
    if (!index.isValid())
        return std::nullopt;
    const QRect cell = table.visualRect(index);
    if (!onPicture(pictureOf(index.data(PictureRole)), cell.right(), viewportPos.x()))
        return std::nullopt;
    return Cell{index.row(), index.column()};
}

std::optional<Cell> headerPictureAt(const QTableWidget& table, QPoint headerPos)
{
    const QHeaderView* header = table.horizontalHeader();
    const int column = header->logicalIndexAt(headerPos);
    if (column < 0)
        return std::nullopt;
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    if (!onPicture(pictureOf(table.model()->headerData(column, Qt::Horizontal, PictureRole)), right, headerPos.x()))
        return std::nullopt;
    return Cell{HeaderRow, column};
}

} // namespace grid
