#pragma once
#include <QString>

class QWidget;

// The edition's help: one HTML page per topic number, shipped inside the program and opened in the
// user's browser. A topic without a page, or a browser that cannot be started, is reported in a
// message box over `owner`.
namespace shell {

// Opens `helpFileName`'s help ("Orvelle4.chm" or "Lumisca4.chm"; only its base name counts) at
// `topic`. True when the page was handed to the browser.
bool HtmlHelp(QWidget* owner, const QString& helpFileName, int topic);

// The page of `topic`, written out for the browser; empty when there is none.
QString helpPagePath(const QString& helpFileName, int topic);

} // namespace shell
