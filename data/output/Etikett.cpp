/*
 * Carries a label's address font between its LF columns and a LogFont, reading and writing through
 * one shared column list.
 */
#include "output/Etikett.h"

namespace {

// The doubled parentheses keep constness, so one list serves the const getter and the setter.
template <class Row> auto FontColumns(Row& r) {
    return LogFontColumnsOf<decltype((r.LFHEIGHT)), decltype((r.LFFACENAME))>{
        {&r.LFHEIGHT, &r.LFWIDTH, &r.LFESCAPEMENT, &r.LFORIENTATION, &r.LFWEIGHT, &r.LFITALIC,
         &r.LFUNDERLINE, &r.LFSTRIKEOUT, &r.LFCHARSET, &r.LFOUTPRECISISON, &r.LFCLIPPRECISION,
         &r.LFQUALITIY, &r.LFPITCHANDFAMILY},
        &r.LFFACENAME};
}

} // namespace

LogFont CEtikett::GetLogFont() const {
    return LogFontFromColumns(FontColumns(*this));
}

void CEtikett::SetLogFont(const LogFont& font) {
    LogFontToColumns(font, FontColumns(*this));
}
