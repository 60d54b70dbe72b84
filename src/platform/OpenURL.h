#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

class QWidget;

// Web and mail addresses typed by the user (stores, professionals, guests) and the maker's pages
// are opened through here. Only http, https and mailto addresses are handed to the desktop, so a
// stored "javascript:" or "file:" address can never start anything else.
namespace platform {

// What an address becomes: the URL to open, or a sentence saying why it is refused.
struct AddressCheck {
    QUrl url;
    QString refusal;
    bool accepted() const { return refusal.isEmpty(); }
};

// Pure: a web address without a scheme gets "http://"; a mail address ("a@b.c" or "mailto:a@b.c")
// must be one plain address and becomes a mailto URL without a query part.
AddressCheck checkAddress(const QString& address);

// Opens `address` in the user's browser or mail program. A refused address, or a desktop that
// cannot open it, is reported in a message box over `owner`. An empty address does nothing.
void OpenURL(QWidget* owner, const QString& address);

// The last step, handing a URL to the desktop (QDesktopServices by default). The help pages are
// opened through it too. True when the desktop took the URL.
using UrlOpener = std::function<bool(const QUrl&)>;
bool openWithDesktop(const QUrl& url);
// Installs `opener`; an empty function puts QDesktopServices back.
void setUrlOpener(UrlOpener opener);

// For tests: records every URL instead of opening it, and answers as told. Installs itself on
// construction and puts the previous opener back on destruction.
class RecordingUrlOpener {
public:
    enum class Outcome { Opens, Fails };
    explicit RecordingUrlOpener(Outcome outcome = Outcome::Opens);
    ~RecordingUrlOpener();
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    Outcome outcome;
    std::vector<QUrl> opened;

private:
    UrlOpener m_previous;
};

} // namespace platform
