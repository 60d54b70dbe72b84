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
    // The lock file stays: removing it would let two programs lock two different files.
    if (m_fd >= 0)
        ::close(m_fd);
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
    if (!openFile())
        return false;
    if (!tryLockOpenFile(m_fd, mode))
        return false;
    m_held = true;
    m_mode = mode;
    return true;
}

} // namespace shell
