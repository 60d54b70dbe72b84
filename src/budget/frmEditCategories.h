#pragma once
#include "platform/WindowParts.h"

#include <QDialog>

// "Add Expense Category": names a new expense category and says whether wedding professionals are
// to price it; OK creates the category with its worksheets.
class frmEditCategories : public QDialog {
    Q_OBJECT
public:
    explicit frmEditCategories(QWidget* parent = nullptr);

    // Shows the dialog, empty and ticked, on a connection of its own. True when a category was
    // created; `CategoryID` is then its key and is left alone otherwise.
    bool Add(qint64 EventID, qint64& CategoryID);

private:
    void accept() override;

    CDBConnection* m_db = nullptr; // only while Add runs
    qint64 m_eventId = 0;
    qint64 m_categoryId = 0;

    QLineEdit *txtCtgry{};
    QCheckBox *chkVRqrd{};
};
