#pragma once
#include "paper/PaperKind.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// "Add an Envelope Name" (a label, a stationery name): names a new piece of a party, picked from
// the names the party has no piece of yet or typed anew.
class frmAddPaperName : public QDialog {
    Q_OBJECT
public:
    explicit frmAddPaperName(QWidget* parent = nullptr);

    // The name stored (trimmed), or an empty text when the dialog was cancelled or closed. Kind
    // `enmPapertype` 1 envelope, 2 label, 8 stationery; 0 acts as 1.
    QString Add(qint64 PartyID, qint32 enmPapertype);

protected:
    void accept() override;

private:
    void nameEdited(const QString& text);

    qint64 m_partyId = 0;
    paper::PaperKind m_kind = paper::PaperKind::None;
    QString m_result;

    QLabel *lblCaption{};
    QComboBox *cboPaperNames{};
    QPushButton *cmdOk{}; // cmdButton(0)
};
