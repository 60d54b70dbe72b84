#pragma once
#include <QDialog>
#include <QString>

class DbTransaction;

namespace budget {

// A budget dialog whose edits all run in one transaction of its caller: it ends by committing them
// or rolling them back, and exec() returns Accepted only when they were kept.
class TransactionDialog : public QDialog {
public:
    // `failure` tells that the edits could not be kept; "%1" stands for the database's reason.
    TransactionDialog(DbTransaction& transaction, const QString& failure, QWidget* parent, Qt::WindowFlags flags);

    // Esc and the close box: leave() decides, until finish has closed the dialog.
    void reject() override;

protected:
    virtual void leave() = 0;
    // Commits the edits when `keep`, else rolls them back, and closes. A commit that fails is shown
    // and the dialog stays open.
    void finish(bool keep);

private:
    DbTransaction& m_transaction;
    QString m_failure;
    bool m_ending = false;
};

} // namespace budget
