#include "Etikett.h"

namespace {

uint8_t Byte(int32_t value) {
    return uint8_t(uint32_t(value) & 0xFF);
}

} // namespace

LogFont CEtikett::GetLogFont() const {
    LogFont font;
    font.lfHeight = LFHEIGHT;
    font.lfWidth = LFWIDTH;
    font.lfEscapement = LFESCAPEMENT;
    font.lfOrientation = LFORIENTATION;
    font.lfWeight = LFWEIGHT;
    font.lfItalic = Byte(LFITALIC);
    font.lfUnderline = Byte(LFUNDERLINE);
    font.lfStrikeOut = Byte(LFSTRIKEOUT);
    font.lfCharSet = Byte(LFCHARSET);
    font.lfOutPrecision = Byte(LFOUTPRECISISON);
    font.lfClipPrecision = Byte(LFCLIPPRECISION);
    font.lfQuality = Byte(LFQUALITIY);
    font.lfPitchAndFamily = Byte(LFPITCHANDFAMILY);
    font.lfFaceName = StripBlanked(LFFACENAME).left(LogFont::FaceNameSize - 1);
    return font;
}

void CEtikett::SetLogFont(const LogFont& font) {
    LFHEIGHT = font.lfHeight;
    LFWIDTH = font.lfWidth;
    LFESCAPEMENT = font.lfEscapement;
    LFORIENTATION = font.lfOrientation;
    LFWEIGHT = font.lfWeight;
    LFITALIC = font.lfItalic;
    LFUNDERLINE = font.lfUnderline;
    LFSTRIKEOUT = font.lfStrikeOut;
    LFCHARSET = font.lfCharSet;
    LFOUTPRECISISON = font.lfOutPrecision;
    LFCLIPPRECISION = font.lfClipPrecision;
    LFQUALITIY = font.lfQuality;
    LFPITCHANDFAMILY = font.lfPitchAndFamily;
    LFFACENAME = font.lfFaceName.left(LogFont::FaceNameSize - 1);
}
