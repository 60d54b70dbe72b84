#pragma once
#include <QString>
#include <QUrl>

class QWidget;

// The edition's help: one HTML page per topic number, built into the program and shown in the
// program's own help window (no browser needed). A topic without a page is reported in a message
// box over `owner`.
namespace shell {

class frmHelp;

// Opens `helpFileName`'s help ("Orvelle4.chm" or "Lumisca4.chm") at `topic` in the help window.
// True when the page is shown.
bool HtmlHelp(QWidget* owner, const QString& helpFileName, int topic);

// The page of `topic` (0: the contents) inside the program; an empty URL when there is none.
QUrl helpPageUrl(int topic);

// The help window, or nullptr while none is open.
frmHelp* helpWindow();
// Closes the help window, when one is open (the program is ending).
void closeHelpWindow();

} // namespace shell
