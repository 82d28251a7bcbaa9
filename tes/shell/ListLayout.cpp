/*
 * Copies a display layout between its stored row, with numbered columns, and the arrays used in
 * memory. Two tables of member pointers let Take and CollectInto walk the slots with one index, so
 * both directions use the same column for a slot.
 */
#include "ListLayout.h"

#include "LogFontQt.h"
#include "filters/Darstellung.h"
#include "filters/IODarstellungen.h"

namespace ListLayoutLocal {

using TextField = QString CDarstellung::*;
using NumberField = int32_t CDarstellung::*;

// Index i stands for FELDNR(i+1), so the order here is the order of the list's columns. A missing
// entry would still compile and leave a null member pointer at the end, so kSlots and both tables
// must change together.
constexpr std::array<TextField, CListLayout::kSlots> kSlotFields = {
    &CDarstellung::FELDNR1,  &CDarstellung::FELDNR2,  &CDarstellung::FELDNR3,
    &CDarstellung::FELDNR4,  &CDarstellung::FELDNR5,  &CDarstellung::FELDNR6,
    &CDarstellung::FELDNR7,  &CDarstellung::FELDNR8,  &CDarstellung::FELDNR9,
    &CDarstellung::FELDNR10, &CDarstellung::FELDNR11, &CDarstellung::FELDNR12,
    &CDarstellung::FELDNR13, &CDarstellung::FELDNR14, &CDarstellung::FELDNR15,
    &CDarstellung::FELDNR16, &CDarstellung::FELDNR17, &CDarstellung::FELDNR18,
    &CDarstellung::FELDNR19, &CDarstellung::FELDNR20, &CDarstellung::FELDNR21,
    &CDarstellung::FELDNR22, &CDarstellung::FELDNR23, &CDarstellung::FELDNR24,
    &CDarstellung::FELDNR25};

// Runs parallel to kSlotFields: entry 0 is the width of the slot in FELDNR1.
constexpr std::array<NumberField, CListLayout::kSlots> kWidthFields = {
    &CDarstellung::BREITE1,  &CDarstellung::BREITE2,  &CDarstellung::BREITE3,
    &CDarstellung::BREITE4,  &CDarstellung::BREITE5,  &CDarstellung::BREITE6,
    &CDarstellung::BREITE7,  &CDarstellung::BREITE8,  &CDarstellung::BREITE9,
    &CDarstellung::BREITE10, &CDarstellung::BREITE11, &CDarstellung::BREITE12,
    &CDarstellung::BREITE13, &CDarstellung::BREITE14, &CDarstellung::BREITE15,
    &CDarstellung::BREITE16, &CDarstellung::BREITE17, &CDarstellung::BREITE18,
    &CDarstellung::BREITE19, &CDarstellung::BREITE20, &CDarstellung::BREITE21,
    &CDarstellung::BREITE22, &CDarstellung::BREITE23, &CDarstellung::BREITE24,
    &CDarstellung::BREITE25};

// A single blank is how an empty text comes back from some tables.
QString FieldText(const QString& text) {
    return text == QLatin1String(" ") ? QString() : text;
}

} // namespace ListLayoutLocal

void CListLayout::Take(const CDarstellung& layout) {
    using namespace ListLayoutLocal;
    // Both fonts start from their defaults, so nothing of the previous layout remains in them.
    listFont = LogFont();
    reportFont = LogFont();
    CIODarstellungen::RowToFont(layout, &listFont, &reportFont);
    listColor = CLogFontQt::ToQColor(layout.LFCOLOR);
    reportColor = CLogFontQt::ToQColor(layout.BFCOLOR);
    for (int i = 0; i < kSlots; ++i) {
        columnSlots[size_t(i)] = FieldText(layout.*kSlotFields[size_t(i)]);
        columnWidths[size_t(i)] = layout.*kWidthFields[size_t(i)];
    }
    reportLeft = FieldText(layout.BLINKS);
    reportRight = FieldText(layout.BRECHTS);
    reportLeftWidth = layout.BREITELINKS;
}

// Writes only the members named here; whatever else the row holds, such as its key or name, is the
// caller's to set. The split comes as an argument because this struct does not keep it, and Take
// does not read it.
void CListLayout::CollectInto(CDarstellung& layout, int splitPercent) const {
    using namespace ListLayoutLocal;
    layout.SetListFont(listFont);
    layout.SetReportFont(reportFont);
    layout.LFCOLOR = CLogFontQt::FromQColor(listColor);
    layout.BFCOLOR = CLogFontQt::FromQColor(reportColor);
    for (int i = 0; i < kSlots; ++i) {
        // Cuts the text to the column's width; shorter text passes unchanged. The width of FELDNR1
        // serves all 25 slots.
        layout.*kSlotFields[size_t(i)] = columnSlots[size_t(i)].left(CDarstellung::FELDNR1Width);
        layout.*kWidthFields[size_t(i)] = columnWidths[size_t(i)];
    }
    layout.BLINKS = reportLeft.left(CDarstellung::BLINKSWidth);
    layout.BRECHTS = reportRight.left(CDarstellung::BRECHTSWidth);
    layout.BREITELINKS = reportLeftWidth;
    layout.FENSTERTEILER = splitPercent;
}
