#pragma once
#include <QMainWindow>
#include <memory>

namespace shell {

// Thrown when the program must end before its main window is shown (the setup wizard was
// cancelled or could not write the wedding); start-up ends quietly, everything already reported.
struct ProgramEnds {
    int exitCode = 0;
};

// Creates and loads the main window `frmMDI` with the hooks of the program's other windows
// installed; start-up shows it. Errors of its loading are the main window's own to report:
// start-up goes on with whatever window comes back.
std::unique_ptr<QMainWindow> createMainWindow();

} // namespace shell
