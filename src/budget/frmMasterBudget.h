#pragma once
#include "budget/MasterBudget.h"
#include "budget/MasterBudgetGrid.h"
#include "platform/EventWindow.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

// The master budget: every expense category with its suggested budget, budget, actual cost and
// payments, a totals row, and blue buttons in the cells into the suggested budget and the
// category's worksheets.
class frmMasterBudget : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmMasterBudget(QWidget* parent = nullptr);
    ~frmMasterBudget() override;

public slots:
    void Load();
    void Add();
    void Delete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void LoadBudget();
    void readBudget();
    void fillGrid();
    void sizeColumns();
    int totalsRow() const;
    void currentMoved(int row, int column, int previousRow, int previousColumn);
    int currentRow() const;
    void setCurrentCell(int row, int column);
    grid::Verdict checkCell(int row, int column, const QString& text);
    void cellChanged(int row, int column);
    QString tipFor(const grid::Cell& cell) const;
    void pressButton(const grid::Cell& cell);
    void RemoveCategoryRow();

    std::unique_ptr<CDBConnection> m_db;
    std::vector<budget::BudgetRow> m_rows;
    // Per money column, its longest amount and its total, which size it.
    std::array<QString, 6> m_longestAmounts;
    std::array<QString, 6> m_totalAmounts;
    qint64 m_remembered = 0;
    bool m_filling = false;
    QPixmap m_buttonUp;
    budget::MasterBudgetGrid* m_grid = nullptr; // vsfBudget's rows

    QTableView *vsfBudget{};
};
