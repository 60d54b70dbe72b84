#include "MainWindowFactory.h"

#include "DialogSeam.h"
#include "Edition.h"
#include "PictureLibrary.h"
#include "frmSplash.h"

#include <QAction>
#include <QToolBar>

namespace shell {

// A frame standing in for the main window until the real one takes its place: it carries the
// edition's banner tool, which opens the About box.
std::unique_ptr<QMainWindow> createMainWindow()
{
    auto frame = std::make_unique<QMainWindow>();
    frame->setObjectName(QStringLiteral("frmMDI"));
    frame->setWindowTitle(edition::productName());
    frame->resize(1024, 720);

    QToolBar* bar = frame->addToolBar(QStringLiteral("bndToolBar"));
    bar->setObjectName(QStringLiteral("bndToolBar"));
    bar->setIconSize(QSize(200, 31));
    QAction* banner = bar->addAction(QObject::tr("About %1").arg(edition::productName()));
    banner->setObjectName(QStringLiteral("lblBanner"));
    QMainWindow* window = frame.get();
    QObject::connect(banner, &QAction::triggered, window, [window] { frmSplash::Display(SplashMode::About, window); });

    // The main edition has no banner; the private-label edition shows its menu banner.
    banner->setVisible(edition::isPrivateLabel());
    if (edition::isPrivateLabel()) {
        const PictureAnswer answer = loadPicture(4);
        if (!answer.ok())
            platform::msgBox(window, answer.error, platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        else if (answer.picture)
            banner->setIcon(QIcon(QPixmap::fromImage(*answer.picture)));
    }
    return frame;
}

} // namespace shell
