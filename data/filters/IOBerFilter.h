#pragma once
// The stored range filters (BEREICHSFILTER), one row per owner and name.

#include "filters/BerFilter.h"
#include "filters/StoredSettings.h"

class CIOBerFilter : public CIOStoredSettings<CBerFilter> {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOBerFilter() : CIOBerFilter(nullptr) {}
    explicit CIOBerFilter(CExDatabase* pDB)
        : CIOStoredSettings(pDB, {"BEREICHSFILTER", "BEREICHSFILTER", "NAME", "CIOBerFilter", false,
                                  false, false}) {}

    // The rows the login may see, and every row (CStoredSettingsTable).
    int List1(const CLogIn& login, QList<uint32_t>* owners, QStringList* names) {
        return FilteredList(login, owners, names);
    }
    int List2(QList<uint32_t>* owners, QStringList* names) { return FullList(owners, names); }
};
