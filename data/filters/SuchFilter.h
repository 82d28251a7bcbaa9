/*
 * Defines the search filter record from a single field list and gives the builders of SQL
 * conditions its texts in quoted form. The list macro takes other macros as parameters and applies
 * one of them to each entry, so the same entries can produce different code. The class expands it
 * once for its data members and passes it to TES_RECORD as well. The getters then read those
 * members and quote them on each call, leaving the record unchanged.
 */
#pragma once
// One search filter (table SUCHFILTER): up to ten criteria, each a field, a value and a
// comparison code.

#include "core/RecordFields.h"
#include "filters/FilterFieldNumbers.h"

// clang-format off
#define TES_SUCHFILTER_FIELDS(INT, TEXT, CUSTOM) \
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
    TEXT(KRIT1, Krit1, 40) \
    TEXT(KRIT2, Krit2, 40) \
    TEXT(KRIT3, Krit3, 40) \
    TEXT(KRIT4, Krit4, 40) \
    TEXT(KRIT5, Krit5, 40) \
    TEXT(KRIT6, Krit6, 40) \
    TEXT(KRIT7, Krit7, 40) \
    TEXT(KRIT8, Krit8, 40) \
    TEXT(KRIT9, Krit9, 40) \
    TEXT(KRIT10, Krit10, 40) \
    TEXT(WIE1, Wie1, 1) \
    TEXT(WIE2, Wie2, 1) \
    TEXT(WIE3, Wie3, 1) \
    TEXT(WIE4, Wie4, 1) \
    TEXT(WIE5, Wie5, 1) \
    TEXT(WIE6, Wie6, 1) \
    TEXT(WIE7, Wie7, 1) \
    TEXT(WIE8, Wie8, 1) \
    TEXT(WIE9, Wie9, 1) \
    TEXT(WIE10, Wie10, 1) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CSuchFilter : public CTesCommonStruct, public CFilterFieldNumbers<CSuchFilter> {
public:
    // The members take the upper-case name of each entry, which is why the getters below read
    // KRIT1 or WIE1. A new column belongs in the list and not here, so that the members and
    // TES_RECORD stay in step.
    TES_SUCHFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CSuchFilter, TES_SUCHFILTER_FIELDS)

    // What the condition builders read of the ten lines besides their field numbers: criteria
    // and comparison codes as the content of an SQL literal (SQLQuote by the connection's
    // backslash rule). The record keeps its texts, so every call gives the same literal.
    QString GetKrit1(bool escapeBackslash) const { return SQLQuote(KRIT1, escapeBackslash); }
    // The flag must match the connection that runs the statement. By default MariaDB reads a
    // backslash in a literal as an escape, so one stored backslash has to be written as two;
    // PostgreSQL's standard strings take it as it stands.
    QString GetKrit2(bool escapeBackslash) const { return SQLQuote(KRIT2, escapeBackslash); }
    QString GetKrit3(bool escapeBackslash) const { return SQLQuote(KRIT3, escapeBackslash); }
    QString GetKrit4(bool escapeBackslash) const { return SQLQuote(KRIT4, escapeBackslash); }
    QString GetKrit5(bool escapeBackslash) const { return SQLQuote(KRIT5, escapeBackslash); }
    QString GetKrit6(bool escapeBackslash) const { return SQLQuote(KRIT6, escapeBackslash); }
    QString GetKrit7(bool escapeBackslash) const { return SQLQuote(KRIT7, escapeBackslash); }
    QString GetKrit8(bool escapeBackslash) const { return SQLQuote(KRIT8, escapeBackslash); }
    QString GetKrit9(bool escapeBackslash) const { return SQLQuote(KRIT9, escapeBackslash); }
    QString GetKrit10(bool escapeBackslash) const { return SQLQuote(KRIT10, escapeBackslash); }
    // The comparison codes are stored texts like the criteria and are quoted in the same way. A
    // result is already quoted, so quoting it again would alter the value.
    QString GetWie1(bool escapeBackslash) const { return SQLQuote(WIE1, escapeBackslash); }
    QString GetWie2(bool escapeBackslash) const { return SQLQuote(WIE2, escapeBackslash); }
    QString GetWie3(bool escapeBackslash) const { return SQLQuote(WIE3, escapeBackslash); }
    QString GetWie4(bool escapeBackslash) const { return SQLQuote(WIE4, escapeBackslash); }
    QString GetWie5(bool escapeBackslash) const { return SQLQuote(WIE5, escapeBackslash); }
    QString GetWie6(bool escapeBackslash) const { return SQLQuote(WIE6, escapeBackslash); }
    QString GetWie7(bool escapeBackslash) const { return SQLQuote(WIE7, escapeBackslash); }
    QString GetWie8(bool escapeBackslash) const { return SQLQuote(WIE8, escapeBackslash); }
    QString GetWie9(bool escapeBackslash) const { return SQLQuote(WIE9, escapeBackslash); }
    QString GetWie10(bool escapeBackslash) const { return SQLQuote(WIE10, escapeBackslash); }
};
