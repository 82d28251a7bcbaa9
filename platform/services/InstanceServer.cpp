#include "InstanceServer.h"

#include "InstanceName.h"

#include <QLocalServer>
#include <QLocalSocket>

CInstanceServer::CInstanceServer(std::function<void()> raise, QObject* parent)
    : QObject(parent), m_raise(std::move(raise)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CInstanceServer::OnConnection);
}

CInstanceServer::~CInstanceServer() = default;

bool CInstanceServer::Listen() {
    return Listen(InstanceName::OfThisProgram());
}

bool CInstanceServer::Listen(const QString& name) {
    // Listening with access rights replaces an existing socket file, a live one included,
    // so a live instance is asked first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void CInstanceServer::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() != "raise")
                    continue;
                socket->write("ok\n");
                socket->flush();
                if (m_raise)
                    m_raise();
            }
        });
    }
}
