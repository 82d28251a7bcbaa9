#pragma once
// The sender data of one user for the office product (table PELLFORM), with the sender's own
// address record, which the record owns; a copy of a sender gets a copy of that address, so
// that no two records share it.

#include "address/Adresse.h"

#include <memory>

// clang-format off
#define TES_PELLFORM_FIELDS(INT, TEXT, CUSTOM) \
    INT(tesnr, TesNr) \
    INT(usernr, UserNr) \
    INT(durchwahl, Durchwahl) \
    TEXT(uz, UZ, 20) \
    TEXT(pin, PIN, 20) \
    TEXT(room, Room, 20) \
    TEXT(name, Name, 50) \
    TEXT(gruss, Gruss, 40) \
    TEXT(grussa, GrussA, 40) \
    TEXT(pos, Pos, 55) \
    TEXT(posa, PosA, 55) \
    TEXT(abt, Abt, 40) \
    TEXT(abta, AbtA, 40) \
    TEXT(brief, Brief, 20) \
    TEXT(kbrief, KBrief, 20) \
    TEXT(sbrief, SBrief, 20) \
    TEXT(fax, Fax, 20) \
    TEXT(mem, Mem, 20)
// clang-format on

class CPellform : public CTesCommonStruct {
public:
    CPellform() : address(std::make_unique<CAdresse>()) {}
    CPellform(const CPellform& other)
        : CTesCommonStruct(other), address(std::make_unique<CAdresse>(*other.address)) {
        CopyFields(other);
    }
    CPellform& operator=(const CPellform& other) {
        if (this != &other) {
            CopyFields(other);
            *address = *other.address;
        }
        return *this;
    }

    TES_PELLFORM_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CPellform, TES_PELLFORM_FIELDS)

    // The address assigned whole.
    bool SetAdresse(const CAdresse& adresse) {
        *address = adresse;
        return true;
    }

    // The sender's postal data, read by the sender table class from the address tesnr.
    std::unique_ptr<CAdresse> address;

private:
    void CopyFields(const CPellform& other) {
        for (const auto& number : Fields().numbers)
            this->*number.field = other.*number.field;
        for (const auto& text : Fields().texts)
            this->*text.field = other.*text.field;
    }
};
