#include "shell/frmSplash.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/PictureLabel.h"
#include "platform/WindowKit.h"
#include "shell/PictureLibrary.h"
#include "shell/VersionInfo.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>

// Being a QPointer, this turns null when the splash it points to is deleted, which is what lets
// closeSplash and openSplash tell that none is open.
QPointer<frmSplash> frmSplash::s_splash;

namespace {
// The window's layout, in pixels at 15 twips each.
constexpr QSize WindowSize(494, 331);
constexpr QRect OkGeometry(10, 8, 80, 24);
constexpr QRect SysInfoGeometry(10, 35, 80, 24);
constexpr int VersionRight = 467; // 6120 + 885 twips: the version line grows to the left
constexpr QRect VersionGeometry(408, 243, 59, 16);
constexpr QRect WarningGeometry(12, 285, 247, 24);
constexpr QRect CopyrightGeometry(10, 310, 431, 19);

// The sans-serif style hint lets the font system substitute a similar face where Arial is not
// installed.
QFont arial(qreal points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The main edition's own splash picture, kept with the window.
QImage storedPicture()
{
    // Drawn at exactly the window's size so it fills vseSplash. A sky gradient covers the top 270
    // px with a cream band below, and a 3 px gold line at y 268–270 hides the seam. Two
    // overlapping rings and the title text follow.
    QImage image(WindowSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, WindowSize.width(), 270);
    sky.setColorAt(0, QColor(0x0f, 0x4c, 0x5c));
    sky.setColorAt(1, QColor(0x5f, 0xa8, 0xa0));
    painter.fillRect(QRect(0, 0, WindowSize.width(), 270), sky);
    painter.fillRect(QRect(0, 270, WindowSize.width(), WindowSize.height() - 270), QColor(0xfa, 0xf7, 0xf0));
    painter.fillRect(QRect(0, 268, WindowSize.width(), 3), QColor(0xe9, 0xc4, 0x6a));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xf4, 0xe1, 0xc1), 9));
    painter.drawEllipse(QPointF(355, 118), 46, 46);
    painter.drawEllipse(QPointF(415, 118), 46, 46);

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(66);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(30, 70, 300, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvelle"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(18);
    subtitle.setBold(true);
    painter.setFont(subtitle);
    painter.drawText(QRect(36, 160, 300, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Wedding Planner"));
    painter.end();
    return image;
}

QLabel* makeLabel(const QString& name, const QRect& geometry, const QFont& font, QWidget* parent)
{
    auto* label = platform::named<QLabel>(parent, name);
    label->setGeometry(geometry);
    label->setFont(font);
    // A translucent background lets the picture show around the label's text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}
} // namespace

frmSplash::frmSplash(SplashMode mode, const QImage& picture, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_picture(picture)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Splash mode uses the splash-screen window type; About mode uses a plain frameless dialog,
    // which exec() then runs modally.
    setWindowFlags(mode == SplashMode::Splash ? Qt::SplashScreen | Qt::FramelessWindowHint
                                              : Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(edition::productName());
    setFixedSize(WindowSize);

    QLabel* vseSplash = platform::named<platform::PictureLabel>(this, QStringLiteral("vseSplash"));
    vseSplash->setGeometry(QRect(QPoint(0, 0), WindowSize));
    vseSplash->setFrameShape(QFrame::Panel);
    vseSplash->setFrameShadow(QFrame::Raised);
    vseSplash->setLineWidth(2);
    vseSplash->setAlignment(Qt::AlignCenter);
    vseSplash->setPixmap(QPixmap::fromImage(m_picture));

    QPushButton* cmdOK = platform::named<QPushButton>(this, QStringLiteral("cmdOK"), tr("OK"));
    cmdOK->setGeometry(OkGeometry);
    cmdOK->setDefault(true);
    // The splash screen shows no buttons; only the About box can be dismissed with OK.
    cmdOK->setVisible(mode == SplashMode::About);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* cmdSysInfo = platform::named<QPushButton>(this, QStringLiteral("cmdSysInfo"), tr("&System Info..."));
    cmdSysInfo->setAutoDefault(false);
    cmdSysInfo->setVisible(mode == SplashMode::About);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmSplash::StartSysInfo);
    // Both buttons are as wide as the wider caption needs, so that neither is cut.
    const int buttonWidth = std::max({OkGeometry.width(), cmdOK->sizeHint().width(), cmdSysInfo->sizeHint().width()});
    cmdOK->setGeometry(OkGeometry.x(), OkGeometry.y(), buttonWidth, std::max(OkGeometry.height(), cmdOK->sizeHint().height()));
    // System Info sits 4 px below OK's actual bottom rather than at its designed y, so a taller OK
    // never overlaps it.
    cmdSysInfo->setGeometry(SysInfoGeometry.x(), cmdOK->geometry().bottom() + 4, buttonWidth,
                            std::max(SysInfoGeometry.height(), cmdSysInfo->sizeHint().height()));

    const shell::VersionInfo version = shell::versionInfo();
    QLabel* lblVersion = makeLabel(QStringLiteral("lblVersion"), VersionGeometry, arial(10.5, true), this);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette white = lblVersion->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblVersion->setPalette(white);
    lblVersion->setText(shell::versionLine(version));
    // The line keeps its right edge at VersionRight. For example, a text needing 90 px gives width
    // 90 and x = 467 − 90 = 377, while a short text keeps the designed 59 px.
    const int versionWidth = qMax(VersionGeometry.width(), lblVersion->sizeHint().width());
    lblVersion->setGeometry(VersionRight - versionWidth, VersionGeometry.y(), versionWidth,
                            qMax(VersionGeometry.height(), lblVersion->sizeHint().height()));

    QLabel* lblWarning = makeLabel(QStringLiteral("lblWarning"), WarningGeometry, arial(7.5, false), this);
    lblWarning->setWordWrap(true);
    lblWarning->setText(version.comments);

    QLabel* lblCopyright = makeLabel(QStringLiteral("lblCopyright"), CopyrightGeometry, arial(7.5, false), this);
    lblCopyright->setText(version.legalCopyright);

    // The labels were created after the buttons and so stack above them; raising the buttons keeps
    // them clickable and visible.
    cmdOK->raise();
    cmdSysInfo->raise();
    centreOnScreen();
}

void frmSplash::centreOnScreen()
{
    // Puts the window's centre on the centre of the primary screen's available area; with no
    // primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::unique_ptr<frmSplash> frmSplash::load(SplashMode mode, QString* error, QWidget* parent)
{
    QImage picture;
    // A failed picture load returns nullptr and copies the answer's error when the caller gave
    // somewhere to put it. A successful answer without a picture yields a null image and an empty
    // picture label.
    if (edition::isPrivateLabel()) {
        const shell::PictureAnswer answer = shell::loadSplashPicture(1);
        if (!answer.ok()) {
            if (error)
                *error = answer.error;
            return nullptr;
        }
        picture = answer.picture.value_or(QImage());
    } else {
        picture = storedPicture();
    }
    return std::unique_ptr<frmSplash>(new frmSplash(mode, picture, parent));
}

bool frmSplash::Display(SplashMode mode, QWidget* parent)
{
    QString error;
    if (mode == SplashMode::Splash) {
        // When an override cursor is already set, it is replaced rather than a second one pushed;
        // the About box leaves the cursor as it is.
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    std::unique_ptr<frmSplash> window = load(mode, &error, parent);
    if (!window) {
        platform::msgBox(parent, error, platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }
    if (mode == SplashMode::About) {
        // exec() blocks until the user closes the box; the window is then destroyed as the
        // unique_ptr leaves scope.
        window->exec();
        return true;
    }
    // Any earlier splash is closed first, so at most one is open; release() hands ownership to the
    // static pointer.
    closeSplash();
    s_splash = window.release();
    s_splash->show();
    return true;
}

void frmSplash::closeSplash()
{
    if (s_splash) {
        s_splash->close();
        // close() alone does not delete a window without delete-on-close, so it is deleted
        // explicitly; the QPointer then goes null, and a second call does nothing.
        delete s_splash.data();
    }
}

frmSplash* frmSplash::openSplash() { return s_splash.data(); }

void frmSplash::StartSysInfo()
{
    if (!shell::startSystemInfo())
        platform::msgBox(this, tr("System Information Is Unavailable At This Time"));
}

namespace shell {

const QStringList& systemInfoPrograms()
{
    // The list is built once, on first use, and shared by every call.
    static const QStringList programs = {
        QStringLiteral("hardinfo2"),  QStringLiteral("hardinfo"),           QStringLiteral("kinfocenter"),
        QStringLiteral("lshw-gtk"),   QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor"),
    };
    return programs;
}

bool startSystemInfo()
{
    for (const QString& name : systemInfoPrograms()) {
        // findExecutable searches PATH and returns an empty string for a program that is not
        // installed.
        const QString program = QStandardPaths::findExecutable(name);
        // The first one installed is the one: when it cannot start, no other is tried.
        if (!program.isEmpty())
            return QProcess::startDetached(program, {});
    }
    // Reached only when none of the listed programs is installed.
    return false;
}

} // namespace shell

#include "moc_frmSplash.cpp"
