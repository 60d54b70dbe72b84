#pragma once
#include <QString>
#include <QWidget>
#include <utility>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The parts every child window is built from: named controls, the header band, and the calls a
// child window makes on the main window's banner and shared tool bar.
namespace platform {

// The object name of one member of a control array: "txtGName(1)".
QString indexed(const char* name, int index);

// A new control of type T on `parent`, named `name`; `args` go before the parent to T's
// constructor (a label's or button's text).
template <typename T, typename... Args>
T* named(QWidget* parent, const QString& name, Args&&... args)
{
    auto* widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

// A one-line box named `name` taking at most `maxLength` characters; 0 leaves Qt's own limit.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0);
// A note box named `name`: Tab moves on to the next control instead of typing a tab.
QPlainTextEdit* noteEdit(QWidget* parent, const QString& name);

// A form of captions beside their boxes: captions aligned right, boxes growing with the width.
QFormLayout* captionedForm(QWidget* parent = nullptr);
// Adds `field` as a row of `form` under `caption`, a label whose buddy is the field.
QLabel* addCaptioned(QFormLayout& form, QWidget* field, const QString& caption);

// The panel `szrBackground` that fills `window` edge to edge and holds its controls.
QWidget* backgroundPanel(QWidget& window);

// The band across the top of a window: its title in bold 13.5 point on the active-title colour.
QLabel* headerBand(QWidget* parent, const QString& text, const QString& name = QStringLiteral("lblHeader"));

// Asks the main window for banner `imageIndex` each time `window` is shown or activated, once
// the activation is over (the main window fills the banner of its active child).
void showBannerWhenActive(QWidget& window, int imageIndex);

// Switches a shared tool-bar button ("btnAdd", "btnDelete" ...) on or off; nothing without a
// main window.
void setSharedTool(const QString& tool, bool enabled);

} // namespace platform
