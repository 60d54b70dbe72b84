#include "shell/Help.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/OpenURL.h"
#include "platform/WindowPlacement.h"
#include "shell/ChildWindowTable.h"
#include "shell/frmHelp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <QWindow>

static void initHelpResources() { Q_INIT_RESOURCE(help); }

namespace shell {
namespace {

QString helpText(const char* text) { return QCoreApplication::translate("Help", text); }

QPointer<frmHelp>& openWindow()
{
    static QPointer<frmHelp> window;
    return window;
}

QString pageName(int topic)
{
    return topic == HelpContentsTopic ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(topic);
}

} // namespace

QUrl helpPageUrl(int topic)
{
    initHelpResources();
    const QString name = pageName(topic);
    if (!QFile::exists(QStringLiteral(":/help/") + name))
        return {};
    return QUrl(QStringLiteral("qrc:/help/") + name);
}

bool HtmlHelp(QWidget* owner, const QString& helpFileName, int topic)
{
    if (helpFileName.isEmpty() || helpPageUrl(topic).isEmpty()) {
        platform::msgBox(owner,
                         helpText("The help topic %1 cannot be found in the help of %2.  The help may not be installed "
                                  "completely; please reinstall the program.")
                             .arg(topic)
                             .arg(helpFileName.isEmpty() ? edition::productName() : helpFileName),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    QPointer<frmHelp>& window = openWindow();
    if (!window) {
        // Like the platform's help viewer, the window has no owner: it outlives the dialog that asked.
        window = new frmHelp;
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QWidget::close);
        // It opens over the window that asked, not in the screen's corner.
        platform::centreOn(*window, QApplication::activeWindow());
    }
    window->showTopic(topic);
    // Asked from a modal dialog, the window stands over it as the dialog's own: a window of no
    // owner would be blocked behind the dialog until it closes. It still outlives the dialog.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && modal->windowHandle()) {
        window->winId();
        window->windowHandle()->setTransientParent(modal->windowHandle());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

frmHelp* helpWindow() { return openWindow().data(); }

void closeHelpWindow()
{
    if (frmHelp* window = openWindow().data())
        window->close();
}

} // namespace shell
