#pragma once
// One gift campaign (table GVAKTION, key AktionNr), running from von to bis ("%Y%m%d").

#include "core/RecordFields.h"

// clang-format off
#define TES_GVAKTION_FIELDS(INT, TEXT, CUSTOM) \
    INT(AktionNr, AktionNr) \
    TEXT(Bez, Bez, 50) \
    TEXT(von, Von, 8) \
    TEXT(bis, Bis, 8)
// clang-format on

class CGVAktion : public CTesCommonStruct {
public:
    TES_GVAKTION_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CGVAktion, TES_GVAKTION_FIELDS)

    // Whether the campaign runs on the day ("%Y%m%d"); the dates compare as texts.
    bool RunsOn(const QString& day) const { return von <= day && bis >= day; }
};
