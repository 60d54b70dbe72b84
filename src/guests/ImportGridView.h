#pragma once
#include "guests/ImportGrid.h"

#include <QAbstractTableModel>
#include <QTableView>

// The import grid on screen. Row 0 of the grid (the captions) is the view's header; every other
// row is a view row, one up: view row 0 is the mapping row. Column 0, the data row numbers in place
// of the current-row marker of the other grids, shows as the views' row headers, which stay in view
// while the cells scroll sideways; this is why this grid has a model and view of its own. The
// mapping row, and the names row when there is one, stay in view while the rows below them scroll:
// a second view over the same model shows them above the scrolling one.
namespace guests {

class ImportGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ImportGridModel(ImportGrid& grid, QObject* parent = nullptr);

    static int gridRow(int viewRow) { return viewRow + 1; }
    static int viewRow(int gridRow) { return gridRow - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const ImportGrid& grid() const { return m_grid; }
    // After the grid was changed behind the model's back.
    void gridChanged();

signals:
    // The user finished editing a cell (grid row and column).
    void cellEdited(int row, int column);

private:
    ImportGrid& m_grid;
};

// The scrolling grid `vsfImport` with its frozen rows above it.
class ImportGridView final : public QWidget {
    Q_OBJECT
public:
    ImportGridView(ImportGridModel& model, QWidget* parent = nullptr);

    QTableView& table() { return *m_table; }
    // How many rows, from the mapping row down, stay in view: 1 or 2.
    void setFrozenRows(int rows);
    void fitColumns(int extraPixels);
    // The current cell in grid coordinates, and the selected block that holds it.
    int currentRow() const;
    int currentColumn() const;
    QRect currentBlock() const; // grid coordinates; the current cell alone when nothing is selected
    void setCurrentCell(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutFrozen();

    ImportGridModel& m_model;
    QTableView* m_table = nullptr;
    QTableView* m_frozen = nullptr;
    QWidget* m_scrollBarGap = nullptr;
    int m_frozenRows = 1;
};

} // namespace guests
