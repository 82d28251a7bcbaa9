/*
 * Builds the page from a grid whose rows may hold up to three fields. Layout turns column, row and
 * an offset within the row into coordinates, kControls places each label and its fields with them,
 * and kTemplate adds the title, font, size and child style to the finished table. As all of it is
 * constant, a change to a width or the pitch reaches every control that uses it, but the offsets
 * written in the table have to be adapted by hand.
 */
#pragma once
// Dialog 218: the special-data page "VAB-Daten". Two columns of ten rows, each a label and
// the fields it names; the buttons close the page. The labels take the field captions.

#include "DialogTemplate.h"

namespace VABTemplate {

// The labels and fields are bare numbers in kControls. They follow no rule that leads from a field
// number to an id: the label of field 178 is 1324 and its boxes are 1331 and 1332, while the box
// of field 179 is 1132. Some numbers also occur on other pages, such as 1130, which is a discount
// field on the bank page, so look them up within this dialog only.
enum Control {
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
};

namespace Layout {
// Labels are 100 wide here, which leaves 126 units of a 228 unit column for the fields after the 2
// unit gap.
inline constexpr int kWidth = 462, kColumn = 228, kLabelWidth = 100;
// The pitch exceeds the field height by 10, which is the free space between two rows.
inline constexpr int kField = 12, kLabel = 9, kPitch = 22;
// A masked field is narrow, a plain one wider; the fields of a row follow the label.
inline constexpr int kMasked = 36, kPlain = 56;
// Column 0 starts at 6 and column 1 at 234.
constexpr int Label(int column) {
    return 6 + column * kColumn;
}
// The offset counts from the first field of the row and has to cover the widths before it. Masked
// fields step by 40 and plain ones by 60, which leaves 4 units between boxes either way. The
// tightest rows end at the same place: three masked fields reach 336 + 80 + 36 = 452 and two plain
// ones 336 + 60 + 56 = 452, inside the page width of 462.
constexpr int Edit(int column, int offset) {
    return Label(column) + kLabelWidth + 2 + offset;
}
// Rows count from 0 and are shared by both columns, so fields 178 and 188 stand at the same
// height, 8.
constexpr int Row(int row) {
    return 8 + row * kPitch;
}
// Two units lower than the field, which centres the smaller label roughly on the box.
constexpr int LabelRow(int row) {
    return Row(row) + 2;
}
// The rows in use are 0 to 9; row 10 would start at 228, and 12 more units put the buttons at 240.
inline constexpr int kButtons = Row(10) + 12;
// 240 + 16 + 6 = 262, the icon buttons and the margin under them.
inline constexpr int kHeight = kButtons + 16 + 6;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// Masked and plain fields share this style; in the template they differ only in width, so any mask
// has to be applied by the code that runs the page.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// Captions stay on one line of 100 units, so a long one does not wrap into the row below.
inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {1324, C::Static, "Feld 178:", Label(0), LabelRow(0), kLabelWidth, kLabel, kLabelStyle},
    {1331, C::Edit, "", Edit(0, 0), Row(0), kMasked, kField, kEdit},
    {1332, C::Edit, "", Edit(0, 40), Row(0), kMasked, kField, kEdit},
    {1325, C::Static, "Feld 179:", Label(0), LabelRow(1), kLabelWidth, kLabel, kLabelStyle},
    {1132, C::Edit, "", Edit(0, 0), Row(1), kMasked, kField, kEdit},
    {1322, C::Static, "Feld 180:", Label(0), LabelRow(2), kLabelWidth, kLabel, kLabelStyle},
    {1333, C::Edit, "", Edit(0, 0), Row(2), kMasked, kField, kEdit},
    {1334, C::Edit, "", Edit(0, 40), Row(2), kMasked, kField, kEdit},
    {1323, C::Static, "Feld 181:", Label(0), LabelRow(3), kLabelWidth, kLabel, kLabelStyle},
    {1141, C::Edit, "", Edit(0, 0), Row(3), kMasked, kField, kEdit},
    {1304, C::Static, "Feld 182:", Label(0), LabelRow(4), kLabelWidth, kLabel, kLabelStyle},
    {1335, C::Edit, "", Edit(0, 0), Row(4), kMasked, kField, kEdit},
    {1336, C::Edit, "", Edit(0, 40), Row(4), kMasked, kField, kEdit},
    {1305, C::Static, "Feld 183:", Label(0), LabelRow(5), kLabelWidth, kLabel, kLabelStyle},
    {1138, C::Edit, "", Edit(0, 0), Row(5), kMasked, kField, kEdit},
    {1306, C::Static, "Feld 184:", Label(0), LabelRow(6), kLabelWidth, kLabel, kLabelStyle},
    {1337, C::Edit, "", Edit(0, 0), Row(6), kMasked, kField, kEdit},
    {1338, C::Edit, "", Edit(0, 40), Row(6), kMasked, kField, kEdit},
    {1308, C::Static, "Feld 185:", Label(0), LabelRow(7), kLabelWidth, kLabel, kLabelStyle},
    {1142, C::Edit, "", Edit(0, 0), Row(7), kMasked, kField, kEdit},
    {1307, C::Static, "Feld 186:", Label(0), LabelRow(8), kLabelWidth, kLabel, kLabelStyle},
    {1137, C::Edit, "", Edit(0, 0), Row(8), kMasked, kField, kEdit},
    {1217, C::Static, "Feld 187:", Label(0), LabelRow(9), kLabelWidth, kLabel, kLabelStyle},
    {1133, C::Edit, "", Edit(0, 0), Row(9), kMasked, kField, kEdit},
    {1218, C::Static, "Feld 188:", Label(1), LabelRow(0), kLabelWidth, kLabel, kLabelStyle},
    {1139, C::Edit, "", Edit(1, 0), Row(0), kMasked, kField, kEdit},
    {1215, C::Static, "Feld 189:", Label(1), LabelRow(1), kLabelWidth, kLabel, kLabelStyle},
    {1140, C::Edit, "", Edit(1, 0), Row(1), kMasked, kField, kEdit},
    {1216, C::Static, "Feld 190:", Label(1), LabelRow(2), kLabelWidth, kLabel, kLabelStyle},
    {1317, C::Edit, "", Edit(1, 0), Row(2), kMasked, kField, kEdit},
    {1316, C::Edit, "", Edit(1, 40), Row(2), kMasked, kField, kEdit},
    {1315, C::Static, "Feld 191:", Label(1), LabelRow(3), kLabelWidth, kLabel, kLabelStyle},
    {1321, C::Edit, "", Edit(1, 0), Row(3), kPlain, kField, kEdit},
    {1314, C::Static, "Feld 192:", Label(1), LabelRow(4), kLabelWidth, kLabel, kLabelStyle},
    {1311, C::Edit, "", Edit(1, 0), Row(4), kPlain, kField, kEdit},
    {1310, C::Edit, "", Edit(1, 60), Row(4), kPlain, kField, kEdit},
    {1326, C::Static, "Feld 193: / Feld 194: / Feld 195:", Label(1), LabelRow(5), kLabelWidth, kLabel, kLabelStyle},
    {1130, C::Edit, "", Edit(1, 0), Row(5), kMasked, kField, kEdit},
    {1143, C::Edit, "", Edit(1, 40), Row(5), kMasked, kField, kEdit},
    {1144, C::Edit, "", Edit(1, 80), Row(5), kMasked, kField, kEdit},
    {1327, C::Static, "Feld 196:", Label(1), LabelRow(6), kLabelWidth, kLabel, kLabelStyle},
    {1312, C::Edit, "", Edit(1, 0), Row(6), kPlain, kField, kEdit},
    {1309, C::Edit, "", Edit(1, 60), Row(6), kPlain, kField, kEdit},
    {1328, C::Static, "Feld 197:", Label(1), LabelRow(7), kLabelWidth, kLabel, kLabelStyle},
    {1319, C::Edit, "", Edit(1, 0), Row(7), kPlain, kField, kEdit},
    {1318, C::Edit, "", Edit(1, 60), Row(7), kPlain, kField, kEdit},
    {1329, C::Static, "Feld 198:", Label(1), LabelRow(8), kLabelWidth, kLabel, kLabelStyle},
    {1313, C::Edit, "", Edit(1, 0), Row(8), kPlain, kField, kEdit},
    {1330, C::Static, "Feld 199:", Label(1), LabelRow(9), kLabelWidth, kLabel, kLabelStyle},
    {1320, C::Edit, "", Edit(1, 0), Row(9), kPlain, kField, kEdit},
    {IDC_VORHERIGE, C::PushButton, "", 6, kButtons, 16, 16, Ctl::Icon | Ctl::TabStop | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", 24, kButtons, 16, 16, Ctl::Icon | Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kWidth - 68, kButtons + 1, 62, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{218,    "VAB-Daten", "MS Sans Serif", 8,
                                          kWidth, kHeight,     Dlg::Child,      kControls};

} // namespace VABTemplate
