#pragma once
#include <QApplication>
#include <QSize>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Shows `window` at the size the pictures are checked at and waits until it is the active window,
// as a window the user opened is.
inline void showActive(QWidget& window, QSize size = {1024, 720})
{
    window.resize(size);
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
}

} // namespace testsupport
