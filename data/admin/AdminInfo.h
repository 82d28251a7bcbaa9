#pragma once
// The single row of ADMININFO: database-wide switches and the schema version.

#include "TesCommonStruct.h"

class CAdminInfo : public CTesCommonStruct {
public:
    TES_INT_FIELD(VERSION, 0)
    TES_TEXT_FIELD(PWOnOff, 1)
    TES_TEXT_FIELD(SecIntExt, 1)
    TES_TEXT_FIELD(LogOnOff, 1)

    // Whether address actions are logged: LOGONOFF 'j' in either case.
    bool IsLoggingOn() const { return StripBlanked(LogOnOff).toLower() == QLatin1String("j"); }

    void Clear() { *this = CAdminInfo(); }
};
