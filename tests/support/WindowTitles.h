#pragma once
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// The title Qt hands the window manager for `window` (shown at least once): its native window's
// title with " — " and the application's display name after it, unless that name is empty or
// already ends the title; an empty title becomes the application's name. This is Qt's own rule
// for the desktop; the offscreen platform of the tests keeps only the bare title.
inline QString titleForWindowManager(const QWidget& window)
{
    const QString title = window.windowHandle() ? window.windowHandle()->title() : QString();
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (!displayName.isEmpty() && !title.endsWith(displayName))
        return title.isEmpty() ? displayName : title + QString::fromUtf8(" \u2014 ") + displayName;
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}
