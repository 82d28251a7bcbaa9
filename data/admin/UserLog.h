#pragma once
// One row of USERLOG: a logon, logoff or address action of a user. Callers fill plain texts;
// the table object quotes them.

#include "TesCommonStruct.h"

class CUserLog : public CTesCommonStruct {
public:
    TES_INT_FIELD(LOGNR, 0)
    TES_INT_FIELD(TESNR, 0)
    TES_TEXT_FIELD(LogAction, 1)
    TES_TEXT_FIELD(Adresse, 18)
    TES_TEXT_FIELD(Anschrift, 250)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
};
