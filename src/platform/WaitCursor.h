#pragma once
#include <QApplication>
#include <QCursor>
#include <vector>

namespace platform {

// The hourglass while a piece of work runs; put back however the work ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The normal pointer while the user is asked something in the middle of a piece of work (a
// message, a file dialog, the tip of the day): the hourglasses are lifted and put back after.
class NormalPointer {
public:
    NormalPointer()
    {
        while (const QCursor* shown = QApplication::overrideCursor()) {
            m_lifted.push_back(*shown);
            QApplication::restoreOverrideCursor();
        }
    }
    ~NormalPointer()
    {
        for (auto cursor = m_lifted.rbegin(); cursor != m_lifted.rend(); ++cursor)
            QApplication::setOverrideCursor(*cursor);
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    std::vector<QCursor> m_lifted;
};

} // namespace platform
