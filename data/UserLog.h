#pragma once
// One row of USERLOG: a logon, logoff or address action of a user. Callers fill plain texts;
// the table object quotes them.

#include "TesCommonStruct.h"
#include "TextColumn.h"

class CUserLog : public CTesCommonStruct {
public:
    TES_INT_FIELD(LOGNR, 0)
    TES_INT_FIELD(TESNR, 0)
    TES_TEXT_COLUMN(LogAction, 1)
    TES_TEXT_COLUMN(Adresse, 18)
    TES_TEXT_COLUMN(Anschrift, 250)
    TES_TEXT_COLUMN(CreateUser, 40)
    TES_TEXT_COLUMN(CreateDate, 20)
};
