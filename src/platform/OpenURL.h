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

// Opens `address` in the user's browser or mail program. A refused address, a desktop without a
// browser, or a browser that cannot open it, is reported in a message box over `owner`. An empty
// address does nothing.
void OpenURL(QWidget* owner, const QString& address);

// What became of a URL handed to the desktop.
enum class OpenOutcome { Opened, NoProgram, Failed };

// The last step, handing a URL to the desktop: a web address goes to the browser the desktop names
// (its default handler through xdg-open, else $BROWSER or a browser found on PATH), a mail address
// to the desktop's mail program. A web address counts as opened only when the program run for it
// exits without an error or stays open as the browser; NoProgram when none is installed or the one
// run finds no browser and fails, Failed when it cannot be run.
using UrlOpener = std::function<OpenOutcome(const QUrl&)>;
OpenOutcome openWithDesktop(const QUrl& url);
// Installs `opener`; an empty function puts the desktop back.
void setUrlOpener(UrlOpener opener);

// For tests: records every URL instead of opening it, and answers as told. Installs itself on
// construction and puts the previous opener back on destruction.
class RecordingUrlOpener {
public:
    enum class Outcome { Opens, Fails, NoBrowser };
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
