#pragma once
#include <QMainWindow>
#include <memory>

namespace shell {
// Creates and loads the main window `frmMDI`; start-up shows it. Errors of its loading are the
// main window's own to report: start-up goes on with whatever window comes back.
std::unique_ptr<QMainWindow> createMainWindow();
} // namespace shell
