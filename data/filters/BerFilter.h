/*
 * Holds one stored range filter as a flat record and hands out its bounds in a form fit for SQL
 * text. A line of the filter is the triple FELDNRn, VONn and BISn, held together only by the
 * shared number. RangeWhere in FilterConditions.cpp walks the triples, skips those whose field
 * number is 0 or less and joins the others with AND. It takes the raw VON and BIS texts, because
 * it pads, converts or case-folds them before it quotes them, whereas the GetVon and GetBis
 * methods return text that is already quoted.
 */
#pragma once
// One range filter (table BEREICHSFILTER): up to ten fields, each between a lower and an upper
// bound.

#include "core/RecordFields.h"
#include "filters/FilterFieldNumbers.h"

// clang-format off
#define TES_BERFILTER_FIELDS(INT, TEXT, CUSTOM) \
    INT(FILTERNR, FilterNr) \
    INT(USERNR, UserNr) \
    INT(MAKEGLOBAL, MakeGlobal) \
    INT(FELDNR1, FeldNr1) \
    INT(FELDNR2, FeldNr2) \
    INT(FELDNR3, FeldNr3) \
    INT(FELDNR4, FeldNr4) \
    INT(FELDNR5, FeldNr5) \
    INT(FELDNR6, FeldNr6) \
    INT(FELDNR7, FeldNr7) \
    INT(FELDNR8, FeldNr8) \
    INT(FELDNR9, FeldNr9) \
    INT(FELDNR10, FeldNr10) \
    TEXT(NAME, Name, 40) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(VON1, Von1, 40) \
    TEXT(VON2, Von2, 40) \
    TEXT(VON3, Von3, 40) \
    TEXT(VON4, Von4, 40) \
    TEXT(VON5, Von5, 40) \
    TEXT(VON6, Von6, 40) \
    TEXT(VON7, Von7, 40) \
    TEXT(VON8, Von8, 40) \
    TEXT(VON9, Von9, 40) \
    TEXT(VON10, Von10, 40) \
    TEXT(BIS1, Bis1, 40) \
    TEXT(BIS2, Bis2, 40) \
    TEXT(BIS3, Bis3, 40) \
    TEXT(BIS4, Bis4, 40) \
    TEXT(BIS5, Bis5, 40) \
    TEXT(BIS6, Bis6, 40) \
    TEXT(BIS7, Bis7, 40) \
    TEXT(BIS8, Bis8, 40) \
    TEXT(BIS9, Bis9, 40) \
    TEXT(BIS10, Bis10, 40) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CBerFilter : public CTesCommonStruct, public CFilterFieldNumbers<CBerFilter> {
public:
    // The column list is expanded into the members here and passed on to TES_RECORD below, so both
    // work from the same columns. FilterConditions.cpp names the FELDNR, VON and BIS members
    // directly, so renaming a column reaches that code too.
    TES_BERFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CBerFilter, TES_BERFILTER_FIELDS)

    // What the condition builders read of the ten lines besides their field numbers: the bounds
    // as the content of an SQL literal (SQLQuote by the connection's backslash rule). The record
    // keeps its texts, so every call gives the same literal.
    QString GetVon1(bool escapeBackslash) const { return SQLQuote(VON1, escapeBackslash); }
    // The flag has to fit the connection the SQL goes to; FilterConditions.cpp derives its own
    // from the login's EscapeBackslash. Quoting a returned text a second time would change the
    // value compared.
    QString GetVon2(bool escapeBackslash) const { return SQLQuote(VON2, escapeBackslash); }
    QString GetVon3(bool escapeBackslash) const { return SQLQuote(VON3, escapeBackslash); }
    QString GetVon4(bool escapeBackslash) const { return SQLQuote(VON4, escapeBackslash); }
    QString GetVon5(bool escapeBackslash) const { return SQLQuote(VON5, escapeBackslash); }
    QString GetVon6(bool escapeBackslash) const { return SQLQuote(VON6, escapeBackslash); }
    QString GetVon7(bool escapeBackslash) const { return SQLQuote(VON7, escapeBackslash); }
    QString GetVon8(bool escapeBackslash) const { return SQLQuote(VON8, escapeBackslash); }
    QString GetVon9(bool escapeBackslash) const { return SQLQuote(VON9, escapeBackslash); }
    QString GetVon10(bool escapeBackslash) const { return SQLQuote(VON10, escapeBackslash); }
    // The upper bounds get the quoting and no other treatment: the reading of "MAI*" as everything
    // below "MAJ" happens in FieldRange, on the raw BIS text.
    QString GetBis1(bool escapeBackslash) const { return SQLQuote(BIS1, escapeBackslash); }
    QString GetBis2(bool escapeBackslash) const { return SQLQuote(BIS2, escapeBackslash); }
    QString GetBis3(bool escapeBackslash) const { return SQLQuote(BIS3, escapeBackslash); }
    QString GetBis4(bool escapeBackslash) const { return SQLQuote(BIS4, escapeBackslash); }
    QString GetBis5(bool escapeBackslash) const { return SQLQuote(BIS5, escapeBackslash); }
    QString GetBis6(bool escapeBackslash) const { return SQLQuote(BIS6, escapeBackslash); }
    QString GetBis7(bool escapeBackslash) const { return SQLQuote(BIS7, escapeBackslash); }
    QString GetBis8(bool escapeBackslash) const { return SQLQuote(BIS8, escapeBackslash); }
    QString GetBis9(bool escapeBackslash) const { return SQLQuote(BIS9, escapeBackslash); }
    QString GetBis10(bool escapeBackslash) const { return SQLQuote(BIS10, escapeBackslash); }
};
