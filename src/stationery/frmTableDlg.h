#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QTextEdit;

// "Table Attributes": the size of a new table, proposed as 2 rows and 2 columns each time; Ok
// inserts it at the editor's caret.
class frmTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmTableDlg(QWidget* parent = nullptr);

    // Shows the dialog for `txText` and returns when it has closed.
    void Edit(QTextEdit& txText);

    // A typed count: its leading number rounded to the nearest whole (halves to even), 0 without
    // one; none when it does not fit a 16-bit count.
    static std::optional<int> typedCount(const QString& text);

protected:
    void accept() override;

private:
    // The sentence that refuses a table of `rows` by `columns` at the caret, else empty.
    QString tableRefusal(int rows, int columns) const;

    QTextEdit* m_editor = nullptr;
    QComboBox *cboRows{}, *cboColumns{};
};
