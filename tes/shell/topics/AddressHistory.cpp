/*
 * Keeps the numbers of opened addresses in a list that only grows until Clear, with a place that
 * StepBack and StepForward move along it. Add never cuts off the entries after the place.
 */
#include "AddressHistory.h"

void CAddressHistory::Clear() {
    m_history.clear();
    m_nPosition = -1;
}

void CAddressHistory::Add(long tesNr) {
    if (tesNr <= 0)
        return;
    const uint32_t number = uint32_t(tesNr);
    if (m_history.isEmpty()) {
        m_history.append(number);
        return;
    }
    const int last = int(m_history.size()) - 1;
    // After going back, another address starts from the end again.
    const bool wentBack =
        m_nPosition >= 0 && m_nPosition < last && m_history.at(m_nPosition) != number;
    // wentBack matters only when the number equals the last one: with 5, 8, 9 and the place on 8,
    // opening 9 gives 5, 8, 9, 9 and place 3.
    if (m_history.last() != number || wentBack) {
        m_history.append(number);
        m_nPosition = last + 1;
    }
}

long CAddressHistory::StepBack() {
    const int count = int(m_history.size());
    if (m_nPosition < 1 || m_nPosition > count - 1)
        return 0;
    --m_nPosition;
    return long(m_history.at(m_nPosition));
}

long CAddressHistory::StepForward() {
    const int count = int(m_history.size());
    // From -1 a single address is reached at index 0; for an empty list the limit is -2, so the
    // answer is 0.
    if (m_nPosition < -1 || m_nPosition > count - 2)
        return 0;
    ++m_nPosition;
    return long(m_history.at(m_nPosition));
}
