#include "platform/OpenURL.h"

#include "platform/DialogSeam.h"
#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {
namespace {

UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}

QString openUrlText(const char* text) { return QCoreApplication::translate("OpenURL", text); }

AddressCheck refuse(const QString& address)
{
    AddressCheck check;
    check.refusal = openUrlText("The address \"%1\" cannot be opened.  Only web addresses (http or https) and "
                                "e-mail addresses can be opened.")
                        .arg(address);
    return check;
}

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// One plain address: no query, fragment, path or quoting, so that nothing but the recipient
// reaches the mail program.
bool isMailAddress(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[\p{L}\p{N}!$'*+=^_`{|}~.\-]+@[\p{L}\p{N}](?:[\p{L}\p{N}\-]*[\p{L}\p{N}])?)"
                       R"((?:\.[\p{L}\p{N}](?:[\p{L}\p{N}\-]*[\p{L}\p{N}])?)+$)"));
    return pattern.match(text).hasMatch();
}

AddressCheck mailUrl(const QString& original, const QString& recipient)
{
    if (!isMailAddress(recipient))
        return refuse(original);
    AddressCheck check;
    check.url.setScheme(QStringLiteral("mailto"));
    check.url.setPath(recipient);
    return check;
}

// Browsers tried, in this order, when neither $BROWSER nor the desktop names one.
const QStringList KnownBrowsers = {
    QStringLiteral("x-www-browser"), QStringLiteral("sensible-browser"), QStringLiteral("firefox"),
    QStringLiteral("firefox-esr"),   QStringLiteral("chromium"),         QStringLiteral("chromium-browser"),
    QStringLiteral("google-chrome"), QStringLiteral("epiphany"),         QStringLiteral("falkon"),
    QStringLiteral("konqueror"),
};

// Whether the desktop names a default handler of `scheme` (asked of xdg-mime), the handler is
// installed, and xdg-open is there to start it.
bool desktopHasHandler(const QString& scheme)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForFinished(3000))
        return false;
    const QString handler = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    return !handler.isEmpty()
           && !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, handler).isEmpty();
}

// The browser's program: the first of $BROWSER's entries found on PATH, else a known browser.
QString findBrowser()
{
    const QString fromEnvironment = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BROWSER"));
    for (const QString& entry : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString program = QStandardPaths::findExecutable(entry.section(QLatin1Char(' '), 0, 0));
        if (!program.isEmpty())
            return program;
    }
    for (const QString& name : KnownBrowsers) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return program;
    }
    return {};
}

// How long an opener that is still running counts as the browser itself, open on the page.
constexpr int StillRunningMs = 1500;

// Runs `program` with the URL and judges by how it ends, not by its start: wrappers such as
// sensible-browser and xdg-open start and then exit with an error when they find no browser. One
// that exits with 0, or still runs after a moment (a browser that stays open), opened the page; one
// that exits with an error found no browser; one that cannot be run at all failed. A small shell
// runs it in the background and waits for it, so that the browser outlives the shell when the shell
// is ended, and the program: it is not this program's child.
OpenOutcome runOpener(const QString& program, const QUrl& url)
{
    WaitCursor wait;
    QProcess launcher;
    launcher.setStandardInputFile(QProcess::nullDevice());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    launcher.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("\"$@\" & wait $!"),
                                               QStringLiteral("sh"), program, url.toString(QUrl::FullyEncoded)});
    if (!launcher.waitForStarted())
        return OpenOutcome::Failed;
    if (!launcher.waitForFinished(StillRunningMs)) {
        launcher.kill(); // the shell only; the browser goes on
        launcher.waitForFinished();
        return OpenOutcome::Opened;
    }
    if (launcher.exitStatus() != QProcess::NormalExit)
        return OpenOutcome::NoProgram;
    constexpr int NotExecutable = 126;
    constexpr int NotFound = 127;
    switch (launcher.exitCode()) {
    case 0: return OpenOutcome::Opened;
    case NotExecutable:
    case NotFound: return OpenOutcome::Failed;
    default: return OpenOutcome::NoProgram;
    }
}

OpenOutcome openOnDesktop(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QDesktopServices::openUrl(url) ? OpenOutcome::Opened : OpenOutcome::Failed;
    // The desktop's own choice comes first; a browser of our own finding only where it has none.
    const QString opener =
        desktopHasHandler(scheme) ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : findBrowser();
    if (opener.isEmpty())
        return OpenOutcome::NoProgram;
    return runOpener(opener, url);
}

} // namespace

AddressCheck checkAddress(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || hasControlCharacters(text))
        return refuse(address);

    // A scheme is letters before a colon; "host:8080" is a host with a port, not a scheme.
    static const QRegularExpression schemePattern(QStringLiteral(R"(^([A-Za-z][A-Za-z0-9+.\-]*):(?!\d+(?:/|$)))"));
    const auto schemeMatch = schemePattern.match(text);
    if (schemeMatch.hasMatch()) {
        const QString scheme = schemeMatch.captured(1).toLower();
        if (scheme == QLatin1String("mailto"))
            return mailUrl(address, text.mid(schemeMatch.capturedLength()).trimmed());
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return refuse(address);
    } else if (text.contains(QLatin1Char('@')) && !text.contains(QLatin1Char('/'))) {
        return mailUrl(address, text);
    } else if (text.contains(QLatin1Char('@'))) {
        // "a@b.c?x=/y" looks like a mail address with trailing parts: never guess a web page from it.
        if (text.indexOf(QLatin1Char('@')) < text.indexOf(QLatin1Char('/')))
            return refuse(address);
    }

    const QString full = schemeMatch.hasMatch() ? text : QStringLiteral("http://") + text;
    QUrl url(full, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return refuse(address);
    AddressCheck check;
    check.url = url;
    return check;
}

void OpenURL(QWidget* owner, const QString& address)
{
    if (address.trimmed().isEmpty())
        return;
    const AddressCheck check = checkAddress(address);
    if (!check.accepted()) {
        msgBox(owner, check.refusal, MsgButtons::Ok, MsgIcon::Exclamation, openUrlText("URL Failed"));
        return;
    }
    switch (openWithDesktop(check.url)) {
    case OpenOutcome::Opened:
        break;
    case OpenOutcome::NoProgram:
        msgBox(owner, openUrlText("Could not find associated Browser"), MsgButtons::Ok, MsgIcon::Exclamation,
               openUrlText("Browser Not Found"));
        break;
    case OpenOutcome::Failed:
        msgBox(owner, openUrlText("Web Page not Opened"), MsgButtons::Ok, MsgIcon::Exclamation,
               openUrlText("URL Failed"));
        break;
    }
}

OpenOutcome openWithDesktop(const QUrl& url)
{
    const UrlOpener& opener = installedOpener();
    return opener ? opener(url) : openOnDesktop(url);
}

void setUrlOpener(UrlOpener opener) { installedOpener() = std::move(opener); }

RecordingUrlOpener::RecordingUrlOpener(Outcome outcome) : outcome(outcome), m_previous(installedOpener())
{
    setUrlOpener([this](const QUrl& url) {
        opened.push_back(url);
        switch (this->outcome) {
        case Outcome::Opens: return OpenOutcome::Opened;
        case Outcome::NoBrowser: return OpenOutcome::NoProgram;
        case Outcome::Fails: break;
        }
        return OpenOutcome::Failed;
    });
}

RecordingUrlOpener::~RecordingUrlOpener() { setUrlOpener(m_previous); }

} // namespace platform
