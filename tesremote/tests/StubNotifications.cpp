/*
 * Claims the notification service's name on the given connection and records the body of each
 * notification, so that tests can compare the messages shown.
 */
#include "StubNotifications.h"

#include <QDBusConnection>

StubNotifications::StubNotifications(const QString& connectionName) {
    QDBusConnection bus(connectionName);
    m_registered = bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                      QDBusConnection::ExportAllSlots) &&
                   bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint StubNotifications::Notify(const QString&, uint, const QString&, const QString&,
                               const QString& body, const QStringList&, const QVariantMap&, int) {
    bodies << body;
    // Never 0, since the body has just been added.
    return uint(bodies.size());
}
