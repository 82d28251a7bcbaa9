#pragma once
// A position (VGPOSITIONEN) with its expanded form for output and the six flags ('j' or 'n')
// that say which name parts a letter salutation keeps for a person with that position.

#include "TesCommonStruct.h"

class CPosition : public CTesCommonStruct {
public:
    TES_INT_FIELD(PositionNr, 0)
    TES_TEXT_FIELD(PositionBez, 50)
    TES_TEXT_FIELD(PosGebBez, 50)
    TES_TEXT_FIELD(MitVorname, 1)
    TES_TEXT_FIELD(MitNachname, 1)
    TES_TEXT_FIELD(MitKurztitel1, 1)
    TES_TEXT_FIELD(MitLangtitel1, 1)
    TES_TEXT_FIELD(MitKurztitel2, 1)
    TES_TEXT_FIELD(MitLangtitel2, 1)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    // Key 0, texts empty, every flag "n".
    void Clear() {
        *this = CPosition();
        MitVorname = MitNachname = MitKurztitel1 = MitLangtitel1 = MitKurztitel2 = MitLangtitel2 =
            QStringLiteral("n");
    }
};
