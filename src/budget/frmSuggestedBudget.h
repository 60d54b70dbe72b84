#pragma once
#include "budget/MasterBudget.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <memory>
#include <vector>

class DbTransaction;

// "Suggested Budget": a total spread over every expense category by its percentage. Changes are
// written at once inside one transaction on the dialog's own connection, kept only after OK and Yes.
class frmSuggestedBudget : public QDialog {
    Q_OBJECT
public:
    // True when the user kept the new values.
    static bool Edit(QWidget* parent = nullptr);

protected:
    void reject() override;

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
    void finish(bool keep);

    CDBConnection& m_db;
    DbTransaction& m_transaction;
    std::vector<budget::SuggestedRow> m_rows;
    bool m_loading = false;
    bool m_filling = false;
    bool m_result = false;
    bool m_ending = false;

    platform::MoneyEdit* cncBudget = nullptr;
    QTableWidget* vsfSuggestedBudget = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
