#pragma once
#include <QString>

class QLabel;
class QWidget;

namespace shell {
// The header band of the shell's page-bar windows: bold text on the active-title colour.
QLabel* makeHeaderBand(const QString& text, QWidget* parent);
} // namespace shell
