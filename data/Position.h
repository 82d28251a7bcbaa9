#pragma once
// A position (VGPOSITIONEN) with its expanded form for output and the six flags ('j' or 'n')
// that say which name parts a letter salutation keeps for a person with that position.

#include "LookupRecord.h"

class CPosition : public CTesCommonStruct {
public:
    TES_INT_FIELD(PositionNr, 0)
    TES_LOOKUP_TEXT(PositionBez, 50)
    TES_LOOKUP_TEXT(PosGebBez, 50)
    TES_LOOKUP_TEXT(MitVorname, 1)
    TES_LOOKUP_TEXT(MitNachname, 1)
    TES_LOOKUP_TEXT(MitKurztitel1, 1)
    TES_LOOKUP_TEXT(MitLangtitel1, 1)
    TES_LOOKUP_TEXT(MitKurztitel2, 1)
    TES_LOOKUP_TEXT(MitLangtitel2, 1)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    // Key 0, texts empty, every flag "n".
    void Clear() {
        *this = CPosition();
        MitVorname = MitNachname = MitKurztitel1 = MitLangtitel1 = MitKurztitel2 = MitLangtitel2 =
            QStringLiteral("n");
    }
};
