#include "shell/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

bool tryLockOpenFile(int fd, LockMode mode)
{
    // Open-file-description locks: per open file like flock(), and converted in one step, so a
    // holder going from exclusive to shared never lets another in between.
    struct flock request {};
    request.l_type = mode == LockMode::Exclusive ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &request) == 0;
}

bool isNamedFile(int fd, const QString& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

QString DatabaseLock::lockPathFor(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return target + QStringLiteral(".lock");
}

DatabaseLock::DatabaseLock(const QString& databasePath)
    : m_path(lockPathFor(databasePath)), m_databasePath(databasePath)
{
}

DatabaseLock::~DatabaseLock()
{
    // The lock file stays: only a holder that knows itself the last may remove it.
    closeFile();
}

void DatabaseLock::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_held = false;
}

void DatabaseLock::releaseAndRemove()
{
    // The exclusive lock says no one else holds the file; removed while it is held, a program
    // that opened it just before finds it gone and opens the new one.
    if (m_fd >= 0 && isNamedFile(m_fd, m_path) && tryLockOpenFile(m_fd, LockMode::Exclusive))
        ::unlink(QFile::encodeName(m_path).constData());
    closeFile();
}

bool DatabaseLock::openFile()
{
    if (m_fd >= 0)
        return true;
    const QByteArray name = QFile::encodeName(m_path);
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        // Everyone who may write the database may take its lock.
        struct stat database {};
        if (::stat(QFile::encodeName(m_databasePath).constData(), &database) == 0)
            ::fchmod(m_fd, database.st_mode & 0666);
        return true;
    }
    if (errno == EEXIST)
        m_fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    // A user who may only read the database still takes the shared lock.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_openError = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_path),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool DatabaseLock::tryLock(LockMode mode)
{
    // A holder ending may remove the file between its opening here and the lock: a lock on a
    // removed file keeps no one out, so the file the folder names now is taken instead.
    constexpr int Attempts = 8;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!openFile())
            return false;
        const bool locked = tryLockOpenFile(m_fd, mode);
        // A lock held already kept everyone from removing the file.
        if (m_held || isNamedFile(m_fd, m_path)) {
            if (locked) {
                m_held = true;
                m_mode = mode;
            }
            return locked;
        }
        closeFile();
    }
    return false;
}

} // namespace shell
