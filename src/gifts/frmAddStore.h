#pragma once
#include "platform/WindowParts.h"

#include <QDialog>

class frmGiftStores;

// "Add Store": asks for a new store's name and hands it to the stores window. A name another store
// has is refused here: the box is emptied for another name.
class frmAddStore : public QDialog {
    Q_OBJECT
public:
    static void Add(frmGiftStores& stores);

private:
    explicit frmAddStore(frmGiftStores& stores);
    void accept() override;

    frmGiftStores& m_stores;
    QLineEdit *txtStore{};
    QPushButton *cmdOk{}; // cmdButton(0)
};
