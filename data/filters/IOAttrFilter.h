#pragma once
// The stored attribute filters (ATTRIBUTSFILTER), one row per owner and name.

#include "filters/AttrFilter.h"
#include "filters/StoredSettings.h"

class CIOAttrFilter : public CIOStoredSettings<CAttrFilter> {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOAttrFilter() : CIOAttrFilter(nullptr) {}
    explicit CIOAttrFilter(CExDatabase* pDB)
        : CIOStoredSettings(pDB, {"ATTRIBUTSFILTER", "ATTRIBUTSFILTER", "NAME", "CIOAttrFilter",
                                  true, true, false}) {}

    // Every row, ordered by owner, and the rows the login may see (CStoredSettingsTable).
    int List1(QList<uint32_t>* owners, QStringList* names) { return FullList(owners, names); }
    int List2(const CLogIn& login, QList<uint32_t>* owners, QStringList* names) {
        return FilteredList(login, owners, names);
    }
};
