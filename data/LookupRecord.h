#pragma once
// The field declaration of the lookup records: a text field with its width constant
// (<Name>Width) and its setter, which refuses a text longer than the width.

#include "TesCommonStruct.h"

#define TES_LOOKUP_TEXT(Name, Chars)                                                               \
    QString Name;                                                                                  \
    static constexpr int Name##Width = Chars;                                                      \
    bool Set##Name(const QString& value) {                                                         \
        return SetText(Name, value, Chars);                                                        \
    }
