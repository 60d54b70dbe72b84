#pragma once
#include <QtGlobal>
#include <functional>
#include <utility>
#include <vector>

class QTableView;
class QTableWidget;

// Column sizing for large grids. Qt's resize to contents lays out the text of up to a thousand
// cells per column; this measures the header and, per column, only the cells whose texts are the
// longest, which gives the same widths wherever the longest text is also the widest.
namespace grid {

// The cells measured per column besides the header.
inline constexpr int FitSample = 16;

// The rows of `column` holding its `sample` longest texts (in characters), longest first; rows
// for which `skip` answers true are passed over. For a grid that measures its cells its own way.
std::vector<int> longestTextRows(const QTableWidget& table, int column, int sample,
                                 const std::function<bool(int row)>& skip = {});

// The rows of the `sample` longest texts given as (length in characters, row) pairs, longest first
// and earlier rows first among equals. For a grid that knows its texts' lengths as it fills.
std::vector<int> longestRows(std::vector<std::pair<qsizetype, int>> lengths, int sample);

// Sizes columns `first` to `last` of `table` to their header and their longest cells, as
// QTableView::resizeColumnToContents would. Rows that are hidden are skipped; a cell opening a
// span counts only its width beyond the span's further columns.
void fitColumns(QTableWidget& table, int first, int last, int sample = FitSample);
// The width fitColumns would give `column`, without applying it.
int fittedWidth(const QTableWidget& table, int column, int sample = FitSample);

// The length of the text a cell shows, told by whoever filled the grid.
using TextLength = std::function<qsizetype(int row, int column)>;
// As fitColumns, with the texts' lengths told rather than read back from every cell: for a large
// grid filled from rows its window still holds. Every row that is not hidden counts.
void fitColumns(QTableView& table, int first, int last, const TextLength& textLength, int sample = FitSample);

// For a view over any model: the width its cells in `column` need, measured on the `sample` rows
// whose display texts are the longest (hidden rows skipped), grid line included, as
// QTableView::sizeHintForColumn would give over every row. The header is the caller's to add.
int cellsWidth(const QTableView& view, int column, int sample = FitSample);

// Lets the heading of `column` wrap at its blanks, as the header's height allows, instead of
// being cut short: for a heading of several words over a narrow column.
void wrapHeading(QTableView& table, int column);
// The narrowest width, header margins included, at which the heading of `column` wraps onto at
// most `lines` lines, none of them sticking out.
int wrappedHeadingWidth(const QTableView& table, int column, int lines);

// Lets `column` take the grid's spare width (a stretched column) but never narrower than its
// heading: where the other columns leave it less (a larger font, a narrow window), it keeps its
// heading's width and the grid scrolls sideways; stretched again once there is room.
void stretchKeepingHeading(QTableView& table, int column);

} // namespace grid
