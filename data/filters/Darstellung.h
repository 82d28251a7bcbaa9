/*
 * Keeps the look of a list as one flat record: the fields shown as columns, and two fonts with
 * their colours. FieldCodes unpacks the FELDNR texts into numbers. The font methods go through
 * ListColumns and ReportColumns, which collect pointers to the record's own members, so reading
 * and writing a font share one mapping. Nothing is cached: each call works on the members as they
 * are at that moment, and the methods need no particular order.
 */
#pragma once
// One display layout of the address list and the report view (table DARSTELLUNG).

#include "core/RecordFields.h"
#include "output/LogFont.h"

#include <QList>

// clang-format off
#define TES_DARSTELLUNG_FIELDS(INT, TEXT, CUSTOM) \
    INT(DNR, DNr) \
    INT(USERNR, UserNr) \
    INT(BREITELINKS, BreiteLinks) \
    INT(LFHEIGHT, LfHeight) \
    INT(LFWIDTH, LfWidth) \
    INT(LFESCAPEMENT, LfEscapement) \
    INT(LFORIENTATION, LfOrientation) \
    INT(LFWEIGHT, LfWeight) \
    INT(LFITALIC, LfItalic) \
    INT(LFUNDERLINE, LfUnderline) \
    INT(LFSTRIKEOUT, LfStrikeOut) \
    INT(LFCHARSET, LfCharSet) \
    INT(LFOUTPRECISION, LfOutPrecision) \
    INT(LFCLIPPRECISION, LfClipPrecision) \
    INT(LFQUALITY, LfQuality) \
    INT(LFPITCHANDFAMILY, LfPitchAndFamily) \
    INT(LFCOLOR, LfColor) \
    INT(BFHEIGHT, BfHeight) \
    INT(BFWIDTH, BfWidth) \
    INT(BFESCAPEMENT, BfEscapement) \
    INT(BFORIENTATION, BfOrientation) \
    INT(BFWEIGHT, BfWeight) \
    INT(BFITALIC, BfItalic) \
    INT(BFUNDERLINE, BfUnderline) \
    INT(BFSTRIKEOUT, BfStrikeOut) \
    INT(BFCHARSET, BfCharSet) \
    INT(BFOUTPRECISION, BfOutPrecision) \
    INT(BFCLIPPRECISION, BfClipPrecision) \
    INT(BFQUALITY, BfQuality) \
    INT(BFPITCHANDFAMILY, BfPitchAndFamily) \
    INT(BFCOLOR, BfColor) \
    INT(BREITE1, Breite1) \
    INT(BREITE2, Breite2) \
    INT(BREITE3, Breite3) \
    INT(BREITE4, Breite4) \
    INT(BREITE5, Breite5) \
    INT(BREITE6, Breite6) \
    INT(BREITE7, Breite7) \
    INT(BREITE8, Breite8) \
    INT(BREITE9, Breite9) \
    INT(BREITE10, Breite10) \
    INT(BREITE11, Breite11) \
    INT(BREITE12, Breite12) \
    INT(BREITE13, Breite13) \
    INT(BREITE14, Breite14) \
    INT(BREITE15, Breite15) \
    INT(BREITE16, Breite16) \
    INT(BREITE17, Breite17) \
    INT(BREITE18, Breite18) \
    INT(BREITE19, Breite19) \
    INT(BREITE20, Breite20) \
    INT(BREITE21, Breite21) \
    INT(BREITE22, Breite22) \
    INT(BREITE23, Breite23) \
    INT(BREITE24, Breite24) \
    INT(BREITE25, Breite25) \
    INT(MAKEGLOBAL, MakeGlobal) \
    INT(FENSTERTEILER, Fensterteiler) \
    TEXT(BEZ, Bez, 40) \
    TEXT(BLINKS, BLinks, 8) \
    TEXT(BRECHTS, BRechts, 8) \
    TEXT(LFFACENAME, LfFaceName, 32) \
    TEXT(BFFACENAME, BfFaceName, 32) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(FELDNR1, FeldNr1, 6) \
    TEXT(FELDNR2, FeldNr2, 6) \
    TEXT(FELDNR3, FeldNr3, 6) \
    TEXT(FELDNR4, FeldNr4, 6) \
    TEXT(FELDNR5, FeldNr5, 6) \
    TEXT(FELDNR6, FeldNr6, 6) \
    TEXT(FELDNR7, FeldNr7, 6) \
    TEXT(FELDNR8, FeldNr8, 6) \
    TEXT(FELDNR9, FeldNr9, 6) \
    TEXT(FELDNR10, FeldNr10, 6) \
    TEXT(FELDNR11, FeldNr11, 6) \
    TEXT(FELDNR12, FeldNr12, 6) \
    TEXT(FELDNR13, FeldNr13, 6) \
    TEXT(FELDNR14, FeldNr14, 6) \
    TEXT(FELDNR15, FeldNr15, 6) \
    TEXT(FELDNR16, FeldNr16, 6) \
    TEXT(FELDNR17, FeldNr17, 6) \
    TEXT(FELDNR18, FeldNr18, 6) \
    TEXT(FELDNR19, FeldNr19, 6) \
    TEXT(FELDNR20, FeldNr20, 6) \
    TEXT(FELDNR21, FeldNr21, 6) \
    TEXT(FELDNR22, FeldNr22, 6) \
    TEXT(FELDNR23, FeldNr23, 6) \
    TEXT(FELDNR24, FeldNr24, 6) \
    TEXT(FELDNR25, FeldNr25, 6)
// clang-format on

class CDarstellung : public CTesCommonStruct {
public:
    // FELDNR1 to FELDNR25 are texts of six characters here, unlike the whole numbers of the same
    // name in the range filter, so they have to be unpacked before use.
    TES_DARSTELLUNG_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CDarstellung, TES_DARSTELLUNG_FIELDS)

    // The field codes of the columns the layout shows: FELDNR1 onward up to the first whose
    // two numbers are both 0.
    QList<int> FieldCodes() const {
        // The order of this array is the order of the returned codes. Pointers avoid copying 25
        // strings; a further FELDNR column would have to be entered here as well.
        const QString* fields[] = {&FELDNR1,  &FELDNR2,  &FELDNR3,  &FELDNR4,  &FELDNR5,
                                   &FELDNR6,  &FELDNR7,  &FELDNR8,  &FELDNR9,  &FELDNR10,
                                   &FELDNR11, &FELDNR12, &FELDNR13, &FELDNR14, &FELDNR15,
                                   &FELDNR16, &FELDNR17, &FELDNR18, &FELDNR19, &FELDNR20,
                                   &FELDNR21, &FELDNR22, &FELDNR23, &FELDNR24, &FELDNR25};
        QList<int> codes;
        for (const QString* field : fields) {
            // "%03d%03d": the field code, then a second number the list does not read.
            const QString text = StripBlanked(*field).trimmed();
            // The split goes by position and relies on the leading zeros: "027001" gives 27 and 1,
            // while "27001" would give 270 and 1. toInt reads decimal despite the zeros and
            // returns 0 for text that is no number, so an empty column gives 0 and 0.
            const int code = text.left(3).toInt();
            const int second = text.mid(3).toInt();
            // The first empty column ends the list, so columns filled in behind a gap are not
            // returned. Both numbers must be 0: "000001" does not stop the loop and puts a code 0
            // into the list.
            if (code == 0 && second == 0)
                break;
            codes.append(code);
        }
        return codes;
    }

private:
    // Row is deduced as const from ListFont and as non-const from SetListFont, so one mapping
    // serves both directions. The double parentheses in decltype matter: they yield a reference
    // type that carries the const of the record, where single ones would give the plain declared
    // type. The pointers refer into the record and must not outlive it.
    template <class Row> static auto ListColumns(Row& r) {
        // The pointers are matched by position, in the order of the Windows LOGFONT members. The
        // numbers share one type, so two swapped entries would still compile and put values into
        // the wrong columns.
        return LogFontColumnsOf<decltype((r.LFHEIGHT)), decltype((r.LFFACENAME))>{
            {&r.LFHEIGHT, &r.LFWIDTH, &r.LFESCAPEMENT, &r.LFORIENTATION, &r.LFWEIGHT, &r.LFITALIC,
             &r.LFUNDERLINE, &r.LFSTRIKEOUT, &r.LFCHARSET, &r.LFOUTPRECISION, &r.LFCLIPPRECISION,
             &r.LFQUALITY, &r.LFPITCHANDFAMILY},
            &r.LFFACENAME};
    }
    // Must keep the same order as ListColumns, since both results go to the same conversion
    // functions.
    template <class Row> static auto ReportColumns(Row& r) {
        return LogFontColumnsOf<decltype((r.BFHEIGHT)), decltype((r.BFFACENAME))>{
            {&r.BFHEIGHT, &r.BFWIDTH, &r.BFESCAPEMENT, &r.BFORIENTATION, &r.BFWEIGHT, &r.BFITALIC,
             &r.BFUNDERLINE, &r.BFSTRIKEOUT, &r.BFCHARSET, &r.BFOUTPRECISION, &r.BFCLIPPRECISION,
             &r.BFQUALITY, &r.BFPITCHANDFAMILY},
            &r.BFFACENAME};
    }

public:
    // The list font (LF columns) and the report font (BF columns) as font descriptions; the
    // colours LFCOLOR and BFCOLOR are 0x00BBGGRR values (controls/LogFontQt.h converts both for
    // Qt).
    LogFont ListFont() const { return LogFontFromColumns(ListColumns(*this)); }
    LogFont ReportFont() const { return LogFontFromColumns(ReportColumns(*this)); }
    // Reaches only the columns ListColumns names: LFCOLOR and the report font keep their values,
    // so a new colour has to be set separately.
    void SetListFont(const LogFont& lf) { LogFontToColumns(lf, ListColumns(*this)); }
    void SetReportFont(const LogFont& lf) { LogFontToColumns(lf, ReportColumns(*this)); }
};
