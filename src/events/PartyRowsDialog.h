#pragma once
#include "platform/WindowParts.h"

#include <QDialog>
#include <functional>
#include <memory>

class DbResult;
class DbTransaction;

// A dialog that edits a party's rows in a grid on the caller's connection, inside one transaction
// that lives as long as the dialog: every edit is written at once within it; OK ends the edit in
// progress and commits, Cancel and the close box roll everything back once the user agrees to lose
// what changed.
class PartyRowsDialog : public QDialog {
    Q_OBJECT
public:
    bool changed() const { return m_changed; }

public slots:
    void reject() override;

protected:
    PartyRowsDialog(QWidget* parent, Qt::WindowFlags flags);
    ~PartyRowsDialog() override;

    // Begins the transaction on `db` and reads the rows of `partyId` with `read` inside it, under
    // the wait cursor; `read` notes a failure in its argument. False after a message starting with
    // `cannotOpen` when either fails.
    bool begin(CDBConnection& db, qint64 partyId, const std::function<void(DbResult*)>& read,
               const QString& cannotOpen);
    // Ends an edit in progress in `grid` (a refused edit keeps the editor), writes what `finish`
    // writes and commits; a failure keeps the dialog open after a message starting with `notSaved`.
    void saveAndClose(QTableWidget& grid, const QString& notSaved, const std::function<DbResult()>& finish = {});
    void showFailure(const QString& what, const DbResult& result);

    CDBConnection* m_db = nullptr;
    qint64 m_partyId = 0;
    bool m_changed = false;

private:
    std::unique_ptr<DbTransaction> m_transaction;
};
