#pragma once
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>

// Backs the database up to a file of the user's choice, or replaces it with a backup. A page-bar
// child window of the main window, which sets EventID like on every page-bar window; it is kept, not
// used.
class frmBackupAndRestore : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmBackupAndRestore(QWidget* parent = nullptr);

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

    std::array<QRadioButton*, 2> optBackupAndRestore{};
    QLabel *lblFile{};
    QLineEdit *txtFile{};
    QPushButton *cmdOK{};
};

namespace shell {
// The backup offered as the program ends, after the main window has closed: asks unless
// "Prompt for Backup" is off, lets the user choose the file and writes the copy. Shows nothing
// on success; never leaves the program waiting once the user cancels.
void offerBackupOnExit(QWidget* parent = nullptr);
} // namespace shell
