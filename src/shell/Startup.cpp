#include "shell/Startup.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "shell/BackupRestore.h"
#include "shell/frmSplash.h"
#include "shell/MainWindowFactory.h"
#include "shell/SingleInstance.h"
#include "shell/StartupLog.h"
#include "shell/StartupSteps.h"

#include <QApplication>
#include <exception>

namespace shell {
namespace {
void bringForward(QWidget* window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

Startup::Startup(StartupSettings settings) : m_settings(std::move(settings)) {}

Startup::~Startup()
{
    if (m_cursorSet && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    frmSplash::closeSplash();
    // A program that ran ends cleanly here: its windows close their connections first, then the
    // lock file goes unless another program still holds it. A failed start leaves it as it is.
    if (m_ran) {
        m_mainWindow.reset();
        if (m_databaseLock)
            m_databaseLock->releaseAndRemove();
    }
}

Startup::Outcome Startup::run()
{
    try {
        m_step = 0;
        const QString folder =
            m_settings.instanceFolder.isEmpty() ? SingleInstance::defaultFolder() : m_settings.instanceFolder;
        m_instance = std::make_unique<SingleInstance>(folder, SingleInstance::defaultKey());
        connect(m_instance.get(), &SingleInstance::raiseRequested, this, &Startup::raiseMainWindow);
        switch (m_instance->claim()) {
        case SingleInstance::Claim::HandedOver:
            qCInfo(lcStartup) << "handed over to the running program";
            return Outcome::HandedOver;
        case SingleInstance::Claim::NotReached:
            qCInfo(lcStartup) << "another program holds the lock but does not answer";
            break;
        case SingleInstance::Claim::First:
            break;
        }

        m_step = 1;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;

        m_step = 2;
        if (!frmSplash::Display(SplashMode::Splash))
            return fail(QString(), true);

        m_step = 3;
        if (frmSplash* splash = frmSplash::openSplash()) {
            splash->repaint();
            // Lets the window system map and paint the splash; user input waits for the main window.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }

        m_step = 4;
        const QString product = edition::productName();
        const QString databaseFileName = edition::databaseFileName();
        if (const auto failure = prepareDatabase(edition::programFolder(), product, databaseFileName,
                                                 m_settings.compactionHook, &m_databaseLock)) {
            m_step = failure->step;
            if (!failure->detail.isEmpty())
                qCInfo(lcStartup) << "the database was refused:" << failure->detail;
            return fail(failure->message);
        }
        // Partial files of backups that were killed part-way; those still being written stay.
        const QString defaultBackup = defaultBackupPath(edition::databasePath());
        removeStalePartFiles(defaultBackup);
        removeStalePartFiles(lastBackup(defaultBackup));
        m_step = 16;
        qCInfo(lcStartup) << "database compacted";
        m_mainWindow = createMainWindow();

        m_step = 17;
        frmSplash::closeSplash();

        m_step = 18;
        // The main window is the program's frame: it takes the whole screen.
        m_mainWindow->showMaximized();
        if (m_cursorSet && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        m_cursorSet = false;
        qCInfo(lcStartup) << "main window shown";
        if (m_raisePending)
            raiseMainWindow();
        m_ran = true;
        return Outcome::Running;
    } catch (const ProgramEnds&) {
        // Whoever ended the program has said why; nothing more to show.
        fail(QString(), true);
        return Outcome::Ended;
    } catch (const std::exception& error) {
        return fail(unexpectedStartupMessage(m_step, QString::fromLocal8Bit(error.what())));
    }
}

Startup::Outcome Startup::fail(const QString& message, bool alreadyShown)
{
    m_failure = message;
    if (m_cursorSet && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_cursorSet = false;
    frmSplash::closeSplash();
    // Said before the message box, which waits for the user.
    qCInfo(lcStartup).noquote() << "start-up failed in step" << m_step << message;
    if (!alreadyShown)
        platform::msgBox(nullptr, message, platform::MsgButtons::Ok, platform::MsgIcon::Critical);
    return Outcome::Failed;
}

void Startup::raiseMainWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bringForward(modal);
        return;
    }
    if (!m_mainWindow || !m_mainWindow->isVisible()) {
        m_raisePending = true;
        return;
    }
    m_raisePending = false;
    bringForward(m_mainWindow.get());
    qCInfo(lcStartup) << "main window brought forward";
}

} // namespace shell

#include "moc_Startup.cpp"
