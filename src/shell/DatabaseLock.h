#pragma once
#include <QString>

// The guard on the database file itself, for every program of every user that reaches it: each
// running program holds the shared lock on "<database>.lock" beside the database for its whole
// life, and whatever replaces the database file takes the exclusive lock first, without waiting.
// The locks belong to the open file, not the process, so two holders in one process keep each
// other out as two processes do, and a killed program lets go at once.
namespace shell {

enum class LockMode { Shared, Exclusive };

// Takes or converts the lock on the first byte of the open file `fd` without waiting; a refused
// conversion keeps the lock already held. False when another holder is in the way (or `fd` was
// opened read-only and the exclusive lock was asked for).
bool tryLockOpenFile(int fd, LockMode mode);

// True when `path` names the open file `fd` now: it was neither removed nor replaced since.
bool isNamedFile(int fd, const QString& path);

class DatabaseLock {
public:
    // "<database>.lock" beside the file the database path leads to, so that a symbolic link and
    // its target share one lock.
    static QString lockPathFor(const QString& databasePath);

    explicit DatabaseLock(const QString& databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock in `mode`, or converts the one held, without waiting. False when another
    // holder is in the way, or the lock file could not be opened (see openError()). A lock file
    // removed by a holder that ended meanwhile is opened again by its name.
    bool tryLock(LockMode mode);
    bool held() const { return m_held; }
    LockMode mode() const { return m_mode; }
    // Why the lock file could not be opened; empty when it was, or was not tried yet.
    const QString& openError() const { return m_openError; }
    const QString& path() const { return m_path; }

    // Lets go of the lock as a program ending cleanly does: the lock file goes with it when no other
    // holder is left, so no empty file stays beside the database. A holder that opened the file
    // before it went finds it gone from the folder and takes the new one (see tryLock).
    void releaseAndRemove();

private:
    bool openFile();
    void closeFile();

    QString m_path;
    QString m_databasePath;
    int m_fd = -1;
    bool m_held = false;
    LockMode m_mode = LockMode::Shared;
    QString m_openError;
};

} // namespace shell
