#include "support/XServer.h"

#include <QByteArray>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString xvfbPath() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

// The display number Xvfb writes to its -displayfd once it takes clients; empty when it ends, or
// says nothing within `seconds`.
QString readDisplay(int fd, int seconds)
{
    QByteArray said;
    pollfd watched{fd, POLLIN, 0};
    for (int waited = 0; waited < seconds * 10 && !said.contains('\n');) {
        const int ready = poll(&watched, 1, 100);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            ++waited;
            continue;
        }
        char chunk[32];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        said.append(chunk, got);
    }
    return said.contains('\n') ? QStringLiteral(":") + QString::fromLatin1(said.trimmed()) : QString();
}

} // namespace

ProgramDisplay& programDisplay()
{
    static ProgramDisplay display;
    return display;
}

bool XServer::installed() { return !xvfbPath().isEmpty(); }

QString XServer::start()
{
    const QByteArray program = xvfbPath().toLocal8Bit();
    if (program.isEmpty())
        return QStringLiteral("Xvfb is not installed");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe for Xvfb's display number");
    const QByteArray fd = QByteArray::number(pipeEnds[1]);
    m_pid = fork();
    if (m_pid == 0) {
        // Ended with the test program, however it ends: no server is left behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeEnds[0]);
        // Requests of at most 1 MB: a picture of a few megabytes goes between programs in pieces
        // (INCR), as it does from many owners whatever the server allows.
        const char* arguments[] = {program.constData(), "-displayfd", fd.constData(), "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp", "-noreset", "-maxbigreqsize", "1", nullptr};
        execv(program.constData(), const_cast<char* const*>(arguments));
        _exit(127);
    }
    close(pipeEnds[1]);
    if (m_pid < 0) {
        close(pipeEnds[0]);
        return QStringLiteral("Xvfb cannot be started");
    }
    m_display = readDisplay(pipeEnds[0], 20);
    close(pipeEnds[0]);
    return m_display.isEmpty() ? QStringLiteral("Xvfb started but named no display within 20 seconds") : QString();
}

XServer::~XServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace testsupport
