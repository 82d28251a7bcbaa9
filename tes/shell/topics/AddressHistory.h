#pragma once
// The addresses the user has opened, in the order opened, and the place in them that "Vorherige
// benutzte Adresse" and "Nächste benutzte Adresse" have stepped to. A logon starts it empty.

#include <QList>

#include <cstdint>

class CAddressHistory {
public:
    void Clear();
    // An address opened: appended unless it is the last one already; after a step back another
    // address is appended anew and becomes the place.
    void Add(long tesNr);
    // The address one step back or forward, the place moved to it; 0 when there is none.
    long StepBack();
    long StepForward();

    const QList<uint32_t>& Numbers() const { return m_history; }
    // -1 until a step has been taken or an address appended after the first.
    int Position() const { return m_nPosition; }

private:
    QList<uint32_t> m_history;
    int m_nPosition = -1;
};
