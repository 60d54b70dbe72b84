#pragma once
#include "platform/TextLimits.h"

#include <QBrush>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QTableView;

// Every grid of the program goes through here. A grid has a fixed first column (column 0) that
// shows ">" beside the current row; its data columns are numbered from 1, as the windows count them.
// Read-only columns and totals rows are shaded in the button-face colour and cannot be edited;
// combo columns offer a list per column, or per cell where a cell has its own; button columns show a
// "..." button in the cell being edited that calls the window back.
//
// A grid is a QTableWidget, or a QTableView over a grid::GridModel (GridRowsModel.h) where it
// shows thousands of rows: the model keeps the marker and the rows as plain values instead of an
// item per cell. Its model is set before setup().
//
// The label name grid, a model over QTableView that writes each edit through by rowid, stands
// beside this helper rather than extending it: its rows live in the database, read a page at a
// time. What both show alike (the ">" marker and the shaded read-only cells) lives in GridLook.h.
// That grid refuses its one read-only column before an edit starts, so it needs no refused edit
// keeping its editor.
namespace grid {

enum Kind {
    Editable, // free text
    ReadOnly, // shaded, never edited
    Combo,    // picked from the column's or the cell's list
    ComboText, // picked from the column's or the cell's list, or typed
    Button,   // text with a "..." button calling the column's handler
    Date,     // a nullable date in the grid's date format, checked on leaving the cell
    Time,     // a nullable time in the grid's time format, checked on leaving the cell
    Check,    // a Yes/No as a check box, ticked or cleared by a click in the cell or the space bar
};

struct Column {
    QString caption;
    Kind kind = Editable;
};

inline constexpr int MarkerColumn = 0;
inline constexpr int FirstColumn = 1;

// Sets `table` up with the marker column and `columns` (the first becomes column 1). Rows are added
// by the window as usual (a view's model has the columns already); call once per table.
void setup(QTableView& table, const std::vector<Column>& columns);

void setColumnList(QTableView& table, int column, const QStringList& items);
// A column of stored names (a task, a person's name) shows each as names show, single-blanked (a
// tab or a wide space an earlier build stored inside one blank), and so does its editor and its
// list. An edit that leaves the shown text as it was writes nothing: the stored text stays.
void setStoredNameColumn(QTableView& table, int column);
// The text the cell shows (its stored text, or a stored name single-blanked).
QString shownText(const QTableView& table, int row, int column);
// A list for one cell, in place of its column's list; an empty list puts the column's back.
void setCellList(QTableView& table, int row, int column, const QStringList& items);
QStringList listFor(const QTableView& table, int row, int column);

// A combo column whose entries stand for values (ids): the cell shows an entry's text and keeps its
// value, so that entries with equal texts stay apart. Picking one writes both at once.
struct Entry {
    QString text;
    QVariant value;
};
void setColumnEntries(QTableView& table, int column, std::vector<Entry> entries);
// Shows the entry standing for `value` in the cell (empty when none does) and keeps the value.
void setCellValue(QTableView& table, int row, int column, const QVariant& value);
// The value the cell keeps; invalid when it keeps none.
QVariant cellValue(const QTableView& table, int row, int column);

// Check cells: a click anywhere in the cell or the space bar flips them (itemChanged follows).
void setChecked(QTableView& table, int row, int column, bool checked);
bool isChecked(const QTableView& table, int row, int column);

// A totals row is shaded and read-only; set again after rows are inserted or removed above it.
void setTotalsRow(QTableView& table, int row, bool totals);

using CellButtonHandler = std::function<void(int row, int column)>;
void setCellButton(QTableView& table, int column, CellButtonHandler handler);

// The main window's DateFormat and TimeFormat (or GridTimeFormat) for Date and Time columns.
void setDateTimeFormats(QTableView& table, const QString& dateFormat, const QString& timeFormat);

// Cell checks: an edit is checked before it is written, when the user leaves the cell with Tab,
// Enter or a click elsewhere in the grid. A check that refuses shows its own message (through the
// dialog seam) and says what the editor shows afterwards; the editor then stays open on the refused
// cell and nothing is written. Escape drops the edit unchecked. Leaving the grid for another control
// is never refused: a refused edit is then dropped after its one message. The check runs once per
// attempt, even while its message box runs an event loop of its own.
enum class Verdict {
    Accept,     // the edit is written to the cell
    RestoreOld, // refused; the editor shows the cell's text again
    KeepTyped,  // refused; the editor keeps the text for correcting
};
using CellCheck = std::function<Verdict(int row, int column, const QString& text)>;
void setCellCheck(QTableView& table, CellCheck check);

// The cells of `column` take at most what its database column holds: the editor stops at the limit
// while typing, and a longer text that still arrives is refused with the limit's message before the
// cell check runs, the editor keeping it for correcting.
void setColumnLimit(QTableView& table, int column, const platform::TextLimit& limit);
// setColumnLimit for each of `columns`, limited by the database column `dbColumn` of `dbTable`;
// `field` names it in the limit's message.
struct LimitedColumn {
    int column;
    QString dbColumn;
    QString field;
};
void setColumnLimits(QTableView& table, const CDBConnection& db, const QString& dbTable,
                     std::initializer_list<LimitedColumn> columns);

// The editor open in the grid, or nullptr.
QWidget* openEditor(const QTableView& table);
bool isEditing(const QTableView& table);
// Finishes the open edit as leaving the cell does: true when none was open, nothing was typed or the
// check accepted (the edit is written and the editor closed); false when it refused (the editor stays
// and has the focus).
bool finishEdit(QTableView& table);
// Finishes the open edit as leaving the grid does: checked and written, or dropped when refused.
void leaveEdit(QTableView& table);
// Closes the open edit without checking or writing it (its row is about to go).
void discardEdit(QTableView& table);

// Small pictures at a cell's right edge, centred in its height, that a window treats as buttons
// (the header's cells are row HeaderRow). An empty pixmap removes the picture.
inline constexpr int HeaderRow = -1;
// The role a cell's or a heading's picture is kept under, for a grid's model to answer.
inline constexpr int PictureRole = Qt::UserRole + 0x4F0;
void setCellPicture(QTableView& table, int row, int column, const QPixmap& picture);
bool hasCellPicture(const QTableView& table, int row, int column);

struct Cell {
    int row = 0;
    int column = 0;
};
// The cell whose picture is under `pos`: `pos` lies within the picture's width of the cell's right
// edge. `viewportPos` is in the grid's viewport, `headerPos` in its horizontal header.
std::optional<Cell> pictureAt(const QTableView& table, QPoint viewportPos);
std::optional<Cell> headerPictureAt(const QTableView& table, QPoint headerPos);

bool isReadOnly(const QTableView& table, int row, int column);
// The background the cell is painted with: the button face where shaded, else no brush.
QBrush cellBrush(const QTableView& table, int row, int column);

} // namespace grid
