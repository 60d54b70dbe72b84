#pragma once
// How often files are opened while a test runs, as the kernel tells it (inotify): a read counts
// whoever makes it, the program's own code or a library it calls (Qt's resource loader among them).
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

class FileOpens {
public:
    // Watches each of `paths`, existing files; opens are counted from here on.
    explicit FileOpens(const QStringList& paths) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& path : paths) {
            const int watch = m_fd < 0 ? -1 : inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
            m_ok = m_ok && watch >= 0;
            m_paths.insert(watch, path);
        }
    }
    ~FileOpens()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // Whether every file is watched (a system out of watches counts nothing).
    bool watching() const { return m_fd >= 0 && m_ok; }

    // How often `path` was opened since the watch began. The kernel merges an event into the
    // unread one before it when the two are alike, so two opens with no close between them would
    // count once: a file's closes are counted too, and the larger count taken.
    int opens(const QString& path)
    {
        drain();
        return std::max(m_opens.value(path), m_closes.value(path));
    }

private:
    void drain()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; m_fd >= 0 && (got = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString path = m_paths.value(event->wd);
                if (event->mask & IN_OPEN)
                    ++m_opens[path];
                if (event->mask & IN_CLOSE)
                    ++m_closes[path];
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
    }

    int m_fd = -1;
    bool m_ok = true;
    QHash<int, QString> m_paths;
    QHash<QString, int> m_opens;
    QHash<QString, int> m_closes;
};

} // namespace testsupport
