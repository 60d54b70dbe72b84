#pragma once
#include "platform/WindowParts.h"

#include <QDialog>

// "Add to gift registry": a gift item for the registry window's current category, or a new gift
// category. The dialog writes the row itself, on a connection of its own, and hands back which kind
// it added with the new key and name.
class frmAddRegistry : public QDialog {
    Q_OBJECT
public:
    enum Outcome { Nothing = 0, GiftItem = 1, GiftCategory = 2 };

    // categoryId and category name the current category (0 and empty for none). Returns
    // GiftItem with giftId and item set, GiftCategory with categoryId and category set, or Nothing
    // with all four as passed.
    static int Add(qint64& categoryId, QString& category, QString& item, qint64& giftId, QWidget* parent = nullptr);

private:
    frmAddRegistry(qint64 categoryId, const QString& category, QWidget* parent);
    void optionChosen();
    void updateOk();
    void accept() override;

    qint64 m_categoryId = 0;
    int m_outcome = Nothing;
    qint64 m_newId = 0;

    QRadioButton *optItem{}, *optCategory{}; // optAdd(0, 1)
    QLineEdit *txtItem{}, *txtCategory{}; // txtAdd(0, 1)
    QPushButton *cmdOk{}; // cmdButton(0)
};
