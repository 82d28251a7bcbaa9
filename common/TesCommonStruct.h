#pragma once
// Base of every record class, and the two text helpers every reader and writer uses.
//
// Record rules: one public field per column in column order; a text column of width w is a
// QString whose setter refuses a text longer than w characters and leaves the field as it
// was; number columns are 32-bit integers; records copy whole by assignment.

#include "TextWidth.h"

#include <QString>
#include <cstdint>

class CTesCommonStruct {
public:
    CTesCommonStruct() = default;
    virtual ~CTesCommonStruct() = default;
    CTesCommonStruct(const CTesCommonStruct&) = default;
    CTesCommonStruct& operator=(const CTesCommonStruct&) = default;

protected:
    // The worker of every record text setter: stores the value when it fits the width.
    static bool SetText(QString& field, const QString& value, int width) {
        if (CodePointCount(value) > width)
            return false;
        field = value;
        return true;
    }
};

// A text of exactly one blank counts as empty: the caller's text is emptied and returned.
QString& StripBlank(QString& text);
// The same on a copy.
QString StripBlanked(const QString& text);

// A field's text as every writer stores it: it ends at the first NUL (one carried in from the
// clipboard would cut the statement short inside its literal on every server), and one blank
// counts as empty.
QString CleanText(const QString& text);

// The content of an SQL string literal for `text`: cleaned as above, apostrophes doubled,
// backslashes too where the server treats them as escapes (a property of the connection:
// CExDatabase::Quote). The caller's text stays as it was, so a record can be written any
// number of times.
QString SQLQuote(const QString& text, bool escapeBackslash);

// The present local time in the three forms the tables keep it in.
namespace TimeStamp {
// "dd.MM.yyyy HH:mm:ss": locks (INUSE) and the audit columns of most tables.
QString Now();
// "yyyyMMddHHmmss": the audit columns of the address rows.
QString Compact();
// "yyyyMMdd HH:mm:ss": the user log.
QString UserLog();
// A stored time as the quick-infos show it: a compact stamp (14 characters) or one of the user
// log becomes "dd.MM.yyyy HH:mm:ss"; any other text stays as it is.
QString Shown(const QString& stamp);
} // namespace TimeStamp

// Declares a text field of a record with its width and its setter:
//   TES_TEXT_FIELD(VollerName, 40)  ->  QString VollerName; VollerNameWidth; SetVollerName()
#define TES_TEXT_FIELD(Name, W)                                                                    \
    QString Name;                                                                                  \
    static constexpr int Name##Width = W;                                                          \
    bool Set##Name(const QString& value) {                                                         \
        return SetText(Name, value, W);                                                            \
    }

// Declares a number field of a record with its setter.
#define TES_INT_FIELD(Name, Initial)                                                               \
    int32_t Name = Initial;                                                                        \
    bool Set##Name(int32_t value) {                                                                \
        Name = value;                                                                              \
        return true;                                                                               \
    }
