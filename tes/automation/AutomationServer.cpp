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
    if (message.interface() == kProperties)
        return HandleProperties(message, connection);
    if (message.interface() == kFrameInterface) {
        if (message.member() != kNotify || !message.arguments().isEmpty())
            return false;
        const int result = m_frameNotify ? m_frameNotify() : 0;
        connection.send(message.createReply(QVariant::fromValue<qint32>(result)));
        return true;
    }
    if (!message.interface().isEmpty() && message.interface() != kInterface)
        return false;

    const CAutomationEntry* entry = nullptr;
    QVariantList arguments = message.arguments();
    const bool wrapped = message.member() == kInvoke;
    if (wrapped) {
        if (arguments.size() != 2 || message.signature() != QLatin1String("iav")) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs, QStringLiteral("Invoke takes an id and a list")));
            return true;
        }
        const int id = arguments.at(0).toInt();
        arguments = Unwrap(arguments.at(1));
        // The property's set through its number: it takes the text and does nothing.
        if (id == AutomationTable::kPropertyId && arguments.size() == 1) {
            m_pDoc->AutomationSenders().SetQFAbsenderIni(arguments.at(0).toString());
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QString()))));
            return true;
        }
        entry = AutomationTable::ById(id);
        if (!entry) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("no entry %1").arg(id)));
            return true;
        }
    } else {
        entry = AutomationTable::ByName(message.member());
        // The sender file is a property, not a method, when asked by name.
        if (!entry || entry->id == AutomationTable::kPropertyId)
            return false;
    }

    QString error;
    if (!AutomationTable::Convert(*entry, &arguments, &error)) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, error));
        return true;
    }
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
    const bool ours = !arguments.isEmpty() && (arguments.at(0).toString() == kInterface ||
                                               arguments.at(0).toString().isEmpty());
    if (member == QLatin1String("Get") && arguments.size() == 2 && ours &&
        arguments.at(1).toString() == kSenderFile) {
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(SenderFile()))));
        return true;
    }
    if (member == QLatin1String("Set") && arguments.size() == 3 && ours &&
        arguments.at(1).toString() == kSenderFile) {
        m_pDoc->AutomationSenders().SetQFAbsenderIni(
            arguments.at(2).value<QDBusVariant>().variant().toString());
        connection.send(message.createReply());
        return true;
    }
    if (member == QLatin1String("GetAll") && arguments.size() == 1 && ours) {
        QVariantMap all;
        all.insert(kSenderFile, SenderFile());
        connection.send(message.createReply(QVariant::fromValue(all)));
        return true;
    }
    connection.send(
        message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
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
