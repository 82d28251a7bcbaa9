#pragma once
// A stand-in for the desktop's notification service that keeps the texts it is given.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class StubNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit StubNotifications(const QString& connectionName);
    bool IsRegistered() const { return m_registered; }

    QStringList bodies;

public slots:
    uint Notify(const QString& application, uint replaces, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout);

private:
    bool m_registered = false;
};
