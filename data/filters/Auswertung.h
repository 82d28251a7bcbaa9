#pragma once
// One evaluation (table AUSWERTUNG): a sort filter, up to five range or search filters, up to
// five attribute filters and a layout, each named by its owner and its name. An empty slot has
// the owner 0; the owner -2 with the name "***INTERNAL***" stands for the unsaved current one.

#include "core/RecordFields.h"

#include <array>

// clang-format off
#define TES_AUSWERTUNG_FIELDS(INT, TEXT, CUSTOM) \
    INT(FILTERNR, FilterNr) \
    INT(USERNR, UserNr) \
    INT(MAKEGLOBAL, MakeGlobal) \
    INT(FILTERART, FilterArt) \
    INT(SORTUSERNR, SortUserNr) \
    INT(OUTUSERNR, OutUserNr) \
    INT(OUTART, OutArt) \
    INT(USERNR1, UserNr1) \
    INT(USERNR2, UserNr2) \
    INT(USERNR3, UserNr3) \
    INT(USERNR4, UserNr4) \
    INT(USERNR5, UserNr5) \
    INT(NEG1, Neg1) \
    INT(NEG2, Neg2) \
    INT(NEG3, Neg3) \
    INT(NEG4, Neg4) \
    INT(NEG5, Neg5) \
    INT(ATTRUSERNR1, AttrUserNr1) \
    INT(ATTRUSERNR2, AttrUserNr2) \
    INT(ATTRUSERNR3, AttrUserNr3) \
    INT(ATTRUSERNR4, AttrUserNr4) \
    INT(ATTRUSERNR5, AttrUserNr5) \
    INT(ATTRNEG1, AttrNeg1) \
    INT(ATTRNEG2, AttrNeg2) \
    INT(ATTRNEG3, AttrNeg3) \
    INT(ATTRNEG4, AttrNeg4) \
    INT(ATTRNEG5, AttrNeg5) \
    TEXT(NAME, Name, 40) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(SORTNAME, SortName, 40) \
    TEXT(OUTNAME, OutName, 40) \
    TEXT(NAME1, Name1, 40) \
    TEXT(NAME2, Name2, 40) \
    TEXT(NAME3, Name3, 40) \
    TEXT(NAME4, Name4, 40) \
    TEXT(NAME5, Name5, 40) \
    TEXT(ATTRNAME1, AttrName1, 40) \
    TEXT(ATTRNAME2, AttrName2, 40) \
    TEXT(ATTRNAME3, AttrName3, 40) \
    TEXT(ATTRNAME4, AttrName4, 40) \
    TEXT(ATTRNAME5, AttrName5, 40) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CAuswertung : public CTesCommonStruct {
public:
    TES_AUSWERTUNG_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CAuswertung, TES_AUSWERTUNG_FIELDS)

    // One slot's owner, name and negation flag.
    struct SlotFields {
        int32_t CAuswertung::*owner;
        QString CAuswertung::*name;
        int32_t CAuswertung::*negated;
    };
    using Slots = std::array<SlotFields, 5>;
    // The five range or search filter slots, and the five attribute filter slots.
    static constexpr Slots kFilterSlots{
        {{&CAuswertung::USERNR1, &CAuswertung::NAME1, &CAuswertung::NEG1},
         {&CAuswertung::USERNR2, &CAuswertung::NAME2, &CAuswertung::NEG2},
         {&CAuswertung::USERNR3, &CAuswertung::NAME3, &CAuswertung::NEG3},
         {&CAuswertung::USERNR4, &CAuswertung::NAME4, &CAuswertung::NEG4},
         {&CAuswertung::USERNR5, &CAuswertung::NAME5, &CAuswertung::NEG5}}};
    static constexpr Slots kAttrSlots{
        {{&CAuswertung::ATTRUSERNR1, &CAuswertung::ATTRNAME1, &CAuswertung::ATTRNEG1},
         {&CAuswertung::ATTRUSERNR2, &CAuswertung::ATTRNAME2, &CAuswertung::ATTRNEG2},
         {&CAuswertung::ATTRUSERNR3, &CAuswertung::ATTRNAME3, &CAuswertung::ATTRNEG3},
         {&CAuswertung::ATTRUSERNR4, &CAuswertung::ATTRNAME4, &CAuswertung::ATTRNEG4},
         {&CAuswertung::ATTRUSERNR5, &CAuswertung::ATTRNAME5, &CAuswertung::ATTRNEG5}}};

    // The owner and name slot 1 carries while the entries edited in a filter dialog are in force
    // rather than a stored filter.
    static constexpr int32_t kInternalOwner = -2;
    static inline const QString kInternalName = QStringLiteral("***INTERNAL***");

    // Slot 1 of the kind names owner and name, slots 2 to 5 are emptied (owner 0, no name);
    // the negation flags stay as they are.
    void SetOnly(const Slots& kind, int32_t owner, const QString& name) {
        Clear(kind);
        this->*kind[0].owner = owner;
        this->*kind[0].name = name;
    }
    // Every slot of the kind empty; the negation flags stay.
    void Clear(const Slots& kind) {
        for (const SlotFields& slot : kind) {
            this->*slot.owner = 0;
            (this->*slot.name).clear();
        }
    }

    // The owners the evaluation builder reads: of the sort filter and of the five range or
    // search filter slots.
    int32_t GetSortUserNr() const { return SORTUSERNR; }
    int32_t GetUserNr1() const { return USERNR1; }
    int32_t GetUserNr2() const { return USERNR2; }
    int32_t GetUserNr3() const { return USERNR3; }
    int32_t GetUserNr4() const { return USERNR4; }
    int32_t GetUserNr5() const { return USERNR5; }
};
