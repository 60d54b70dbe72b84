#pragma once
#include <QString>

// What child windows and dialogs of every subsystem ask of the one main window: the wedding event,
// the formats, the file names, the party picked last, and the tool-bar and banner operations. The
// main window (shell's frmMDI) installs itself here; subsystems include this header only, so that
// they need not link the shell.
namespace platform {

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    virtual qint64 EventTypeID() const = 0;
    virtual qint64 EventID() const = 0;
    virtual QString EventName() const = 0;
    virtual QString CurrentParty() const = 0;
    virtual void setCurrentParty(const QString& party) = 0;
    virtual QString DateFormat() const = 0;
    virtual QString TimeFormat() const = 0;
    virtual QString GridTimeFormat() const = 0;
    virtual QString HelpFileName() const = 0;
    virtual QString DBName() const = 0;

    // Fills (or, in the main edition, collapses) the banner strip of the active child window.
    virtual void DisplayBanner(int ImageIndex) = 0;
    // Rebuilds the wedding's name from the bride's and groom's last names and stores it.
    virtual void ChangeEventName() = 0;
    // Switch a shared tool-bar button ("btnAdd", "btnDelete" ...) on or off.
    virtual void EnableTool(const QString& ToolName) = 0;
    virtual void DisableTool(const QString& ToolName) = 0;
    // Opens the child window of a page button ("btnEvents" ...), closing the open one first.
    virtual void ClickSlider(const QString& strToolName) = 0;
    // A short note in the status bar for a while, such as that an export was written. Hosts
    // without a status bar show nothing.
    virtual void showStatusNote(const QString& text) { (void)text; }
};

// The main window in force, or nullptr before it is made (and in tests of single windows that
// install none).
MainWindowHost* mainWindow();
void setMainWindow(MainWindowHost* host);

} // namespace platform
