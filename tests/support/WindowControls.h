#pragma once
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// The window's control of that objectName; a missing one fails the test.
template <typename T>
T* control(const QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The entries of a combo box's list, in list order.
inline QStringList comboEntries(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// Answers as a real message box does: a window of its own takes the focus while an event loop of
// its own runs, so that a grid or editor sees the focus changes and re-entered events the user's
// box causes. The answers are the scripted ones.
class NestedLoopDialogs : public platform::ScriptedDialogs {
public:
    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        QDialog box(parent ? parent->window() : nullptr);
        box.setObjectName(QStringLiteral("nestedBox"));
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        ok->setDefault(true);
        QTimer::singleShot(30, &box, &QDialog::accept);
        box.exec();
        // As the window manager does, the owner gets the activation back.
        if (parent)
            QApplication::setActiveWindow(parent->window());
        return ScriptedDialogs::message(parent, request);
    }
};

} // namespace testsupport
