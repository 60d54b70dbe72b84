#pragma once
#include "budget/MasterBudget.h"
#include "budget/TransactionDialog.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <memory>
#include <vector>

class DbTransaction;

// "Suggested Budget": a total spread over every expense category by its percentage. Changes are
// written at once inside one transaction on the dialog's own connection, kept only after OK and Yes.
class frmSuggestedBudget : public budget::TransactionDialog {
    Q_OBJECT
public:
    // True when the user kept the new values.
    static bool Edit(QWidget* parent = nullptr);

protected:
    // Esc and the close box: as Cancel.
    void leave() override;

private:
    frmSuggestedBudget(CDBConnection& db, DbTransaction& transaction, QWidget* parent);

    void buildControls();
    bool load();
    void fillGrid();
    void fillTotals();
    void fitRows();
    void totalChanged();
    grid::Verdict checkPercent(int row, int column, const QString& text);
    void percentChanged(int row, int column);
    void keepCurrentCell(int row, int column, int previousRow, int previousColumn);
    void save();

    CDBConnection& m_db;
    std::vector<budget::SuggestedRow> m_rows;
    bool m_loading = false;
    bool m_filling = false;

    platform::MoneyEdit *cncBudget{};
    QTableWidget *vsfSuggestedBudget{};
};
