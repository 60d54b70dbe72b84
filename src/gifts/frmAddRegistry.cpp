/*
 * Builds the add dialog: two radio buttons choose between an item box and a category box, only the
 * chosen box is enabled, and OK is enabled only while that box holds more than blanks. On accept
 * the row is inserted and the dialog stays open on failure. On success it records the outcome and
 * the new key, which the static Add reads after exec returns.
 */
#include "gifts/frmAddRegistry.h"

#include "gifts/RegistryRules.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/MainWindowHost.h"
#include "platform/WindowKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

using platform::indexed;

frmAddRegistry::frmAddRegistry(qint64 categoryId, const QString& category, QWidget* parent)
    : QDialog(parent), m_categoryId(categoryId)
{
    setObjectName(QStringLiteral("frmAddRegistry"));
    setWindowTitle(QStringLiteral("Add to gift registry"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Without a category the item option is disabled and its caption names no category, so only a
    // category can be added.
    const bool hasCategory = !category.isEmpty();
    optItem = platform::named<QRadioButton>(
        this, indexed("optAdd", 0),
        hasCategory ? tr("Gift Item to %1:").arg(category) : tr("Gift Item"));
    optCategory = platform::named<QRadioButton>(this, indexed("optAdd", 1), QStringLiteral("Gift Category"));
    txtItem = platform::named<QLineEdit>(this, indexed("txtAdd", 0));
    txtItem->setMaxLength(75);
    txtCategory = platform::named<QLineEdit>(this, indexed("txtAdd", 1));
    txtCategory->setMaxLength(50);
    cmdOk = platform::named<QPushButton>(this, indexed("cmdButton", 0), QStringLiteral("&OK"));
    QPushButton* cmdCancel = platform::named<QPushButton>(this, indexed("cmdButton", 1), QStringLiteral("&Cancel"));
    cmdOk->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(optItem, 0, 0);
    layout->addWidget(txtItem, 1, 0);
    layout->addWidget(optCategory, 2, 0);
    layout->addWidget(txtCategory, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 4, 0);
    txtItem->setMinimumWidth(txtItem->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);

    connect(optItem, &QRadioButton::toggled, this, &frmAddRegistry::optionChosen);
    connect(txtItem, &QLineEdit::textChanged, this, &frmAddRegistry::updateOk);
    connect(txtCategory, &QLineEdit::textChanged, this, &frmAddRegistry::updateOk);
    connect(cmdOk, &QPushButton::clicked, this, &frmAddRegistry::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddRegistry::reject);

    // optionChosen is also called directly because checking optCategory does not toggle optItem,
    // so no signal would set the boxes and OK.
    optItem->setEnabled(hasCategory);
    (hasCategory ? optItem : optCategory)->setChecked(true);
    optionChosen();
    QLineEdit* first = hasCategory ? txtItem : txtCategory;
    // Focus is set once the event loop runs, after the dialog is shown; tying the call to `first`
    // drops it if the box is destroyed first.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

void frmAddRegistry::optionChosen()
{
    const bool item = optItem->isChecked();
    txtItem->setEnabled(item);
    txtCategory->setEnabled(!item);
    // What is typed right after the choice goes into the box chosen.
    if (isVisible())
        (item ? txtItem : txtCategory)->setFocus();
    updateOk();
}

void frmAddRegistry::updateOk()
{
    const QLineEdit* box = optItem->isChecked() ? txtItem : txtCategory;
    // Only the chosen box counts: with the category option, text in the disabled item box does not
    // enable OK.
    cmdOk->setEnabled(!box->text().trimmed().isEmpty());
}

void frmAddRegistry::accept()
{
    // Repeats updateOk's rule, so no route into accept inserts a blank name.
    if (!cmdOk->isEnabled())
        return;
    const std::unique_ptr<CDBConnection> connection = platform::openDatabase(this, {}, platform::MsgIcon::Exclamation);
    if (!connection)
        return;
    CDBConnection& db = *connection;
    gifts::Added added;
    if (optItem->isChecked()) {
        added = gifts::addRegistryItem(db, m_categoryId, txtItem->text());
        m_outcome = GiftItem;
    } else {
        const platform::MainWindowHost* host = platform::mainWindow();
        // Without a main window host the category is written with event 0.
        added = gifts::addRegistryCategory(db, host ? host->EventID() : 0, txtCategory->text());
        m_outcome = GiftCategory;
    }
    if (!added.result) {
        // The dialog stays open with the typed names, for another name or Cancel.
        m_outcome = Nothing;
        // Only a duplicate category gets its own message; a duplicate key on an item insert is
        // shown as a general database error.
        if (added.result.isDuplicateKey() && optCategory->isChecked())
            platform::msgBox(this, gifts::duplicateCategoryMessage(txtCategory->text()), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information);
        else
            platform::showDbError(this, added.result);
        return;
    }
    m_newId = added.id;
    QDialog::accept();
}

int frmAddRegistry::Add(qint64& categoryId, QString& category, QString& item, qint64& giftId, QWidget* parent)
{
    frmAddRegistry dialog(categoryId, category, parent);
    if (dialog.exec() != QDialog::Accepted)
        return Nothing;
    if (dialog.m_outcome == GiftItem) {
        giftId = dialog.m_newId;
        // The names handed back are the texts as typed, untrimmed, as they were inserted.
        item = dialog.txtItem->text();
    } else if (dialog.m_outcome == GiftCategory) {
        categoryId = dialog.m_newId;
        category = dialog.txtCategory->text();
    }
    return dialog.m_outcome;
}

#include "moc_frmAddRegistry.cpp"
