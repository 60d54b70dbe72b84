#pragma once
#include "platform/GridRowsModel.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace budget {

namespace masterbudget {
// The master budget grid's columns; 0 is the marker column.
enum Column {
    ColCategoryID = 1,
    ColVendorRequired,
    ColCategory,
    ColSuggestedBudget,
    ColBudget,
    ColActual,
    ColPayments,
    ColBalanceDue,
    ColOverUnder,
};
inline constexpr int AmountColumns = ColOverUnder - ColSuggestedBudget + 1;
} // namespace masterbudget

// The master budget's categories as its grid shows them, and under them, when there are any, a
// totals row in bold that takes no edit. The amounts come as texts, formatted once by the window.
class MasterBudgetGrid : public grid::GridModel {
public:
    struct Row {
        bool required = false;
        QString category;
        std::array<QString, masterbudget::AmountColumns> amounts;
    };

    using grid::GridModel::GridModel;

    void setRows(std::vector<Row> rows, QString totalsCaption, std::array<QString, masterbudget::AmountColumns> totals);
    // Every category's cells in `columns` show `picture` (the blue buttons), unless one is given its
    // own through the model's picture role (a pressed button).
    void setButtons(std::vector<int> columns, QPixmap picture);
    bool isRequired(int row) const { return m_rows[static_cast<std::size_t>(row)].required; }
    // A category's name, or the totals row's caption.
    QString category(int row) const;
    int totalsRow() const { return m_rows.empty() ? -1 : static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

protected:
    QVariant cellData(int row, int column, int role) const override;
    bool setCellData(int row, int column, int role, const QVariant& value) override;
    Qt::ItemFlags cellFlags(int row, int column) const override;

private:
    bool isButton(int column) const;
    QVariant totalsData(int column, int role) const;

    std::vector<Row> m_rows;
    QString m_totalsCaption;
    std::array<QString, masterbudget::AmountColumns> m_totals;
    std::vector<int> m_buttonColumns;
    QPixmap m_button;
    std::map<std::pair<int, int>, QVariant> m_pictures; // cells showing a picture of their own
};

} // namespace budget
