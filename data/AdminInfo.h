#pragma once
// The single row of ADMININFO: database-wide switches and the schema version.

#include "TesCommonStruct.h"
#include "TextColumn.h"

class CAdminInfo : public CTesCommonStruct {
public:
    TES_INT_FIELD(VERSION, 0)
    TES_TEXT_COLUMN(PWOnOff, 1)
    TES_TEXT_COLUMN(SecIntExt, 1)
    TES_TEXT_COLUMN(LogOnOff, 1)

    // Whether address actions are logged: LOGONOFF 'j' in either case.
    bool IsLoggingOn() const { return StripBlanked(LogOnOff).toLower() == QLatin1String("j"); }

    void Clear() { *this = CAdminInfo(); }
};
