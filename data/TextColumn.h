#pragma once
// Declares a text field of a record with its width constant and its setter:
//   TES_TEXT_COLUMN(VollerName, 40)  ->  QString VollerName; VollerNameWidth; SetVollerName()
// The setter refuses a longer text and leaves the field as it was (CTesCommonStruct::SetText).

#define TES_TEXT_COLUMN(Name, W)                                                                   \
    QString Name;                                                                                  \
    static constexpr int Name##Width = W;                                                          \
    bool Set##Name(const QString& value) {                                                         \
        return SetText(Name, value, W);                                                            \
    }
