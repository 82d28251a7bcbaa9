#pragma once
// One FELDNAMEN row of one language together with the FELDINFO row of the same field number.

#include "TesCommonStruct.h"

class CFeldname : public CTesCommonStruct {
public:
    TES_INT_FIELD(FeldNr, 0)
    TES_INT_FIELD(Language, 0)
    TES_INT_FIELD(Laenge, 0)
    TES_INT_FIELD(Nachkomma, 0)
    TES_INT_FIELD(FeldCheck, 0)
    TES_TEXT_FIELD(FeldBez, 40)
    TES_TEXT_FIELD(FeldKurz, 20)
    TES_TEXT_FIELD(OriginalFeldBez, 40)
    TES_TEXT_FIELD(OriginalFeldKurz, 20)
    TES_TEXT_FIELD(Nutzung, 1)
    TES_TEXT_FIELD(MussKannGesperrt, 1)
    TES_TEXT_FIELD(FeldTyp, 1)
    TES_TEXT_FIELD(DDEName, 20)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    // The getters the copy of captions between stocks reads through: a lone blank reads as
    // empty.
    QString GetFeldBez() const { return StripBlanked(FeldBez); }
    QString GetFeldKurz() const { return StripBlanked(FeldKurz); }
    QString GetCreateDate() const { return StripBlanked(CreateDate); }
    QString GetModifyDate() const { return StripBlanked(ModifyDate); }

    void Clear() { *this = CFeldname(); }
};
