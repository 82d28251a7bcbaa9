// The document's members that outside programs call through the automation interface.

#include "TesDoc.h"

#include "address/AdressCache.h"
#include "format/AdressFormatierer.h"

long CTesDoc::ErfrageTesNrListe(bool marked) {
    if (!m_bLoggedOn)
        return -1;
    QList<uint32_t> numbers;
    if (marked) {
        if (m_pFormatierer)
            m_pFormatierer->GetMarkedAddressNumbers(numbers);
    } else if (m_pCache) {
        // The cache may hold more numbers than the list shows.
        numbers = m_pCache->Ids().mid(0, m_nRowCount);
    }
    m_arrTesNr = numbers;
    return long(m_arrTesNr.size());
}

long CTesDoc::EntnehmeTesNrListe(long index) const {
    if (!m_bLoggedOn || index < 1 || index > m_arrTesNr.size())
        return -1;
    return long(m_arrTesNr[index - 1]);
}

QString CTesDoc::HoleLeer(short) {
    return QString();
}

long CTesDoc::HoleNull(short) {
    return 0;
}

void CTesDoc::SetQFAbsenderIni(const QString&) {}
