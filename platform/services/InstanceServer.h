#pragma once
// The running side of the launcher: listens under the program's instance name and calls
// back when another program of the system asks it to come forward.

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

class CInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit CInstanceServer(std::function<void()> raise, QObject* parent = nullptr);
    ~CInstanceServer() override;

    // Listens under the name; a socket left behind by a crashed instance is replaced, a live
    // one is not (false: another instance runs).
    bool Listen(const QString& name);
    // Listens under this program's own instance name.
    bool Listen();

private:
    void OnConnection();

    std::function<void()> m_raise;
    QLocalServer* m_server;
};
