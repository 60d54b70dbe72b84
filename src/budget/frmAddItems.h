#pragma once
#include "platform/WindowParts.h"

#include <QDialog>

// "Add Expense Item" / "Delete Expense Item": a line by name, on the worksheet being edited or on
// every worksheet of its category. Writes through the caller's connection, so the worksheet
// editor's Cancel undoes it.
class frmAddItems : public QDialog {
    Q_OBJECT
public:
    explicit frmAddItems(QWidget* parent = nullptr);

    // The new line's name (trimmed), also when some worksheet already had it; empty when cancelled.
    QString Add(qint64 lngCtgryID, qint64 lngVendorID, CDBConnection& cnnOrvelle);
    // True when confirmed and every deletion ran; a failure deletes nothing.
    bool Delete(qint64 lngCtgryID, qint64 lngVendorID, const QString& strItem, CDBConnection& cnnOrvelle);

private:
    void nameEdited(const QString& text);
    void accept() override;

    QLineEdit *txtItem{};
    QCheckBox *chkAll{};
    QPushButton *cmdOk{}; // cmdButton(0)
};
