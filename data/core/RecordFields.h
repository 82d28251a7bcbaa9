#pragma once
// Declaration helpers for the records of the data model. A record lists its fields once, in
// column order, in a field macro:
//
//   #define TES_XYZ_FIELDS(INT, TEXT, CUSTOM)  INT(NR, Nr) TEXT(NAME, Name, 40) ...
//
// INT(Field, Setter) is a 32-bit number column, TEXT(Field, Setter, width) a text column of
// `width` characters with the usual setter that refuses a too long text, CUSTOM the same
// without a generated setter (the record writes its own Set<Setter>). From that one list the
// record gets its members and Fields(): every field by column name with its width and setter,
// through which table classes bind columns by name and copies can be checked field by field.
// A record with read accessors names their fields in a second list, expanded with
// TES_DECLARE_GETTER below:
//
//   #define TES_XYZ_GETTERS(GET)  GET(NR, Nr) GET(NAME, Name) ...

#include "TesCommonStruct.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

template <class Record> struct RecordNumberField {
    const char* name;
    int32_t Record::*field;
    bool (Record::*setter)(int32_t);
};

template <class Record> struct RecordTextField {
    const char* name;
    QString Record::*field;
    int width;
    bool (Record::*setter)(const QString&);
};

template <class Record> struct RecordFieldList {
    std::vector<RecordNumberField<Record>> numbers;
    std::vector<RecordTextField<Record>> texts;
};

// A text that a record object keeps for itself and no column stores (the name of the user who
// moves the record, say): an assignment of the record leaves the target's text as it is, and a
// copy starts empty.
class RecordOwnText {
public:
    RecordOwnText() = default;
    RecordOwnText(const RecordOwnText&) {}
    RecordOwnText& operator=(const RecordOwnText&) { return *this; }
    QString text;
};

#define TES_DECLARE_INT(Field, Setter)                                                             \
    int32_t Field = 0;                                                                             \
    bool Set##Setter(int32_t value) {                                                              \
        Field = value;                                                                             \
        return true;                                                                               \
    }

#define TES_DECLARE_TEXT(Field, Setter, W)                                                         \
    QString Field;                                                                                 \
    static constexpr int Field##Width = W;                                                         \
    bool Set##Setter(const QString& value) {                                                       \
        return SetText(Field, value, W);                                                           \
    }

#define TES_DECLARE_CUSTOM(Field, Setter, W)                                                       \
    QString Field;                                                                                 \
    static constexpr int Field##Width = W;

// The read accessor of a field, GETTERS(TES_DECLARE_GETTER) over a record's list of
// (Field, Name): Get<Name>() gives a number as stored and a text with a single blank read as
// empty, and leaves the field as it is.
#define TES_DECLARE_GETTER(Field, Name)                                                            \
    auto Get##Name() const {                                                                       \
        return RecordFieldRead(Field);                                                             \
    }
inline int32_t RecordFieldRead(int32_t value) {
    return value;
}
inline QString RecordFieldRead(const QString& text) {
    return StripBlanked(text);
}

#define TES_LIST_INT(Field, Setter)                                                                \
    list.numbers.push_back({#Field, &Self::Field, &Self::Set##Setter});
#define TES_LIST_TEXT(Field, Setter, Width)                                                        \
    list.texts.push_back({#Field, &Self::Field, Width, &Self::Set##Setter});

// The members every record gets from its field macro: Fields() and CreateObject().
#define TES_RECORD(Class, FIELDS)                                                                  \
    static const RecordFieldList<Class>& Fields() {                                                \
        using Self = Class;                                                                        \
        static const RecordFieldList<Class> fields = [] {                                          \
            RecordFieldList<Class> list;                                                           \
            FIELDS(TES_LIST_INT, TES_LIST_TEXT, TES_LIST_TEXT)                                     \
            return list;                                                                           \
        }();                                                                                       \
        return fields;                                                                             \
    }                                                                                              \
    static std::unique_ptr<Class> CreateObject() {                                                 \
        return std::make_unique<Class>();                                                          \
    }
