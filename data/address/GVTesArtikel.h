#pragma once
// One gift (table GVTESARTIKEL, key Nr): an article of a campaign, how many, from which sender to
// which address.

#include "core/RecordFields.h"

// clang-format off
#define TES_GVTESARTIKEL_FIELDS(INT, TEXT, CUSTOM) \
    INT(Nr, Nr) \
    INT(artnr, ArtNr) \
    INT(aktionnr, AktionNr) \
    INT(stesnr, STesNr) \
    INT(etesnr, ETesNr) \
    INT(menge, Menge) \
    TEXT(datum, Datum, 8)
// clang-format on

class CGVTesArtikel : public CTesCommonStruct {
public:
    TES_GVTESARTIKEL_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    // The user who transfers the record; kept by the record alone (no column, not copied).
    bool SetModifyUser(const QString& value) { return SetText(m_modifyUser.text, value, 40); }
    QString GetModifyUser() const { return m_modifyUser.text; }

    TES_RECORD(CGVTesArtikel, TES_GVTESARTIKEL_FIELDS)

private:
    RecordOwnText m_modifyUser;
};
