#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One program per user, edition, install folder and display. The first start holds a lock file
// and listens on a local socket beside it; a later start finds the lock held, asks the first to
// bring its main window forward, and ends without showing anything. A lock left by a crashed
// program is stale (its process is gone) and does not block the next start.
namespace shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,      // this process is the one instance; it now answers later starts
        HandedOver, // another instance runs and has been asked to come forward
        NotReached, // another instance holds the lock but does not answer
    };

    // `folder` holds the lock and the socket (private to the user); `key` names them per edition.
    SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();

    // The user's runtime folder, and the key in it of this edition in this folder on this display.
    static QString defaultFolder();
    static QString defaultKey();

    // The one request a later start sends; nothing else is accepted from the socket.
    static QByteArray raiseRequest();

signals:
    void raiseRequested();

private:
    void listen();
    void acceptConnections();
    void readRequest(QLocalSocket* socket, QByteArray* received);
    bool askRunningToRaise();

    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace shell
