#pragma once
// A stand-in for the main program's document on the session bus: the six entries that the
// client library calls, answering from a small model that the test sets, with the answer
// types of the real document. Every call is recorded with its arguments' bus types.

#include "AutomationBus.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class StubDocument : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", TES_AUTOMATION_INTERFACE)

public:
    enum class Fault {
        Error,          // an error answer
        Die,            // the program leaves the bus without answering
        WrongType,      // a value of a type the entry never answers with
        WrongSignature, // two values instead of one variant
    };
    struct FaultAt {
        Fault fault;
        int fromCall = 1; // the n-th call of the entry and every later one
    };

    // Takes `connectionName`'s connection for the document's name and object.
    explicit StubDocument(const QString& connectionName);
    bool IsRegistered() const { return m_registered; }

    bool loggedOn = true;
    QList<int> marked;         // red-marked addresses in grid order
    QMap<int, QString> emails; // readable addresses; "" for one without e-mail
    bool dialogOk = true;      // how the user closes the overview or the search
    int found = 0;             // the address the search takes on OK
    QMap<int, FaultAt> faults; // by entry number
    QStringList calls;         // "7(i:101)" for LeseAdresse(101)

public slots:
    QDBusVariant Invoke(int id, const QVariantList& arguments, const QDBusMessage& message);

private:
    QVariant Answer(int id, const QVariantList& arguments);
    bool Failing(int id, const QDBusMessage& message);

    QString m_connectionName;
    bool m_registered = false;
    QList<int> m_list;
    int m_current = 0;
    QMap<int, int> m_callCount;
};
