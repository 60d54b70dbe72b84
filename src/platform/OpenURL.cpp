#include "platform/OpenURL.h"

#include "platform/DialogSeam.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>

namespace platform {
namespace {

UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}

QString tr(const char* text) { return QCoreApplication::translate("OpenURL", text); }

AddressCheck refuse(const QString& address)
{
    AddressCheck check;
    check.refusal = tr("The address \"%1\" cannot be opened.  Only web addresses (http or https) and "
                       "e-mail addresses can be opened.").arg(address);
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
        msgBox(owner, check.refusal, MsgButtons::Ok, MsgIcon::Exclamation, tr("URL Failed"));
        return;
    }
    if (!openWithDesktop(check.url))
        msgBox(owner, tr("Web Page not Opened"), MsgButtons::Ok, MsgIcon::Exclamation, tr("URL Failed"));
}

bool openWithDesktop(const QUrl& url)
{
    const UrlOpener& opener = installedOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener opener) { installedOpener() = std::move(opener); }

RecordingUrlOpener::RecordingUrlOpener(Outcome outcome) : outcome(outcome), m_previous(installedOpener())
{
    setUrlOpener([this](const QUrl& url) {
        opened.push_back(url);
        return this->outcome == Outcome::Opens;
    });
}

RecordingUrlOpener::~RecordingUrlOpener() { setUrlOpener(m_previous); }

} // namespace platform
