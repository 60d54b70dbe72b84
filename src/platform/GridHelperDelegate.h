#pragma once
#include <QString>

class QAbstractItemDelegate;
class QTableView;
class QWidget;

// The grid's delegate: the editor each column kind asks for, check cells flipped by a click or
// the space bar, shaded read-only cells, pictures kept clear of the text.
namespace grid::detail {

class GridState;

// The delegate of `table`, owned by it.
QAbstractItemDelegate* makeDelegate(QTableView& table, GridState& state);
// The text an editor made by the delegate (or a window's own line edit, combo or spin box) holds.
QString editorText(const QWidget* editor);

} // namespace grid::detail
