#pragma once
#include <QString>

namespace shell {
// Runs the program of the edition named `productName` and returns its exit code.
int runProgram(int& argc, char** argv, const QString& productName);

// Names the running application after the edition. The product name is the application's title,
// so that a message box without a title of its own carries it, and the display name is empty: Qt
// would append any other display name to every window title the window manager shows.
void nameApplication(const QString& productName);
} // namespace shell
