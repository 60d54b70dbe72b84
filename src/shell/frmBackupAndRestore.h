#pragma once
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Backs the database up to a file of the user's choice, or replaces it with a backup. A page-bar
// child window of the main window.
class frmBackupAndRestore : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int EventID READ EventID WRITE setEventID)
public:
    explicit frmBackupAndRestore(QWidget* parent = nullptr);

    // Set by the main window like on every page-bar window; kept, not used.
    void setEventID(int eventId) { m_eventId = eventId; }
    int EventID() const { return m_eventId; }

signals:
    // The database now holds the backup's data; whoever keeps values read from it reads them again.
    void databaseRestored();

private:
    bool restoreMode() const;
    void switchMode();
    void browse();
    void backupOrRestore();
    void backup();
    void restore();

    QWidget* szrBackground = nullptr;
    QLabel* lblHeader = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 2> optBackupAndRestore{};
    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* imgBanner = nullptr;
    int m_eventId = 0;
};

namespace shell {
// The backup offered as the program ends, after the main window has closed: asks unless
// "Prompt for Backup" is off, lets the user choose the file and writes the copy. Shows nothing
// on success; never leaves the program waiting once the user cancels.
void offerBackupOnExit(QWidget* parent = nullptr);
} // namespace shell
