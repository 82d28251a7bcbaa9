#pragma once
// The printer one user takes for a label definition of all users (table LABELUSERPRINTERS).

#include "core/RecordFields.h"

// clang-format off
#define TES_PRINTER_FIELDS(INT, TEXT, CUSTOM) \
    INT(LABELNR, LabelNr) \
    INT(USERNR, UserNr) \
    TEXT(PRINTER, Printer, 100) \
    TEXT(DEVICE, Device, 20) \
    TEXT(PORT, Port, 10)
// clang-format on

class CPrinter : public CTesCommonStruct {
public:
    TES_PRINTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CPrinter, TES_PRINTER_FIELDS)

    void Clear() { *this = CPrinter(); }
};
