/*
 * Runs the "Add Expense Category" dialog on a connection that Add opens for itself and drops when
 * it returns. accept writes the category through budget::addCategory and stores its key. Add
 * reports success only for an accepted dialog with a positive key.
 */
#include "budget/frmEditCategories.h"

#include "budget/BudgetDialogSupport.h"
#include "budget/BudgetEdits.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using platform::indexed;
using platform::named;

frmEditCategories::frmEditCategories(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmEditCategories"));
    setWindowTitle(tr("Add Expense Category"));

    QLabel* lblCtgry = named<QLabel>(this, QStringLiteral("lblCtgry"), tr("Expense Category:"));
    txtCtgry = named<QLineEdit>(this, QStringLiteral("txtCtgry"));
    txtCtgry->setMaxLength(budget::CategoryNameLength);
    txtCtgry->setMinimumWidth(320);
    chkVRqrd = named<QCheckBox>(
        this, QStringLiteral("chkVRqrd"),
        tr("Check here if  you want to evaluate  wedding professionals for this expense category. "));
    platform::nameDialogLayout(*this, lblCtgry, txtCtgry, chkVRqrd);
}

bool frmEditCategories::Add(qint64 EventID, qint64& CategoryID)
{
    const std::unique_ptr<CDBConnection> db =
        platform::openDatabase(parentWidget(), {}, platform::MsgIcon::Exclamation);
    // A failed open returns false without showing the dialog.
    if (!db)
        return false;
    m_db = db.get();
    m_eventId = EventID;
    m_categoryId = 0;
    txtCtgry->clear();
    chkVRqrd->setChecked(true);
    txtCtgry->setFocus();
    const bool added = exec() == QDialog::Accepted && m_categoryId > 0;
    // Cleared before the unique_ptr destroys the connection at the end of Add, so m_db never
    // points at it afterwards.
    m_db = nullptr;
    if (added)
        CategoryID = m_categoryId;
    return added;
}

// The category is written here, so that a refusal or a failed write keeps the dialog open with
// the name as typed.
void frmEditCategories::accept()
{
    // Without a connection, as outside Add, OK does nothing.
    if (!m_db)
        return;
    const budget::CategoryAdded added =
        budget::addCategory(*m_db, m_eventId, txtCtgry->text(), chkVRqrd->isChecked());
    if (!added.check.accepted()) {
        budget::showNotice(this, *added.check.notice);
        txtCtgry->setFocus();
        return;
    }
    // Add returns true only when this key is positive.
    m_categoryId = added.categoryId;
    QDialog::accept();
}

#include "moc_frmEditCategories.cpp"
