#pragma once
#include "platform/GridRowsModel.h"

#include <QBrush>
#include <QFont>
#include <QString>
#include <array>
#include <vector>

namespace gifts {

// The registry window's outline as its grid shows it, without an item per cell: a shaded category
// row in bold under which its items follow, or one empty row that takes no edit when it has none.
// A category row answers the outline's roles (RegistryOutline.h) and shows its arrow.
class RegistryGrid : public grid::GridModel {
    Q_OBJECT
public:
    // The data columns after the marker column.
    enum Column { ItemCol = 1, ManufacturerCol, DescriptionCol, RegisteredCol, UnitPriceCol, StoreCol, ReceivedCol,
                  ReturnCol };
    static constexpr int DataColumns = ReturnCol;
    enum class Kind { Category, Item, Empty };
    struct Row {
        Kind kind = Kind::Empty;
        qint64 id = 0; // the category's or the gift item's key
        bool expanded = false;
        std::array<QString, DataColumns> texts; // a category's name is the first
    };

    RegistryGrid(QBrush categoryShade, QFont categoryFont, QObject* parent = nullptr);

    // Replaces every row; the view forgets its current cell and its hidden rows.
    void setRows(std::vector<Row> rows);
    void insertRow(int row, Row data);
    // Replaces one row's contents (an item's row becoming its category's empty row).
    void setRow(int row, Row data);
    const Row& row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    const QString& text(int row, int column) const { return this->row(row).texts[textIndex(column)]; }
    // Shows `text` without telling onEdited (what the window formats after an edit).
    void setText(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

protected:
    QVariant cellData(int row, int column, int role) const override;
    bool setCellData(int row, int column, int role, const QVariant& value) override;
    Qt::ItemFlags cellFlags(int row, int column) const override;

private:
    static std::size_t textIndex(int column) { return static_cast<std::size_t>(column - 1); }
    QVariant categoryData(const Row& category, int column, int role) const;

    std::vector<Row> m_rows;
    QBrush m_shade;
    QFont m_font;
};

} // namespace gifts
