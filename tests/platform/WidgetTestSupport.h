#pragma once
#include "support/TextPrinting.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows `window` and makes it the active window, so that focus changes happen as on a desktop.
inline void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
}

// The editor a view shows now (closed editors are hidden at once and deleted later).
template <typename T>
T* visibleEditor(QWidget* viewport)
{
    for (T* editor : viewport->findChildren<T*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}
