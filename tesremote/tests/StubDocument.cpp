/*
 * Plays the document for the tests: Invoke records each call, lets Failing misbehave if a fault is
 * due, and otherwise returns what Answer finds in the model. The entries depend on each other
 * through two members. Entry 6 copies `marked` into m_list, which entry 13 reads by position, and
 * entries 3 and 7 set m_current, whose e-mail entry 107 returns.
 */
#include "StubDocument.h"

#include <QDBusConnection>
#include <QTimer>

namespace {

QString BusType(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return QStringLiteral("b");
    case QMetaType::Short:
        return QStringLiteral("n");
    case QMetaType::Int:
        return QStringLiteral("i");
    case QMetaType::QString:
        return QStringLiteral("s");
    // A type without a bus letter here is recorded under its Qt name, so it shows up in a failed
    // comparison of `calls`.
    default:
        return QString::fromLatin1(value.metaType().name());
    }
}

} // namespace

StubDocument::StubDocument(const QString& connectionName) : m_connectionName(connectionName) {
    QDBusConnection bus(connectionName);
    // The object is registered before the name, so a client that finds the name owned can already
    // reach the object.
    m_registered = bus.registerObject(QStringLiteral(TES_AUTOMATION_PATH), this,
                                      QDBusConnection::ExportAllSlots) &&
                   bus.registerService(QStringLiteral(TES_AUTOMATION_SERVICE));
}

QDBusVariant StubDocument::Invoke(int id, const QVariantList& arguments,
                                  const QDBusMessage& message) {
    QStringList shown;
    for (const QVariant& argument : arguments)
        shown << BusType(argument) + ':' + argument.toString();
    calls << QStringLiteral("%1(%2)").arg(QString::number(id), shown.join(','));
    if (Failing(id, message))
        return {};
    return QDBusVariant(Answer(id, arguments));
}

bool StubDocument::Failing(int id, const QDBusMessage& message) {
    // Counted whether or not a fault is set, and never reset during the stub's life. With
    // {Fault::Die, 2} the first call is answered normally and the second one fails.
    const int call = ++m_callCount[id];
    if (!faults.contains(id) || call < faults[id].fromCall)
        return false;
    QDBusConnection bus(m_connectionName);
    // Keeps QtDBus from sending Invoke's return value as the answer; the cases below send their
    // own, or none at all.
    message.setDelayedReply(true);
    switch (faults[id].fault) {
    case Fault::Error:
        bus.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("refused")));
        break;
    case Fault::Die:
        // Gone once the call has been taken: the caller waits for an answer that never comes.
        QTimer::singleShot(0,
                           [name = m_connectionName] { QDBusConnection::disconnectFromBus(name); });
        break;
    case Fault::WrongType: {
        // Entry 107 answers with text and so gets a number here; the others answer with numbers or
        // truth values and get text.
        const bool text = id == 107;
        bus.send(message.createReply(QVariant::fromValue(
            QDBusVariant(text ? QVariant(int(7)) : QVariant(QStringLiteral("7"))))));
        break;
    }
    case Fault::WrongSignature:
        bus.send(message.createReply(QVariantList{int(1), int(2)}));
        break;
    }
    return true;
}

QVariant StubDocument::Answer(int id, const QVariantList& arguments) {
    const int argument = arguments.isEmpty() ? 0 : arguments.first().toInt();
    switch (id) {
    case 2:
        return loggedOn && dialogOk;
    case 3:
        if (loggedOn && dialogOk)
            m_current = found;
        return loggedOn && dialogOk;
    case 6:
        if (!loggedOn)
            return int(-1);
        m_list = marked;
        return int(m_list.size());
    case 13:
        // Positions count from 1, as in the client's loop: a list of three accepts 1 to 3.
        if (!loggedOn || argument < 1 || argument > m_list.size())
            return int(-1);
        return int(m_list[argument - 1]);
    case 7:
        if (!loggedOn || !emails.contains(argument))
            return false;
        m_current = argument;
        return true;
    case 107:
        return emails.value(m_current);
    }
    return QVariant();
}
