/*
 * Keeps a copy of address numbers between two calls: the first fills and counts it, the second
 * reads it from 1 up to that count.
 */
#include "AutomationNumberList.h"

#include "AutomationHost.h"
#include "format/AdressFormatierer.h"

long CAutomationNumberList::ErfrageTesNrListe(bool marked) {
    if (!m_host.IsLoggedOn())
        return -1;
    QList<uint32_t> numbers;
    if (marked) {
        // Without a formatter the list becomes empty and the count 0.
        if (CAdressFormatierer* formatter = m_host.Formatter())
            formatter->GetMarkedAddressNumbers(numbers);
    } else {
        numbers = m_host.ListNumbers();
    }
    m_arrTesNr = numbers;
    return long(m_arrTesNr.size());
}

long CAutomationNumberList::EntnehmeTesNrListe(long index) const {
    if (!m_host.IsLoggedOn() || index < 1 || index > m_arrTesNr.size())
        return -1;
    return long(m_arrTesNr[index - 1]);
}
