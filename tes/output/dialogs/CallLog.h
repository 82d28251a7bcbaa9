#pragma once
// The calls of one logon, outgoing and incoming, in the order they were made; kept in memory
// only and discarded at logoff.

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

struct CCallLogEntry {
    enum Direction : uint8_t { Outgoing = 0, Incoming = 1 };

    uint32_t userNr = 0;
    uint32_t tesNr = 0; // 0: no address
    uint8_t direction = Outgoing;
    QString start; // CallLogTime()
    QString end;   // empty while an incoming call lasts
    QString number;
};

using CCallLog = QList<CCallLogEntry>;

// A call's time as the list shows it.
inline QString CallLogTime(const QDateTime& time = QDateTime::currentDateTime()) {
    return time.toString(QStringLiteral("HH:mm:ss dd.MM.yyyy"));
}
