#include "AddressVariants.h"

#include "address/Adresse.h"
#include "address/IOAdressen.h"

void CAddressVariants::GoToOriginal() {
    CIOAdressen* table = m_host.AddressTable();
    CAdresse* record = m_host.WorkRecord();
    const long current = m_host.CurrentTesNr();
    if (!table || !record || current <= 0)
        return;
    table->Read(current, record);
    const int original = table->FindOrgTesNr(record->ADRESSE);
    if (original > 0)
        m_host.MoveToAddress(original);
}

QList<uint32_t> CAddressVariants::Family(long* candidate) {
    QList<uint32_t> family;
    CIOAdressen* table = m_host.AddressTable();
    CAdresse* record = m_host.WorkRecord();
    const long current = m_host.CurrentTesNr();
    long rowAddress = 0;
    if (!table || !record || current <= 0 || !m_host.CurrentRowAddress(&rowAddress))
        return family;
    table->Read(current, record);
    const int original = table->FindOrgTesNr(record->ADRESSE);
    if (original <= 0)
        return family;
    // From the current row while it lies in the list, unless that row is of another family.
    *candidate = rowAddress;
    if (*candidate != current) {
        CAdresse row;
        table->Read(*candidate, &row);
        if (table->FindOrgTesNr(row.ADRESSE) != original)
            *candidate = current;
    }
    record->TESNR = original;
    table->ListVarianten(m_host.LogIn(), *record, &family, nullptr);
    // The list's first entry stands for the original itself.
    if (!family.isEmpty())
        family[0] = uint32_t(original);
    return family;
}

void CAddressVariants::Next() {
    long candidate = 0;
    const QList<uint32_t> family = Family(&candidate);
    const qsizetype count = family.size();
    for (qsizetype i = 0; i + 1 < count; ++i) {
        if (long(family.at(i)) == candidate) {
            m_host.MoveToAddress(long(family.at(i + 1)));
            return;
        }
    }
    // Outside the family (or on its last variant, which stays): to the first variant.
    if (count > 1 && long(family.last()) != candidate)
        m_host.MoveToAddress(long(family.at(1)));
}

void CAddressVariants::Previous() {
    long candidate = 0;
    const QList<uint32_t> family = Family(&candidate);
    for (qsizetype i = family.size() - 1; i >= 1; --i) {
        if (long(family.at(i)) == candidate) {
            // From the first variant back to the original.
            m_host.MoveToAddress(long(family.at(i - 1)));
            return;
        }
    }
}
