#pragma once
#include <QPixmap>
#include <QRect>
#include <QVariant>

class QHeaderView;
class QPainter;
class QTableView;

// Small pictures at a cell's right edge: the grid's delegate and its header paint them alike.
namespace grid::detail {

QPixmap pictureOf(const QVariant& value);
void paintPicture(QPainter* painter, const QRect& cell, const QPixmap& picture);
// A horizontal header that paints the pictures of its cells, for grid::setup().
QHeaderView* makePictureHeader(QTableView& table);

} // namespace grid::detail
