#pragma once
// The stored search filters (SUCHFILTER), one row per owner and name.

#include "filters/StoredSettings.h"
#include "filters/SuchFilter.h"

class CIOSuchFilter : public CIOStoredSettings<CSuchFilter> {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOSuchFilter() : CIOSuchFilter(nullptr) {}
    explicit CIOSuchFilter(CExDatabase* pDB)
        : CIOStoredSettings(
              pDB, {"SUCHFILTER", "SUCHFILTER", "NAME", "CIOSuchFilter", false, false, false}) {}

    // The rows the login may see, and every row (CStoredSettingsTable).
    int List1(const CLogIn& login, QList<uint32_t>* owners, QStringList* names) {
        return FilteredList(login, owners, names);
    }
    int List2(QList<uint32_t>* owners, QStringList* names) { return FullList(owners, names); }
};
