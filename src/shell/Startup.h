#pragma once
#include "shell/DatabaseCompaction.h"

#include <QMainWindow>
#include <QObject>
#include <QString>
#include <memory>

namespace shell {

class SingleInstance;

struct StartupSettings {
    // Where the single-instance lock and socket live; empty for the user's runtime folder.
    QString instanceFolder;
    // Tests make compaction steps fail through this; the program passes none.
    CompactionHook compactionHook;
};

// The program's entry procedure, in its fixed order: one instance only, the hourglass, the
// splash screen, the compaction of the database, then the main window. A failure is reported in
// one critical message box and the program ends.
class Startup : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Running,    // the main window is shown; the event loop takes over
        HandedOver, // another instance was asked to come forward; end quietly
        Failed,     // the failure has been shown; end
        Ended,      // the user ended the program before it was shown (the setup wizard); end quietly
    };

    explicit Startup(StartupSettings settings = {});
    ~Startup() override;

    Outcome run();

    int step() const { return m_step; }
    const QString& failureMessage() const { return m_failure; }
    QMainWindow* mainWindow() const { return m_mainWindow.get(); }

    // Brings the running program's window forward: a modal dialog if one is open, else the main
    // window; before the main window is shown, once it is.
    void raiseMainWindow();

private:
    Outcome fail(const QString& message, bool alreadyShown = false);

    StartupSettings m_settings;
    int m_step = 0;
    QString m_failure;
    bool m_raisePending = false;
    bool m_cursorSet = false;
    bool m_ran = false; // the main window was shown: ending is a clean exit
    std::unique_ptr<SingleInstance> m_instance;
    // Held while the program runs: no other program compacts or replaces the database meanwhile.
    std::shared_ptr<DatabaseLock> m_databaseLock;
    std::unique_ptr<QMainWindow> m_mainWindow;
};

} // namespace shell
