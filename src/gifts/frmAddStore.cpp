/*
 * Asks for a new store name and leaves the write to the store window's Add. OK is enabled only
 * while isVisibleName accepts the text. A duplicate name brings a message and clears the box, any
 * other failure shows the database error, and success closes the dialog.
 */
#include "gifts/frmAddStore.h"

#include "gifts/StoreRules.h"
#include "gifts/frmGiftStores.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::indexed;

frmAddStore::frmAddStore(frmGiftStores& stores) : QDialog(&stores), m_stores(stores)
{
    setObjectName(QStringLiteral("frmAddStore"));
    setWindowTitle(QStringLiteral("Add Store"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtStore = platform::named<QLineEdit>(this, QStringLiteral("txtStore"));
    txtStore->setMaxLength(100);
    txtStore->setMinimumWidth(txtStore->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 25);
    const platform::OkCancelRow buttons = platform::okCancelRow(this);
    cmdOk = buttons.ok;
    QPushButton* cmdCancel = buttons.cancel;
    // OK starts disabled because textChanged has not yet fired for the empty box.
    cmdOk->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(platform::captionFor(txtStore, QStringLiteral("Store Name:")), txtStore);
    layout->addLayout(form);
    layout->addLayout(buttons.row);

    connect(txtStore, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdOk->setEnabled(gifts::isVisibleName(text)); });
    connect(cmdOk, &QPushButton::clicked, this, &frmAddStore::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddStore::reject);
}

void frmAddStore::accept()
{
    // Checks the button's state again, so no route into accept passes on a name that isVisibleName
    // refused.
    if (!cmdOk->isEnabled())
        return;
    // This dialog opens no connection; it only reads the DbResult from the store window's Add.
    const DbResult result = m_stores.Add(txtStore->text());
    if (result) {
        QDialog::accept();
        return;
    }
    if (result.isDuplicateKey()) {
        platform::msgBox(this, gifts::duplicateStoreMessage(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        txtStore->clear();
    } else {
        // Any other refusal keeps the typed name, to mend or cancel.
        platform::showDbError(this, result, tr("The store could not be added: %1"));
    }
    // After either failure, focus returns to the name box for another try.
    txtStore->setFocus();
}

void frmAddStore::Add(frmGiftStores& stores)
{
    frmAddStore dialog(stores);
    dialog.exec();
}

#include "moc_frmAddStore.cpp"
