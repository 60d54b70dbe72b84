#pragma once
#include <QString>
#include <functional>

class QWidget;

// Dialogs of the subsystems open the edition's help at a topic through here; the shell, which owns
// the help pages, installs the opener when the program starts. Without one, nothing opens.
namespace platform {

// Opens the help file `helpFileName` at `topic`, reporting failures over `owner` itself.
using HelpOpener = std::function<void(QWidget* owner, const QString& helpFileName, int topic)>;
void setHelpOpener(HelpOpener opener);

// The main window's help file at `topic`.
void showHelp(QWidget* owner, int topic);

} // namespace platform
