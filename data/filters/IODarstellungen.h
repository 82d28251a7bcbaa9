#pragma once
// The stored display layouts (DARSTELLUNG), one row per owner and name (BEZ). A changed layout
// is stored again whole (Save); there is no Modify. Tables of the older column set lack
// FENSTERTEILER and are still read.

#include "filters/Darstellung.h"
#include "filters/StoredSettings.h"

class CIODarstellungen : public CIOStoredSettings<CDarstellung> {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIODarstellungen() : CIODarstellungen(nullptr) {}
    explicit CIODarstellungen(CExDatabase* pDB);

    // 1 read, 0 not. A table without FENSTERTEILER is read by Read2001, which leaves it 0.
    int Read(int32_t owner, const QString& name, CDarstellung* pRecord);
    int Read2001(int32_t owner, const QString& name, CDarstellung* pRecord);
    // Marks the stored row for its writer (SEMAPHORE = ModifyUser, INUSE = ModifyDate) and
    // stores it: 0 stored, -1 not.
    int Save(CDarstellung* pRecord);
    int Modify(const CDarstellung&) = delete;

    int List1(const CLogIn& login, QList<uint32_t>* owners, QStringList* names) {
        return FilteredList(login, owners, names);
    }
    int List2(QList<uint32_t>* owners, QStringList* names) { return FullList(owners, names); }

    // The list and report fonts of the row, and back; a null pointer skips that font. The
    // colours stay as they are. Both answer 1.
    static int RowToFont(const CDarstellung& row, LogFont* pListFont, LogFont* pReportFont);
    static int FontToRow(const LogFont* pListFont, const LogFont* pReportFont, CDarstellung* pRow);
};
