#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace grid {

// A model for a QTableView that the grid helper sets up (grid::setup), for a grid of thousands of
// rows: the rows stay plain values, without an item per cell to make and free. Column 0 is the
// marker column, whose marked row the helper sets and which follows rows removed or inserted;
// data columns count from 1. Captions and header pictures the helper sets are kept here.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int markedRow() const { return m_markedRow; }

    // Told of a cell written through the view (not of the rows the window puts there).
    std::function<void(int row, int column)> onEdited;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) final;
    Qt::ItemFlags flags(const QModelIndex& index) const final;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

protected:
    // What a data cell (column 1 on) shows for `role`.
    virtual QVariant cellData(int row, int column, int role) const = 0;
    // Takes a value written through the model; false when the cell does not take it.
    virtual bool setCellData(int row, int column, int role, const QVariant& value);
    virtual Qt::ItemFlags cellFlags(int row, int column) const = 0;
    // A cell the view wrote changed: tells the view and onEdited.
    void editedThroughView(int row, int column);
    // Keeps `value` as the text of the cell the view wrote, telling only when it differs; true.
    bool takeEditedText(QString& text, const QVariant& value, int row, int column);

private:
    QHash<int, QHash<int, QVariant>> m_headers; // by section, then role
    int m_markedRow = -1;
};

// A grid of texts, and of ticks in check columns, held in one block of cells. Whatever writes
// through the model as a view does (an editor, a click on a check box, a test) is told by
// `edited`; the window's own setText and setChecked say nothing, as the rows it puts there come
// from the database already.
class RowsModel : public GridModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        bool checked = false; // in a check column
    };

    explicit RowsModel(int dataColumns, QObject* parent = nullptr);

    // A check column's cells are ticked or not and show no text.
    void setCheckColumn(int column);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // Replaces every row: `cells` holds the data cells of each row in turn (data columns per row).
    // The view forgets its current cell, as it does when its rows go.
    void setRows(std::vector<Cell> cells);
    const QString& text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    bool isChecked(int row, int column) const;
    void setChecked(int row, int column, bool checked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void edited(int row, int column);

protected:
    QVariant cellData(int row, int column, int role) const override;
    bool setCellData(int row, int column, int role, const QVariant& value) override;
    Qt::ItemFlags cellFlags(int row, int column) const override;

private:
    bool isCheckColumn(int column) const;
    Cell& cell(int row, int column);
    const Cell& cell(int row, int column) const;
    void changed(int row, int column, int role);

    int m_dataColumns = 0;
    std::vector<Cell> m_cells;
    std::vector<bool> m_checkColumns;
    std::vector<QVariant> m_alignments;
};

} // namespace grid
