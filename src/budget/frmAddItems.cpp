/*
 * One dialog serves both adding and deleting an expense item. Add and Delete each reset the title,
 * the check box text and the enabled states, then run the dialog modally. They pass the name and
 * the check box's scope to budget::addItem or deleteItem and show the notices returned. nameEdited
 * and accept keep OK disabled, and Enter without effect, until a non-blank name is typed.
 */
#include "budget/frmAddItems.h"

#include "budget/BudgetDialogSupport.h"
#include "budget/BudgetEdits.h"
#include "platform/CDBConnection.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::indexed;
using platform::named;

frmAddItems::frmAddItems(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddItems"));

    QLabel* lblItem = named<QLabel>(this, indexed("lblItems", 0), tr("Expense Item:"));
    txtItem = named<QLineEdit>(this, QStringLiteral("txtItem"));
    txtItem->setMaxLength(budget::ItemNameLength);
    txtItem->setMinimumWidth(300);
    chkAll = named<QCheckBox>(this, QStringLiteral("chkAll"));
    const platform::OkCancelRow buttons = platform::nameDialogLayout(*this, lblItem, txtItem, chkAll);
    cmdOk = buttons.ok;
    connect(txtItem, &QLineEdit::textChanged, this, &frmAddItems::nameEdited);
}

void frmAddItems::nameEdited(const QString& text)
{
    // Skipped while the field is disabled for Delete, where OK stays enabled whatever the name.
    if (txtItem->isEnabled())
        cmdOk->setEnabled(!text.trimmed().isEmpty());
}

void frmAddItems::accept()
{
    // Enter reaches accept() even when OK is disabled; this check keeps a blank name from being
    // accepted.
    if (cmdOk->isEnabled())
        QDialog::accept();
}

QString frmAddItems::Add(qint64 lngCtgryID, qint64 lngVendorID, CDBConnection& cnnOrvelle)
{
    setWindowTitle(tr("Add Expense Item"));
    chkAll->setText(tr("Add item to all budget and quote worksheets in this category"));
    chkAll->setChecked(false);
    txtItem->setEnabled(true);
    txtItem->clear();
    // Starts disabled because the name was just cleared.
    cmdOk->setEnabled(false);
    txtItem->setFocus();
    if (exec() != QDialog::Accepted)
        return {};
    const budget::ItemAdded added =
        budget::addItem(cnnOrvelle, lngCtgryID, lngVendorID, txtItem->text(),
                        chkAll->isChecked() ? budget::ItemScope::AllWorksheets : budget::ItemScope::ThisWorksheet);
    budget::showNotices(parentWidget(), added.notices);
    // Empty when cancelled; otherwise the name as addItem reports it.
    return added.name;
}

bool frmAddItems::Delete(qint64 lngCtgryID, qint64 lngVendorID, const QString& strItem, CDBConnection& cnnOrvelle)
{
    setWindowTitle(tr("Delete Expense Item"));
    chkAll->setText(tr("Delete expense item from all budget and quote work sheets"));
    chkAll->setChecked(false);
    txtItem->setText(strItem);
    txtItem->setEnabled(false);
    // Set after setText, because setText may have run nameEdited and changed OK's state.
    cmdOk->setEnabled(true);
    chkAll->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    QCoreApplication::processEvents();
    const budget::ItemDeleted deleted =
        budget::deleteItem(cnnOrvelle, lngCtgryID, lngVendorID, strItem,
                           chkAll->isChecked() ? budget::ItemScope::AllWorksheets : budget::ItemScope::ThisWorksheet);
    budget::showNotices(parentWidget(), deleted.notices);
    return deleted.result.ok();
}

#include "moc_frmAddItems.cpp"
