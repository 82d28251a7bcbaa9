#include "AutomationServer.h"

#include "AutomationBus.h"
#include "AutomationDocument.h"
#include "AutomationSenders.h"
#include "AutomationTable.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>

#include <dbus/dbus.h>

#include <climits>

namespace {

const QString kService = QStringLiteral(TES_AUTOMATION_SERVICE);
const QString kPath = QStringLiteral(TES_AUTOMATION_PATH);
const QString kInterface = QStringLiteral(TES_AUTOMATION_INTERFACE);
const QString kInvoke = QStringLiteral(TES_AUTOMATION_INVOKE);
const QString kFrameInterface = QStringLiteral(TES_AUTOMATION_FRAME_INTERFACE);
const QString kNotify = QStringLiteral(TES_AUTOMATION_NOTIFY);
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kSenderFile = QStringLiteral("QFAbsenderIni");

// The bus hands an "av" over undecoded; its elements arrive wrapped in variants.
QVariantList Unwrap(const QVariant& value) {
    QVariantList list;
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusVariant element;
            argument >> element;
            list << element.variant();
        }
        argument.endArray();
    } else {
        list = value.toList();
    }
    for (QVariant& element : list) {
        if (element.canConvert<QDBusVariant>() &&
            element.metaType() == QMetaType::fromType<QDBusVariant>())
            element = element.value<QDBusVariant>().variant();
    }
    return list;
}

// The read watch of a connection is switched off while the messages it has received and not yet
// freed exceed the connection's receive limit (63 MiB by default), and on again by whichever
// thread frees the message that brings them below it. Calls are answered in the window thread,
// so that is where their messages are freed; the bus layer's socket notifier lives in its own
// thread and cannot be switched on from ours, and the connection would never read again. No
// limit is set here, then: the bus daemon bounds what it queues for a connection, and the
// length of a text is refused below.
void KeepReading(const QDBusConnection& connection) {
    auto* raw = static_cast<DBusConnection*>(connection.internalPointer());
    if (!raw)
        return;
    dbus_connection_set_max_received_size(raw, LONG_MAX);
    dbus_connection_set_max_received_unix_fds(raw, LONG_MAX);
}

// Why a text argument of the call is longer than the document takes; empty when none is.
QString TooLongText(const CAutomationEntry& entry, const QVariantList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).metaType().id() == QMetaType::QString &&
            arguments.at(i).toString().size() > TES_AUTOMATION_MAX_TEXT)
            return QStringLiteral("argument %1 of %2 holds %3 characters; a text holds at most %4")
                .arg(QString::number(i + 1), entry.name,
                     QString::number(arguments.at(i).toString().size()),
                     QString::number(TES_AUTOMATION_MAX_TEXT));
    }
    return QString();
}

QString Arguments(const QByteArray& letters) {
    QString xml;
    for (int i = 0; i < letters.size(); ++i)
        xml += QStringLiteral("<arg name=\"a%1\" type=\"%2\" direction=\"in\"/>")
                   .arg(QString::number(i + 1), QString(QLatin1Char(letters.at(i))));
    return xml;
}

} // namespace

CAutomationServer::CAutomationServer(CAutomationDocument* doc)
    : m_pDoc(doc), m_connection(QStringLiteral("unused")) {}

CAutomationServer::~CAutomationServer() {
    Unregister();
}

bool CAutomationServer::Register(const QDBusConnection& connection) {
    Unregister();
    if (!connection.isConnected())
        return false;
    QDBusConnection bus = connection;
    KeepReading(bus);
    if (!bus.registerVirtualObject(kPath, this, QDBusConnection::SingleNode))
        return false;
    // The name is held by one document only: a second program does not queue for it.
    if (!bus.registerService(kService)) {
        bus.unregisterObject(kPath);
        return false;
    }
    m_connection = bus;
    m_registered = true;
    return true;
}

void CAutomationServer::Unregister() {
    if (!m_registered)
        return;
    m_connection.unregisterService(kService);
    m_connection.unregisterObject(kPath);
    m_registered = false;
}

bool CAutomationServer::handleMessage(const QDBusMessage& message,
                                      const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString interface = message.interface();
    const QString member = message.member();
    const auto refuse = [&](QDBusError::ErrorType type, const QString& text) {
        connection.send(message.createErrorReply(type, text));
        return true;
    };
    if (interface == kProperties)
        return HandleProperties(message, connection);
    // A call without an interface reaches the member of that name on either of ours.
    if (interface == kFrameInterface || (interface.isEmpty() && member == kNotify)) {
        if (member != kNotify)
            return refuse(QDBusError::UnknownMethod,
                          QStringLiteral("No such method '%1' in interface '%2' at object path "
                                         "'%3'; the interface has %4")
                              .arg(member, kFrameInterface, kPath, kNotify));
        if (!message.arguments().isEmpty())
            return refuse(QDBusError::InvalidArgs, QStringLiteral("%1 takes no arguments, not '%2'")
                                                       .arg(kNotify, message.signature()));
        const int result = m_frameNotify ? m_frameNotify() : 0;
        connection.send(message.createReply(QVariant::fromValue<qint32>(result)));
        return true;
    }
    // Another interface: the bus layer's answer, which names it.
    if (!interface.isEmpty() && interface != kInterface)
        return false;

    const CAutomationEntry* entry = nullptr;
    QVariantList arguments = message.arguments();
    const bool wrapped = member == kInvoke;
    if (wrapped) {
        if (message.signature() != QLatin1String("iav"))
            return refuse(
                QDBusError::InvalidArgs,
                QStringLiteral("%1 takes (iav): the number of an entry (1 to %2) and "
                               "its arguments as a list of variants, not '%3'")
                    .arg(kInvoke, QString::number(AutomationTable::kCount), message.signature()));
        const int id = arguments.at(0).toInt();
        arguments = Unwrap(arguments.at(1));
        // The property's set through its number: it takes the text and does nothing.
        if (id == AutomationTable::kPropertyId && arguments.size() == 1) {
            if (arguments.at(0).metaType().id() != QMetaType::QString)
                return refuse(
                    QDBusError::InvalidArgs,
                    QStringLiteral("entry 1 (%1) is written with one text (s)").arg(kSenderFile));
            m_pDoc->AutomationSenders().SetQFAbsenderIni(arguments.at(0).toString());
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QString()))));
            return true;
        }
        entry = AutomationTable::ById(id);
        if (!entry)
            return refuse(QDBusError::UnknownMethod,
                          QStringLiteral("No entry %1 in interface '%2': the entries are "
                                         "numbered 1 to %3")
                              .arg(QString::number(id), kInterface,
                                   QString::number(AutomationTable::kCount)));
    } else {
        entry = AutomationTable::ByName(member);
        // The sender file is a property, not a method, when asked by name.
        if (entry && entry->id == AutomationTable::kPropertyId)
            return refuse(QDBusError::UnknownMethod,
                          QStringLiteral("'%1' is a property of interface '%2', not a method: "
                                         "read it with %3.Get or call %4(1, [])")
                              .arg(member, kInterface, kProperties, kInvoke));
        if (!entry)
            return refuse(QDBusError::UnknownMethod,
                          QStringLiteral("No such method '%1' in interface '%2' at object path "
                                         "'%3' (signature '%4')")
                              .arg(member, kInterface, kPath, message.signature()));
    }

    QString error = TooLongText(*entry, arguments);
    if (!error.isEmpty())
        return refuse(QDBusError::LimitsExceeded, error);
    if (!AutomationTable::Convert(*entry, &arguments, &error))
        return refuse(QDBusError::InvalidArgs, error);
    if (entry->modal) {
        // Answered after the dialog: the caller keeps waiting, the bus goes on.
        message.setDelayedReply(true);
        QPointer<CAutomationServer> self(this);
        const CAutomationEntry* modal = entry;
        QTimer::singleShot(0, this, [self, modal, arguments, wrapped, message, connection] {
            if (self)
                self->Answer(*modal, arguments, wrapped, message, connection);
        });
        return true;
    }
    Answer(*entry, arguments, wrapped, message, connection);
    return true;
}

void CAutomationServer::Answer(const CAutomationEntry& entry, const QVariantList& arguments,
                               bool wrapped, const QDBusMessage& message,
                               QDBusConnection connection) {
    // Before a piece of work, as before a menu command: an administrator may have logged the
    // user off meanwhile; the entry then answers as for nobody logged on.
    if (entry.startsWork && m_pDoc->IsLoggedOn())
        m_pDoc->WasLoggedOff();
    const QVariant result = entry.call(*m_pDoc, arguments);
    // Placeholders replaced in a long text can make an answer larger than the bus carries; a
    // message over its limit would cost the program its connection.
    if (result.metaType().id() == QMetaType::QString &&
        result.toString().size() > TES_AUTOMATION_MAX_TEXT) {
        connection.send(message.createErrorReply(
            QDBusError::LimitsExceeded,
            QStringLiteral("the answer of %1 would hold %2 characters; a text holds at most %3")
                .arg(entry.name, QString::number(result.toString().size()),
                     QString::number(TES_AUTOMATION_MAX_TEXT))));
        return;
    }
    connection.send(
        message.createReply(wrapped ? QVariant::fromValue(QDBusVariant(result)) : result));
}

QVariant CAutomationServer::SenderFile() {
    if (m_pDoc->IsLoggedOn())
        m_pDoc->WasLoggedOff();
    return m_pDoc->AutomationSenders().QFAbsenderIni();
}

bool CAutomationServer::HandleProperties(const QDBusMessage& message,
                                         const QDBusConnection& connection) {
    const QVariantList arguments = message.arguments();
    const QString member = message.member();
    const QString signature = message.signature();
    const auto refuse = [&](QDBusError::ErrorType type, const QString& text) {
        connection.send(message.createErrorReply(type, text));
        return true;
    };
    struct Method {
        QLatin1String name;
        QLatin1String signature;
        QLatin1String takes;
    };
    static const Method methods[] = {
        {QLatin1String("Get"), QLatin1String("ss"), QLatin1String("an interface and a property")},
        {QLatin1String("Set"), QLatin1String("ssv"),
         QLatin1String("an interface, a property and its value")},
        {QLatin1String("GetAll"), QLatin1String("s"), QLatin1String("an interface")},
    };
    const Method* method = nullptr;
    for (const Method& m : methods)
        method = m.name == member ? &m : method;
    if (!method)
        return refuse(QDBusError::UnknownMethod,
                      QStringLiteral("No such method '%1' in interface '%2' at object path '%3'")
                          .arg(member, kProperties, kPath));
    if (signature != method->signature)
        return refuse(QDBusError::InvalidArgs,
                      QStringLiteral("%1.%2 takes (%3): %4, not '%5'")
                          .arg(kProperties, member, method->signature, method->takes, signature));
    const QString interface = arguments.at(0).toString();
    const bool ours = interface == kInterface || interface.isEmpty();
    if (!ours && interface != kFrameInterface)
        return refuse(
            QDBusError::UnknownInterface,
            QStringLiteral("No such interface '%1' at object path '%2'").arg(interface, kPath));
    if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        if (ours)
            all.insert(kSenderFile, SenderFile());
        connection.send(message.createReply(QVariant::fromValue(all)));
        return true;
    }
    const QString property = arguments.at(1).toString();
    if (!ours || property != kSenderFile)
        return refuse(QDBusError::UnknownProperty,
                      QStringLiteral("No such property '%1' in interface '%2'; %3 has %4 (s)")
                          .arg(property, interface, kInterface, kSenderFile));
    if (member == QLatin1String("Get")) {
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(SenderFile()))));
        return true;
    }
    const QVariant value = arguments.at(2).value<QDBusVariant>().variant();
    if (value.metaType().id() != QMetaType::QString)
        return refuse(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 is a text (s): it is written with a text").arg(kSenderFile));
    m_pDoc->AutomationSenders().SetQFAbsenderIni(value.toString());
    connection.send(message.createReply());
    return true;
}

QString CAutomationServer::introspect(const QString&) const {
    QString xml = QStringLiteral("<interface name=\"%1\">").arg(kInterface);
    xml +=
        QStringLiteral("<property name=\"%1\" type=\"s\" access=\"readwrite\"/>").arg(kSenderFile);
    xml += QStringLiteral("<method name=\"%1\"><arg name=\"id\" type=\"i\" direction=\"in\"/>"
                          "<arg name=\"arguments\" type=\"av\" direction=\"in\"/>"
                          "<arg name=\"result\" type=\"v\" direction=\"out\"/></method>")
               .arg(kInvoke);
    for (const CAutomationEntry& entry : AutomationTable::Entries()) {
        if (entry.id == AutomationTable::kPropertyId)
            continue;
        xml += QStringLiteral("<method name=\"%1\">%2<arg type=\"%3\" direction=\"out\"/>"
                              "</method>")
                   .arg(entry.name, Arguments(entry.arguments), QString(QLatin1Char(entry.result)));
    }
    xml += QStringLiteral("</interface>");
    xml += QStringLiteral("<interface name=\"%1\"><method name=\"%2\">"
                          "<arg type=\"i\" direction=\"out\"/></method></interface>")
               .arg(kFrameInterface, kNotify);
    return xml;
}
