/*
 * Pictures live under PictureRole: in a QTableWidget's items, which are made when missing, and
 * otherwise in the view model's data and header data. The delegate and PictureHeader paint them
 * flush with a cell's right edge and centred in its height. pictureAt and headerPictureAt map a
 * point back to a cell using the same right-edge geometry, so a hit lands only where a picture is
 * drawn.
 */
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
    // The base section is painted between save and restore, so painter changes made by the style
    // do not carry over to the picture.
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
    // In logical pixels: a 32 by 32 pixmap with a device pixel ratio of 2 takes 16 by 16 at any
    // screen scale.
    const QSize size = picture.deviceIndependentSize().toSize();
    // For a cell whose right is 99 and height 20, a 16 by 16 picture starts at x 83 and 2 pixels
    // below the top.
    const QRect target(cell.right() - size.width(), cell.top() + (cell.height() - size.height()) / 2, size.width(),
                       size.height());
    painter->drawPixmap(target, picture);
}

QHeaderView* makePictureHeader(QTableView& table) { return new PictureHeader(&table); }

} // namespace detail

using detail::pictureOf;

void setCellPicture(QTableView& table, int row, int column, const QPixmap& picture)
{
    // A null pixmap is stored as an empty QVariant, which pictureOf reads back as no picture.
    const QVariant value = picture.isNull() ? QVariant() : QVariant(picture);
    auto* widget = qobject_cast<QTableWidget*>(&table);
    // For any other view, the model decides whether to keep the value; a model whose setData
    // refuses PictureRole keeps nothing.
    if (!widget) {
        if (row == HeaderRow)
            table.model()->setHeaderData(column, Qt::Horizontal, value, PictureRole);
        else
            table.model()->setData(table.model()->index(row, column), value, PictureRole);
        return;
    }
    QTableWidgetItem* item = row == HeaderRow ? widget->horizontalHeaderItem(column) : widget->item(row, column);
    // A cell or heading that has no item yet gets an empty one to hold the picture.
    if (!item) {
        item = new QTableWidgetItem;
        if (row == HeaderRow)
            widget->setHorizontalHeaderItem(column, item);
        else
            widget->setItem(row, column, item);
    }
    item->setData(PictureRole, value);
}

bool hasCellPicture(const QTableView& table, int row, int column)
{
    // Both kinds of view are read through the model, so a QTableWidget's items are found too.
    const QVariant value = row == HeaderRow ? table.model()->headerData(column, Qt::Horizontal, PictureRole)
                                            : table.model()->index(row, column).data(PictureRole);
    return !pictureOf(value).isNull();
}

namespace {

// A point is on the picture when it lies at most the picture's width left of rightEdge. With
// rightEdge 99 and width 16, x from 83 to 99 counts.
bool onPicture(const QPixmap& picture, int rightEdge, int x)
{
    return !picture.isNull() && x <= rightEdge && rightEdge - x <= picture.deviceIndependentSize().width();
}

} // namespace

std::optional<Cell> pictureAt(const QTableView& table, QPoint viewportPos)
{
    const QModelIndex index = table.indexAt(viewportPos);
    if (!index.isValid())
        return std::nullopt;
    const QRect cell = table.visualRect(index);
    if (!onPicture(pictureOf(index.data(PictureRole)), cell.right(), viewportPos.x()))
        return std::nullopt;
    return Cell{index.row(), index.column()};
}

std::optional<Cell> headerPictureAt(const QTableView& table, QPoint headerPos)
{
    const QHeaderView* header = table.horizontalHeader();
    const int column = header->logicalIndexAt(headerPos);
    if (column < 0)
        return std::nullopt;
    // The section's last pixel in header coordinates, the same edge that QRect::right gives for a
    // cell.
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    if (!onPicture(pictureOf(table.model()->headerData(column, Qt::Horizontal, PictureRole)), right, headerPos.x()))
        return std::nullopt;
    return Cell{HeaderRow, column};
}

} // namespace grid
