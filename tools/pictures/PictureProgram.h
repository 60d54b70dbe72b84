#pragma once
#include "platform/WindowKit.h"

#include <QApplication>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pictures {

// The frame of a program that shows windows on a generated wedding and saves pictures of them to
// look at: the application in US English, the picture paths from the command line, and the grab
// once the window has settled.
class PictureProgram {
public:
    // `usage` names the program and its arguments: first the `pictures` paths, then up to
    // `optional` words of the program's own.
    PictureProgram(int& argc, char** argv, const char* usage, int pictures, int optional = 0)
        : m_textByFontSetting((platform::sizeTextByFontSetting(), true)), m_app(argc, argv), m_usage(usage), m_argumentsOk(argc > pictures && argc <= pictures + optional + 1)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (int i = 1; i < argc; ++i)
            m_arguments << QString::fromLocal8Bit(argv[i]);
    }

    bool argumentsOk() const { return m_argumentsOk; }
    // Shows the usage; main() returns what it returns.
    int refuseArguments() const
    {
        qWarning("usage: %s", m_usage);
        return 2;
    }
    // The command line's words after the program's name; empty past the last.
    QString argument(int index) const { return m_arguments.value(index); }
    QApplication& app() { return m_app; }

    static void show(QWidget& window, QSize size)
    {
        window.resize(size);
        window.show();
        window.activateWindow();
    }

    // Saves `window` as picture `index` after `settleMs`, then runs `next` or, without one, ends
    // the program.
    void saveAfter(QWidget& window, int settleMs, int index = 0, std::function<void()> next = {})
    {
        QTimer::singleShot(settleMs, &m_app, [this, &window, index, next = std::move(next)] {
            window.grab().save(argument(index));
            if (next)
                next();
            else
                m_app.quit();
        });
    }
    int run() { return m_app.exec(); }

private:
    bool m_textByFontSetting; // set before the application is made, as the program does
    QApplication m_app;
    const char* m_usage;
    bool m_argumentsOk = false;
    QStringList m_arguments;
};

} // namespace pictures
