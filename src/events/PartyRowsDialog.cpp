/*
 * The shared base of the party-row editing dialogs. `begin` opens one transaction on the caller's
 * connection and runs the subclass's read inside it. Every later edit is written within that
 * transaction. `saveAndClose` commits and accepts, while `reject` drops the transaction after
 * asking. The transaction pointer is the shared state: it is null before a successful `begin` and
 * after either ending, so a second `saveAndClose` does nothing.
 */
#include "events/PartyRowsDialog.h"

#include "events/EditorQuestions.h"
#include "platform/CDBConnection.h"
#include "platform/GridHelper.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QTableWidget>

PartyRowsDialog::PartyRowsDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

PartyRowsDialog::~PartyRowsDialog() = default;

bool PartyRowsDialog::begin(CDBConnection& db, qint64 partyId, const std::function<void(DbResult*)>& read,
                            const QString& cannotOpen)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_db = &db;
    m_partyId = partyId;
    // Cleared on each `begin`, so a reopened dialog does not ask about discarding changes from an
    // earlier session.
    m_changed = false;
    m_transaction = std::make_unique<DbTransaction>(db);
    DbResult result = m_transaction->result();
    // When the transaction could not start, `read` is skipped and `result` still holds the
    // transaction's failure, which the check below reports.
    if (m_transaction->active())
        read(&result);
    QApplication::restoreOverrideCursor();
    if (!result) {
        // The transaction is dropped before the message, so nothing read stays pending while the
        // user reads it.
        m_transaction.reset();
        showFailure(cannotOpen, result);
        return false;
    }
    return true;
}

void PartyRowsDialog::saveAndClose(QTableWidget& grid, const QString& notSaved, const std::function<DbResult()>& finish)
{
    if (!m_transaction)
        return;
    // Ends an edit in progress, which stores what is being edited; a refused edit keeps the editor.
    if (!grid::finishEdit(grid))
        return;
    // Leaving no current cell keeps the grid from starting a new edit while `finish` writes and
    // the commit runs.
    grid.setCurrentCell(-1, -1);
    DbResult result = finish ? finish() : DbResult();
    if (result)
        result = m_transaction->commit();
    // On failure the transaction is kept, so the user can correct the data and press OK again or
    // cancel.
    if (!result) {
        showFailure(notSaved, result);
        return;
    }
    m_transaction.reset();
    accept();
}

void PartyRowsDialog::reject()
{
    if (m_changed && !events::confirmDiscardingChanges(this))
        return;
    m_transaction.reset();
    QDialog::reject();
}

void PartyRowsDialog::showFailure(const QString& what, const DbResult& result)
{
    platform::showDbError(this, result, tr("%1\n\n%2"), {what});
}

#include "moc_PartyRowsDialog.cpp"
