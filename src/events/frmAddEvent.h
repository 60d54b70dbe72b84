#pragma once
#include "platform/WindowParts.h"

#include <QDialog>

// "Add Event \ Party": asks for the name of a new party (a shower, the rehearsal dinner ...) and
// adds it to the wedding with its default setups. The names of the wedding's own parties are
// refused, and so is a name another party has.
class frmAddEvent : public QDialog {
    Q_OBJECT
public:
    frmAddEvent(CDBConnection& db, qint64 eventId, QWidget* parent = nullptr);

    // After OK: the new party's key and stored name; 0 while none was added.
    qint64 addedPartyId() const { return m_partyId; }
    QString addedName() const { return m_name; }

private:
    void nameEdited(const QString& text);
    void accept() override;
    void refuseName(const QString& message);

    CDBConnection& m_db;
    qint64 m_eventId = 0;
    qint64 m_partyId = 0;
    QString m_name;

    QLineEdit *txtPartyName{};
    QPushButton *cmdOk{}; // cmdButton(0)
};
