#pragma once
// One label definition (table LABELS): the label size, how many labels stand side by side
// and one under another on a page, gaps, margins, where the address sits inside a label, the
// address font and the printer. USERNR -1 marks a definition of all users. Lengths are in
// hundredths of a millimetre; the font is kept as the members of a stored font description.

#include "core/RecordFields.h"
#include "output/LogFont.h"

// clang-format off
#define TES_ETIKETT_FIELDS(INT, TEXT, CUSTOM) \
    INT(LABELNR, LabelNr) \
    INT(USERNR, UserNr) \
    INT(SELF, Self) \
    INT(ZENTRIERT, Zentriert) \
    INT(ENDLOS, Endlos) \
    INT(XBREITE, XBreite) \
    INT(YBREITE, YBreite) \
    INT(XABSTAND, XAbstand) \
    INT(YABSTAND, YAbstand) \
    INT(ANZSPALTEN, AnzSpalten) \
    INT(ZEILENPROSEITE, ZeilenProSeite) \
    INT(XSTARTOFFS, XStartOffs) \
    INT(YSTARTOFFS, YStartOffs) \
    INT(XENDOFFS, XEndOffs) \
    INT(YTES, YTes) \
    INT(XTES, XTes) \
    INT(LFHEIGHT, LfHeight) \
    INT(LFWIDTH, LfWidth) \
    INT(LFESCAPEMENT, LfEscapement) \
    INT(LFORIENTATION, LfOrientation) \
    INT(LFWEIGHT, LfWeight) \
    INT(LFITALIC, LfItalic) \
    INT(LFUNDERLINE, LfUnderline) \
    INT(LFSTRIKEOUT, LfStrikeOut) \
    INT(LFCHARSET, LfCharSet) \
    INT(LFOUTPRECISISON, LfOutPrecision) \
    INT(LFCLIPPRECISION, LfClipPrecision) \
    INT(LFQUALITIY, LfQuality) \
    INT(LFPITCHANDFAMILY, LfPitchAndFamily) \
    INT(LFCOLOR, LfColor) \
    TEXT(BEZ, Bez, 25) \
    TEXT(PRINTER, Printer, 100) \
    TEXT(DEVICE, Device, 20) \
    TEXT(PORT, Port, 10) \
    TEXT(LFFACENAME, LfFaceName, 32) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CEtikett : public CTesCommonStruct {
public:
    TES_ETIKETT_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CEtikett, TES_ETIKETT_FIELDS)

    // Every number 0, every text empty.
    void Clear() { *this = CEtikett(); }

    // The address font as a font description (controls/LogFontQt.h turns it into a QFont); the
    // colour stays in LFCOLOR.
    LogFont GetLogFont() const;
    // Takes every member of `font`; a face name longer than its column is cut.
    void SetLogFont(const LogFont& font);
};
