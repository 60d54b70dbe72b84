#include "shell/SingleInstance.h"

#include "platform/Edition.h"
#include "shell/StartupLog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <unistd.h>

namespace shell {
namespace {
constexpr int ConnectWaitMs = 3000;
constexpr int AnswerWaitMs = 3000;
constexpr int SilentClientMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent), m_lockPath(QDir(folder).filePath(key + QStringLiteral(".lock"))),
      m_socketPath(QDir(folder).filePath(key + QStringLiteral(".socket")))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString SingleInstance::defaultKey()
{
    // Per install and display as well: a copy in another folder has its own database, and a start
    // on another display would otherwise end silently while a window comes forward out of sight.
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY") + QLatin1Char('|') + qEnvironmentVariable("DISPLAY");
    const QString folder = QFileInfo(edition::programFolder()).canonicalFilePath();
    const QByteArray place = QCryptographicHash::hash((folder + QLatin1Char('|') + display).toUtf8(),
                                                      QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("%1-%2-%3").arg(edition::helpFileBase()).arg(::getuid()).arg(QString::fromLatin1(place));
}

QByteArray SingleInstance::raiseRequest() { return QByteArrayLiteral("raise\n"); }

SingleInstance::Claim SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Only a dead holder makes the lock stale, however long the program has been running.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Claim::First;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // The folder cannot hold a lock: run unguarded rather than not at all.
        qCWarning(lcStartup) << "cannot take the single-instance lock" << m_lockPath;
        return Claim::First;
    }
    return askRunningToRaise() ? Claim::HandedOver : Claim::NotReached;
}

void SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket found here is a crashed program's.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        qCWarning(lcStartup) << "cannot listen on" << m_socketPath << m_server->errorString();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto* received = new QByteArray;
        connect(socket, &QObject::destroyed, this, [received] { delete received; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] { readRequest(socket, received); });
        QTimer::singleShot(SilentClientMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            readRequest(socket, received);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket, QByteArray* received)
{
    const QByteArray expected = raiseRequest();
    received->append(socket->read(expected.size() + 1 - received->size()));
    if (!expected.startsWith(*received)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (*received != expected)
        return;
    qCInfo(lcStartup) << "a second start asks for the main window";
    emit raiseRequested();
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
}

bool SingleInstance::askRunningToRaise()
{
    QLocalSocket socket;
    // The running program may have taken the lock a moment ago and not be listening yet.
    const QDeadlineTimer deadline(ConnectWaitMs);
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(500))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    socket.write(raiseRequest());
    if (!socket.waitForBytesWritten(AnswerWaitMs))
        return false;
    // A program still busy starting reads the request later; that it was delivered is enough.
    if (socket.waitForReadyRead(AnswerWaitMs))
        qCInfo(lcStartup) << "the running program answered" << socket.readAll().trimmed();
    socket.disconnectFromServer();
    return true;
}

} // namespace shell

#include "moc_SingleInstance.cpp"
