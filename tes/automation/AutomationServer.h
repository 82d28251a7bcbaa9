#pragma once
// The running document as other programs find it: the name TES_AUTOMATION_SERVICE on the
// user's session bus, held from the start of the document to its end (dropping it at the end
// is what takes the document away from its clients), and one object that answers every entry
// of the automation table by its name and by its number (Invoke), plus the sender file as a
// property. Only the session bus: it reaches the user's own programs and nobody else's.
//
// Calls arrive between the window events of the one user-interface thread, as the program's
// own commands do. An entry that opens a modal dialog is answered when the dialog closes;
// until then the caller waits and further calls are served.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

#include <functional>

class CAutomationDocument;
class QDBusMessage;
struct CAutomationEntry;

class CAutomationServer : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit CAutomationServer(CAutomationDocument* doc);
    ~CAutomationServer() override;
    CAutomationServer(const CAutomationServer&) = delete;
    CAutomationServer& operator=(const CAutomationServer&) = delete;

    // Puts the object on the bus and takes the name; false (and nothing held) when there is
    // no bus or another program holds the name.
    bool Register(const QDBusConnection& connection = QDBusConnection::sessionBus());
    // Gives the name and the object back; nothing when not registered.
    void Unregister();
    bool IsRegistered() const { return m_registered; }
    // The main window's answer to its request on the bus; without a window the request does
    // nothing and answers 0.
    void SetFrameNotify(std::function<int()> notify) { m_frameNotify = std::move(notify); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private:
    // Runs the entry on arguments already converted and sends its answer.
    void Answer(const CAutomationEntry& entry, const QVariantList& arguments, bool wrapped,
                const QDBusMessage& message, QDBusConnection connection);
    bool HandleProperties(const QDBusMessage& message, const QDBusConnection& connection);
    QVariant SenderFile();

    CAutomationDocument* m_pDoc;
    QDBusConnection m_connection;
    bool m_registered = false;
    std::function<int()> m_frameNotify;
};
