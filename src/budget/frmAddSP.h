#pragma once
#include "platform/WindowParts.h"

#include <QDialog>

// "Add Wedding Professional for <category>": a new professional's quote, unpriced copies of the
// category's budget lines, written through the caller's connection.
class frmAddSP : public QDialog {
    Q_OBJECT
public:
    explicit frmAddSP(QWidget* parent = nullptr);

    // The company name as stored, or an empty text when the dialog was left without adding.
    QString Add(qint64 lngCategoryID, const QString& strCategory, CDBConnection& cnnOrvelle);

private:
    void nameEdited(const QString& text);
    void accept() override;

    CDBConnection* m_db = nullptr; // only while Add runs
    qint64 m_categoryId = 0;
    QString m_category;
    QString m_result;

    QLineEdit *txtCompany{};
    QPushButton *cmdOk{}; // cmdButton(0)
};
