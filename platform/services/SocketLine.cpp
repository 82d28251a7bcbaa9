#include "SocketLine.h"

#include "Dialler.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SocketLineLocal {

struct Peer {
    QByteArray buffer;
    // The rest of an over-long line is dropped up to its end.
    bool skipping = false;
};

bool SameUser(QLocalSocket* socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const int fd = int(socket->socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == getuid();
}

} // namespace SocketLineLocal

QString CSocketLine::SocketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !runtime.startsWith('/'))
        return QString();
    const QByteArray folder = runtime + "/tes";
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // lstat: a link to a folder of someone else is no folder of ours.
    struct stat info {};
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid() || (info.st_mode & 077) != 0)
        return QString();
    return QString::fromLocal8Bit(folder);
}

bool CSocketLine::ParseLine(const QByteArray& line, CLineEvent* event) {
    if (line.size() > kMaxLine)
        return false;
    const QByteArray text = line.trimmed();
    const qsizetype verbEnd = text.indexOf(' ');
    if (verbEnd < 0)
        return false;
    const QByteArray verb = text.left(verbEnd);
    const QByteArray rest = text.mid(verbEnd + 1).trimmed();
    const qsizetype nameEnd = rest.indexOf(' ');
    const QByteArray name = nameEnd < 0 ? rest : rest.left(nameEnd);
    const QByteArray argument = nameEnd < 0 ? QByteArray() : rest.mid(nameEnd + 1).trimmed();
    if (name != Name().toLatin1())
        return false;
    CLineEvent parsed;
    if (verb == "RING") {
        parsed.kind = CLineEvent::CallInfo;
        // The whole rest is the number: monitors write it grouped as often as not.
        parsed.callerNumber = CDialler::DialableNumber(QString::fromUtf8(argument));
    } else if (verb == "CONNECTED" && argument.isEmpty()) {
        parsed.kind = CLineEvent::CallState;
        parsed.state = CLineEvent::Connected;
    } else if (verb == "IDLE" && argument.isEmpty()) {
        parsed.kind = CLineEvent::CallState;
        parsed.state = CLineEvent::Idle;
    } else {
        return false;
    }
    *event = parsed;
    return true;
}

CSocketLine::CSocketLine() : m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CSocketLine::OnConnection);
}

CSocketLine::~CSocketLine() = default;

int CSocketLine::Initialize() {
    m_bInitialized = !SocketFolder().isEmpty();
    return m_bInitialized ? 1 : 0;
}

QString CSocketLine::LineName(int device) const {
    return m_bInitialized && device == 0 ? Name() : QString();
}

bool CSocketLine::Open(int device) {
    if (!m_bInitialized || device != 0)
        return false;
    if (m_server->isListening())
        return true;
    const QString folder = SocketFolder();
    if (folder.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(Name());
    // A socket of a running program of the user stays his; one left by a crash is replaced.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200))
        return false;
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void CSocketLine::Close() {
    if (!m_server->isListening())
        return;
    m_server->close();
    // A peer may be in the middle of delivering an event: it goes once that is done.
    for (QLocalSocket* socket : findChildren<QLocalSocket*>()) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool CSocketLine::IsOpen() const {
    return m_server->isListening();
}

void CSocketLine::OnConnection() {
    using namespace SocketLineLocal;
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        if (!SameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto peer = std::make_shared<Peer>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, peer] {
            QPointer<CSocketLine> self(this);
            peer->buffer += socket->readAll();
            for (;;) {
                const qsizetype end = peer->buffer.indexOf('\n');
                if (end < 0) {
                    if (peer->buffer.size() > kMaxLine) {
                        peer->skipping = true;
                        peer->buffer.clear();
                    }
                    return;
                }
                const QByteArray line = peer->buffer.left(end);
                peer->buffer.remove(0, end + 1);
                if (peer->skipping) {
                    peer->skipping = false;
                    continue;
                }
                CLineEvent event;
                if (!ParseLine(line, &event))
                    continue;
                emit LineEvent(event);
                // The receiver may have closed the line meanwhile.
                if (!self || !IsOpen())
                    return;
            }
        });
    }
}
