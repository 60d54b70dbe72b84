#pragma once
#include "platform/GridHelper.h"
#include "platform/TextLimits.h"
#include "platform/TextValues.h"

#include <QObject>
#include <QString>
#include <QTableWidget>
#include <map>
#include <set>
#include <utility>
#include <vector>

// What the grid helper keeps per table, shared by its parts: the delegate (GridHelperDelegate),
// the cell-check watcher (GridHelperChecks) and the cell pictures (GridHelperPictures). Only the
// helper's own files include this.
namespace grid::detail {

class GridState final : public QObject {
public:
    explicit GridState(QTableView& table) : QObject(&table) { setObjectName(QStringLiteral("gridState")); }

    std::vector<Column> columns; // index 0 is the marker column
    std::map<int, QStringList> columnLists;
    std::map<int, std::vector<Entry>> columnEntries;
    std::map<std::pair<int, int>, QStringList> cellLists;
    std::set<int> totalsRows;
    std::map<int, CellButtonHandler> buttons;
    QString dateFormat = QStringLiteral("MM/dd/yyyy");
    QString timeFormat = QStringLiteral("h:nn AP");
    int markedRow = -1;
    CellCheck check;
    std::map<int, platform::TextLimit> limits; // text columns that write a column of limited width
    std::set<int> storedNameColumns;            // columns of stored names, shown single-blanked
    bool checking = false;      // a check (and its message box) is running
    bool swallowPress = false;  // the click that a refusal just answered
    bool swallowRelease = false;
    bool closing = false;       // an edit is being closed on purpose

    // Edits are checked on leaving a cell: by the window's check, or against a column's width.
    bool checksEdits() const { return check || !limits.empty(); }

    bool showsStoredNames(int column) const { return storedNameColumns.count(column) > 0; }
    // The text a cell shows and its editor starts from: a stored name as names show.
    QString shownText(const QModelIndex& index) const
    {
        const QString stored = index.data(Qt::EditRole).toString();
        return showsStoredNames(index.column()) ? text::singleBlanked(stored) : stored;
    }

    Kind kindOf(int column) const
    {
        return column >= 0 && column < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(column)].kind
                                                                         : Editable;
    }
};

// The table's state; null before grid::setup().
GridState* stateOf(const QTableView& table);
GridState& requireState(QTableView& table);

// The delegate marks the editors it makes, with the cell each edits: a cell widget is no edit.
constexpr const char* EditorMark = "orvGridEditor";
constexpr const char* EditorIndex = "orvGridEditorIndex"; // the cell it edits

} // namespace grid::detail
