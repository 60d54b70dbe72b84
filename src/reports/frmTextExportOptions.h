#pragma once
#include "platform/WindowParts.h"
#include <QDialog>

class QKeyEvent;

// "Text Export Options": the file, the field and page delimiters and whether blank lines are left
// out, for one text export. Each export makes a new one, so every export starts empty.
class frmTextExportOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmTextExportOptions(QWidget* parent = nullptr);

    // True unless the user left with OK.
    bool Cancelled() const { return m_cancelled; }
    QString fileName() const;
    // Exactly as typed, blanks included.
    QString fieldDelimiter() const;
    QString pageDelimiter() const;
    bool suppressBlankLines() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseFile();
    // OK: leaves, once the user agreed to replace an existing file of the name.
    void confirm();
    void leave(bool cancelled);

    bool m_cancelled = true;
    // The name chosen through "...", whose dialog asked about an existing file already.
    QString m_confirmedName;
    QLineEdit *txtFileName{}, *txtFieldDelimiter{}, *txtPageDelimiter{};
    QCheckBox *chkSuppressBlank{};
};
