#pragma once
// One gift article (table GVARTIKEL, key ArtNr). netto is the net price in hundredths of the
// currency unit, ust the VAT rate in hundredths of a percent.

#include "core/RecordFields.h"

// clang-format off
#define TES_GVARTIKEL_FIELDS(INT, TEXT, CUSTOM) \
    INT(ArtNr, ArtNr) \
    INT(netto, Netto) \
    INT(ust, Ust) \
    INT(bestand, Bestand) \
    TEXT(Bez, Bez, 50)
// clang-format on

class CGVArtikel : public CTesCommonStruct {
public:
    TES_GVARTIKEL_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    // The user who transfers the record; kept by the record alone (no column, not copied).
    bool SetModifyUser(const QString& value) { return SetText(m_modifyUser.text, value, 40); }
    QString GetModifyUser() const { return m_modifyUser.text; }

    TES_RECORD(CGVArtikel, TES_GVARTIKEL_FIELDS)

private:
    RecordOwnText m_modifyUser;
};
