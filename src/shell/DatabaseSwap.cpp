#include "shell/DatabaseSwap.h"
#include "shell/DatabaseSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace shell {
namespace {

using steps::native;
using steps::sizeOf;
using steps::systemError;

QString swapText(const char* text) { return QCoreApplication::translate("shell::DatabaseSwap", text); }

int exchangeNames(const char* first, const char* second)
{
    return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

RenameCalls& renameCalls()
{
    static RenameCalls calls = realRenameCalls();
    return calls;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new descriptor of the open file this process already has of `path`, or -1. SQLite gives no
// way to its connection's descriptor; the process's own list of open files does.
int duplicateOwnOpenFile(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return -1;
    const QStringList names = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : names) {
        bool number = false;
        const int fd = name.toInt(&number);
        struct stat open {};
        if (!number || ::fstat(fd, &open) != 0 || !sameFile(open, file))
            continue;
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        // The number may have been closed and given to another file since it was read.
        if (copy >= 0 && ::fstat(copy, &open) == 0 && sameFile(open, file))
            return copy;
        if (copy >= 0)
            ::close(copy);
    }
    return -1;
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        reset(other.m_fd);
        other.m_fd = -1;
    }
    return *this;
}

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

void Descriptor::closeInBackground()
{
    if (m_fd < 0)
        return;
    std::thread([fd = m_fd] { ::close(fd); }).detach();
    m_fd = -1;
}

SoleOpenLease::SoleOpenLease(const QString& path, Open open)
{
    if (open == Open::Ours)
        m_fd = duplicateOwnOpenFile(path);
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0)
        return;
    // An open that waits on the lease signals its holder, by default with SIGIO, which would end
    // the program; SIGURG is ignored unless handled. Whether someone waits is asked instead.
    ::fcntl(m_fd, F_SETSIG, SIGURG);
    if (::fcntl(m_fd, F_SETLEASE, F_WRLCK) == 0)
        m_state = State::Alone;
    else if (errno == EAGAIN || errno == EBUSY)
        m_state = State::OpenElsewhere;
}

SoleOpenLease::~SoleOpenLease()
{
    if (m_fd >= 0)
        ::close(release());
}

bool SoleOpenLease::waitedOn() const
{
    // A lease being broken reports what it is to become, no longer the write lease.
    return m_state == State::Alone && ::fcntl(m_fd, F_GETLEASE) != F_WRLCK;
}

int SoleOpenLease::release()
{
    if (m_state == State::Alone)
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
    m_state = State::Unknown;
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

RenameCalls realRenameCalls() { return {&exchangeNames, &::rename}; }

void setRenameCalls(const RenameCalls& calls)
{
    renameCalls() = calls.exchange && calls.rename ? calls : realRenameCalls();
}

DatabaseSwap::DatabaseSwap(const QString& database, std::unique_ptr<CDBConnection> holder)
    : m_database(database), m_holder(std::move(holder)), m_lease(database, SoleOpenLease::Open::Ours)
{
}

DatabaseSwap::~DatabaseSwap()
{
    // SQLite's lock goes before the lease: an open let through finds the connection gone.
    m_holder.reset();
}

DatabaseSwap::Outcome DatabaseSwap::proof() const
{
    switch (m_lease.state()) {
    case SoleOpenLease::State::Alone:
        return Outcome::Swapped;
    case SoleOpenLease::State::OpenElsewhere:
        return Outcome::OpenElsewhere;
    case SoleOpenLease::State::Unknown:
        break;
    }
    return Outcome::CannotTell;
}

DbResult DatabaseSwap::foldLogIn()
{
    const QString wal = m_database + QStringLiteral("-wal");
    // An empty WAL has nothing to give, and the lock keeps it empty.
    if (!m_holder || sizeOf(wal) <= 0)
        return {};
    DbResult result = m_holder->exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (result)
        result = m_holder->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (result && sizeOf(wal) > 0)
        result = DbResult::failure(swapText("The log of %1 could not be folded into it").arg(native(m_database)));
    return result;
}

DatabaseSwap::Outcome DatabaseSwap::swapWith(const QString& replacement)
{
    m_holder.reset();
    // The old file's working files hold nothing now, and nobody can open the file to use them;
    // beside the replacement they would be taken for its own.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QByteArray name = QFile::encodeName(m_database + QLatin1String(suffix));
        if (::unlink(name.constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            m_description = swapText("Cannot delete %1: %2").arg(native(QFile::decodeName(name)), systemError(error));
            return Outcome::Failed;
        }
    }
    const QByteArray from = QFile::encodeName(replacement);
    const QByteArray to = QFile::encodeName(m_database);
    // A plain rename could not be taken back if an open waited meanwhile: without the exchange
    // the database stays as it is.
    if (renameCalls().exchange(from.constData(), to.constData()) != 0) {
        const int error = errno;
        m_description = swapText("The names of %1 and %2 cannot be exchanged: %3")
                            .arg(native(replacement), native(m_database), systemError(error));
        return Outcome::CannotExchange;
    }
    m_replacementInPlace = true;
    if (m_lease.waitedOn())
        return givenBack(replacement);
    // A failed removal leaves the old file for the next start or restore to clear.
    ::unlink(from.constData());
    m_replacedFile.reset(m_lease.release());
    return Outcome::Swapped;
}

// A program that began to open the old file while the names changed is given the old file back
// in its place; where that fails the old file stays where it is, never removed under it.
DatabaseSwap::Outcome DatabaseSwap::givenBack(const QString& replacement)
{
    const QByteArray old = QFile::encodeName(replacement);
    const QByteArray database = QFile::encodeName(m_database);
    if (renameCalls().exchange(old.constData(), database.constData()) == 0) {
        // The replacement went back to its own name, for its maker to remove.
        m_replacementInPlace = false;
        return Outcome::OpenElsewhere;
    }
    if (renameCalls().rename(old.constData(), database.constData()) == 0) {
        // Renamed over, the replacement is gone.
        m_replacementInPlace = false;
        return Outcome::OpenElsewhere;
    }
    const int error = errno;
    m_description = swapText("Another program began to use the database while it was being replaced; its file is kept "
                             "as %1: %2")
                        .arg(native(replacement), systemError(error));
    return Outcome::Failed;
}

} // namespace shell
