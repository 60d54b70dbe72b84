/*
 * Ends a dialog through its caller's transaction. Esc or the close box goes to the subclass's
 * leave(), and leave() ends the dialog by calling finish to commit or roll back. Once finish has
 * closed the dialog, reject() falls through to QDialog::reject.
 */
#include "budget/TransactionDialog.h"

#include "platform/CDBConnection.h"
#include "platform/WindowKit.h"

namespace budget {

TransactionDialog::TransactionDialog(DbTransaction& transaction, const QString& failure, QWidget* parent,
                                     Qt::WindowFlags flags)
    : QDialog(parent, flags), m_transaction(transaction), m_failure(failure)
{
}

void TransactionDialog::reject()
{
    if (m_ending)
        QDialog::reject();
    else
        leave();
}

void TransactionDialog::finish(bool keep)
{
    if (keep) {
        if (const DbResult committed = m_transaction.commit(); !committed) {
            platform::showDbError(this, committed, m_failure, {}, platform::MsgIcon::None);
            return;
        }
    } else {
        m_transaction.rollback();
    }
    // Set only after the commit or rollback, so a failed commit keeps routing Esc through leave().
    m_ending = true;
    done(keep ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace budget
