/*
 * Describes the page as constant data: a column and a row number go through the Layout helpers to
 * become coordinates, kControls lists the controls at those places, and kTemplate wraps the table
 * with the title, font and page size. The grid holds ten rows on the left and nine on the right,
 * and the button line and page height follow from the row pitch. Everything is worked out at
 * compile time and nothing is shared between pages.
 */
#pragma once
// Dialog 219: the special-data page "KOJ-Daten". Two columns of numbered fields, each with its
// label; the static beside the fourth field names what its code stands for. The buttons close
// the page.

#include "DialogTemplate.h"

namespace KOJTemplate {

// Only the buttons have names. The edit fields use plain numbers in kControls, 1340 plus the field
// number, so field 7 is 1347; 1340 itself is the static beside field 4. The captions share
// IDC_STATIC and so cannot be told apart by id.
enum Control {
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
};

namespace Layout {
// A label and its field have to fit into the 228 units of a column, or the left column runs into
// the right one.
inline constexpr int kWidth = 462, kColumn = 228, kLabelWidth = 50;
// A pitch of 22 leaves 10 units between one field and the next.
inline constexpr int kField = 12, kLabel = 9, kPitch = 22;
// Fields 1 to 18 take the short width; only field 19 takes the long one.
inline constexpr int kShort = 36, kLong = 60;
// Columns count from 0: the labels start at 6 on the left and at 234 on the right.
constexpr int Label(int column) {
    return 6 + column * kColumn;
}
// Fields begin 2 units past the label, at 58 and 286. The static of field 4 is placed from here
// too: 58 + 36 + 6 = 100, and with its width of 100 it ends at 200, short of the second column.
constexpr int Edit(int column) {
    return Label(column) + kLabelWidth + 2;
}
// Rows count from 0, so field 10 is in row 9, at 8 + 9 * 22 = 206.
constexpr int Row(int row) {
    return 8 + row * kPitch;
}
// Lowers the 9 unit label to line up with the text in the taller field.
constexpr int LabelRow(int row) {
    return Row(row) + 2;
}
// Row 10 is the first one after the last field row, so the buttons lie at 228 + 12 = 240. An
// eleventh row would need Row(11) here.
inline constexpr int kButtons = Row(10) + 12;
// Room for the 16 unit icon buttons and a margin of 6: 262.
inline constexpr int kHeight = kButtons + 16 + 6;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// Common to all the numbered fields; text longer than the narrow box scrolls sideways as it is
// typed.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, C::Static, "Feld 1:", Label(0), LabelRow(0), kLabelWidth, kLabel, kLabelStyle},
    {1341, C::Edit, "", Edit(0), Row(0), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 2:", Label(0), LabelRow(1), kLabelWidth, kLabel, kLabelStyle},
    {1342, C::Edit, "", Edit(0), Row(1), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 3:", Label(0), LabelRow(2), kLabelWidth, kLabel, kLabelStyle},
    {1343, C::Edit, "", Edit(0), Row(2), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 4:", Label(0), LabelRow(3), kLabelWidth, kLabel, kLabelStyle},
    {1344, C::Edit, "", Edit(0), Row(3), kShort, kField, kEdit},
    {1340, C::Static, "", Edit(0) + kShort + 6, LabelRow(3), 100, kLabel, kLabelStyle},
    {IDC_STATIC, C::Static, "Feld 5:", Label(0), LabelRow(4), kLabelWidth, kLabel, kLabelStyle},
    {1345, C::Edit, "", Edit(0), Row(4), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 6:", Label(0), LabelRow(5), kLabelWidth, kLabel, kLabelStyle},
    {1346, C::Edit, "", Edit(0), Row(5), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 7:", Label(0), LabelRow(6), kLabelWidth, kLabel, kLabelStyle},
    {1347, C::Edit, "", Edit(0), Row(6), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 8:", Label(0), LabelRow(7), kLabelWidth, kLabel, kLabelStyle},
    {1348, C::Edit, "", Edit(0), Row(7), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 9:", Label(0), LabelRow(8), kLabelWidth, kLabel, kLabelStyle},
    {1349, C::Edit, "", Edit(0), Row(8), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 10:", Label(0), LabelRow(9), kLabelWidth, kLabel, kLabelStyle},
    {1350, C::Edit, "", Edit(0), Row(9), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 11:", Label(1), LabelRow(0), kLabelWidth, kLabel, kLabelStyle},
    {1351, C::Edit, "", Edit(1), Row(0), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 12:", Label(1), LabelRow(1), kLabelWidth, kLabel, kLabelStyle},
    {1352, C::Edit, "", Edit(1), Row(1), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 13:", Label(1), LabelRow(2), kLabelWidth, kLabel, kLabelStyle},
    {1353, C::Edit, "", Edit(1), Row(2), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 14:", Label(1), LabelRow(3), kLabelWidth, kLabel, kLabelStyle},
    {1354, C::Edit, "", Edit(1), Row(3), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 15:", Label(1), LabelRow(4), kLabelWidth, kLabel, kLabelStyle},
    {1355, C::Edit, "", Edit(1), Row(4), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 16:", Label(1), LabelRow(5), kLabelWidth, kLabel, kLabelStyle},
    {1356, C::Edit, "", Edit(1), Row(5), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 17:", Label(1), LabelRow(6), kLabelWidth, kLabel, kLabelStyle},
    {1357, C::Edit, "", Edit(1), Row(6), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 18:", Label(1), LabelRow(7), kLabelWidth, kLabel, kLabelStyle},
    {1358, C::Edit, "", Edit(1), Row(7), kShort, kField, kEdit},
    {IDC_STATIC, C::Static, "Feld 19:", Label(1), LabelRow(8), kLabelWidth, kLabel, kLabelStyle},
    {1359, C::Edit, "", Edit(1), Row(8), kLong, kField, kEdit},
    {IDC_VORHERIGE, C::PushButton, "", 6, kButtons, 16, 16, Ctl::Icon | Ctl::TabStop | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", 24, kButtons, 16, 16, Ctl::Icon | Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kWidth - 68, kButtons + 1, 62, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{219,    "KOJ-Daten", "MS Sans Serif", 8,
                                          kWidth, kHeight,     Dlg::Child,      kControls};

} // namespace KOJTemplate
