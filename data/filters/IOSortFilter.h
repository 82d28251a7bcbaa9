#pragma once
// The stored sort filters (SORTIERFILTER), one row per owner and name.

#include "filters/SortFilter.h"
#include "filters/StoredSettings.h"

class CIOSortFilter : public CIOStoredSettings<CSortFilter> {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOSortFilter() : CIOSortFilter(nullptr) {}
    explicit CIOSortFilter(CExDatabase* pDB)
        : CIOStoredSettings(pDB, {"SORTIERFILTER", "SORTIERFILTER", "NAME", "CIOSortFilter", false,
                                  false, false}) {}

    // The rows the login may see, and every row (CStoredSettingsTable).
    int List1(const CLogIn& login, QList<uint32_t>* owners, QStringList* names) {
        return FilteredList(login, owners, names);
    }
    int List2(QList<uint32_t>* owners, QStringList* names) { return FullList(owners, names); }
};
