/*
 * Lays out the page as compile-time data: the Layout constants and helpers give positions in
 * dialog units, kControls turns them into one entry per control, and kTemplate joins that table
 * with the title, font, size and child style. The vertical positions form a chain, each block
 * starting where the one above it ends plus a gap, so adding a row to a group moves all that
 * follows and makes the page taller. No state is held here; the ids in Control tie the entries to
 * the code that handles the page.
 */
#pragma once
// Dialog 158: the bank page of the address sheet. The two banks side by side, the four dates
// below them, then discounts, rebates, payment terms, tax numbers and the two free fields with
// what is granted on the left and what is received on the right; the buttons close the page.

#include "DialogTemplate.h"

namespace BanketcTemplate {

// Ids need to be unique only within this dialog. Other pages use some of the same numbers for
// other controls: 1367 is the first bank's frame here and the note box on the communication page.
// An id is therefore meaningful only together with its dialog.
enum Control {
    IDC_BANK1 = 1115,
    IDC_DATUM1 = 1116,
    IDC_BANK2 = 1117,
    IDC_KONTO1 = 1118,
    IDC_KONTO2 = 1119,
    IDC_BLZ1 = 1120,
    IDC_BLZ2 = 1121,
    // The date ids are not one run: IDC_DATUM1 is 1116, while the other three are 1122 to 1124.
    // Counting up from IDC_DATUM1 would reach IDC_BANK2 at 1117, so name each date field instead
    // of computing its id.
    IDC_DATUM2 = 1122,
    IDC_DATUM3 = 1123,
    IDC_DATUM4 = 1124,
    IDC_SKONTOF = 1125,
    IDC_ZIELF = 1126,
    IDC_RABATTF = 1127,
    IDC_IDNUMMERF = 1128,
    IDC_FILIALEVON = 1129,
    // F marks the left field of a pair and V the right one, but the distance between their ids
    // varies: 1125 to 1130 is 5, while 1127 to 1134 is 7. One id cannot be derived from the other
    // by a fixed offset.
    IDC_SKONTOV = 1130,
    IDC_ZIELV = 1131,
    IDC_RABATTV = 1134,
    IDC_IDNUMMERV = 1135,
    IDC_SONSTIGES = 1136,
    // The previous, next and save buttons have these same three numbers in all the page templates,
    // so change them only together.
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
    IDC_LABEL_BANK1 = 1193,
    IDC_LABEL_KONTO1 = 1194,
    IDC_LABEL_BLZ1 = 1195,
    IDC_LABEL_BANK2 = 1196,
    IDC_LABEL_KONTO2 = 1197,
    IDC_LABEL_BLZ2 = 1198,
    IDC_LABEL_DATUM1 = 1199,
    IDC_LABEL_DATUM2 = 1200,
    IDC_LABEL_DATUM3 = 1201,
    IDC_LABEL_DATUM4 = 1202,
    IDC_LABEL_SKONTOF = 1203,
    IDC_LABEL_SKONTOV = 1204,
    IDC_LABEL_RABATTF = 1207,
    IDC_LABEL_RABATTV = 1208,
    IDC_LABEL_IDNUMMERF = 1209,
    IDC_LABEL_ZIELF = 1210,
    IDC_LABEL_ZIELV = 1211,
    IDC_LABEL_IDNUMMERV = 1212,
    IDC_LABEL_FILIALEVON = 1213,
    IDC_LABEL_SONSTIGES = 1214,
    IDC_GRUPPE_BANK1 = 1367,
    IDC_GRUPPE_BANK2 = 1368,
    IDC_GRUPPE_DATUM = 1369,
    IDC_GRUPPE_SONSTIGES = 1370,
};

namespace Layout {
// Two columns of groups, 226 units each; in a column a label of 82 units and its field.
inline constexpr int kLeftGroup = 2, kRightGroup = 234, kGroupWidth = 226, kFullWidth = 458;
// Heights of a field and a label, and the distance from one row to the next. The pitch has to stay
// above the field height, or the rows overlap; 18 against 12 leaves 6 units between fields.
inline constexpr int kField = 12, kLabel = 9, kPitch = 18;
// The widths have to fit the group. In the left group a field starts at 92, so a wide one ends at
// 224, 4 units inside the frame's right edge at 228.
inline constexpr int kLabelWidth = 82, kWide = 132, kAmount = 60, kDate = 72;
// Left edge of a label, 6 units inside the frame: 8 in the left group and 240 in the right.
constexpr int Label(int group) {
    return group + 6;
}
// Left edge of a field, 2 units past the end of its label: 2 + 6 + 82 + 2 = 92 in the left group,
// 324 in the right. Widening kLabelWidth pushes the fields to the right, towards the frame.
constexpr int Field(int group) {
    return group + 6 + kLabelWidth + 2;
}
// Rows of a group whose frame starts at `top`.
constexpr int Row(int top, int row) {
    // Rows count from 0. The 12 units leave room for the caption in the frame, so the first bank
    // row lies at 14 and the third at 50.
    return top + 12 + row * kPitch;
}
// Labels sit 2 units lower than their field, so that the 9 unit text lies within the 12 unit
// height of the box beside it.
constexpr int LabelRow(int top, int row) {
    return Row(top, row) + 2;
}
// Takes the number of rows, not the index of the last one. Three rows give 66; the last field ends
// 6 units above the frame's lower edge, because the pitch is that much larger than the field
// height.
constexpr int GroupHeight(int rows) {
    return 12 + rows * kPitch;
}
inline constexpr int kBanks = 2;
// 2 + 66 + 6 = 74. The 3 has to match the row count given to both bank frames in kControls,
// otherwise the dates overlap them or leave a hole.
inline constexpr int kDates = kBanks + GroupHeight(3) + 6;
// 74 + 48 + 6 = 128, for the two rows of dates.
inline constexpr int kOther = kDates + GroupHeight(2) + 6;
// 128 + 102 + 24 = 254; the gap above the buttons is wider than the 6 units between groups.
inline constexpr int kButtons = kOther + GroupHeight(5) + 24;
// 16 is the height of the icon buttons and 6 the margin below them, which gives 276.
inline constexpr int kHeight = kButtons + 16 + 6;
// The wide frames start at 2, so 4 more units leave 2 free on each side: 462 in all.
inline constexpr int kWidth = kFullWidth + 4;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// Shared by the text fields. The first field of each block adds Ctl::Group in the table, and the
// date fields are custom controls that do not use this style.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// Keeps a caption on one line and shows an ampersand as a character instead of taking it as a
// shortcut mark.
inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    // The two banks.
    {IDC_GRUPPE_BANK1, C::GroupBox, "Bank 1", kLeftGroup, kBanks, kGroupWidth, GroupHeight(3), 0},
    {IDC_LABEL_BANK1, C::Static, "Name: ", Label(kLeftGroup), LabelRow(kBanks, 0), kLabelWidth, kLabel, kLabelStyle},
    {IDC_BANK1, C::Edit, "", Field(kLeftGroup), Row(kBanks, 0), kWide, kField, kEdit | Ctl::Group},
    {IDC_LABEL_KONTO1, C::Static, "Konto: ", Label(kLeftGroup), LabelRow(kBanks, 1), kLabelWidth, kLabel, kLabelStyle},
    {IDC_KONTO1, C::Edit, "", Field(kLeftGroup), Row(kBanks, 1), kWide, kField, kEdit},
    {IDC_LABEL_BLZ1, C::Static, "BLZ:", Label(kLeftGroup), LabelRow(kBanks, 2), kLabelWidth, kLabel, kLabelStyle},
    {IDC_BLZ1, C::Edit, "", Field(kLeftGroup), Row(kBanks, 2), kWide, kField, kEdit},
    {IDC_GRUPPE_BANK2, C::GroupBox, "Bank 2", kRightGroup, kBanks, kGroupWidth, GroupHeight(3), 0},
    {IDC_LABEL_BANK2, C::Static, "Name: ", Label(kRightGroup), LabelRow(kBanks, 0), kLabelWidth, kLabel, kLabelStyle},
    {IDC_BANK2, C::Edit, "", Field(kRightGroup), Row(kBanks, 0), kWide, kField, kEdit | Ctl::Group},
    {IDC_LABEL_KONTO2, C::Static, "Konto: ", Label(kRightGroup), LabelRow(kBanks, 1), kLabelWidth, kLabel, kLabelStyle},
    {IDC_KONTO2, C::Edit, "", Field(kRightGroup), Row(kBanks, 1), kWide, kField, kEdit},
    {IDC_LABEL_BLZ2, C::Static, "BLZ:", Label(kRightGroup), LabelRow(kBanks, 2), kLabelWidth, kLabel, kLabelStyle},
    {IDC_BLZ2, C::Edit, "", Field(kRightGroup), Row(kBanks, 2), kWide, kField, kEdit},
    // The dates.
    {IDC_GRUPPE_DATUM, C::GroupBox, "Datumsfelder", kLeftGroup, kDates, kFullWidth, GroupHeight(2), 0},
    {IDC_LABEL_DATUM1, C::Static, "Geburtstag:", Label(kLeftGroup), LabelRow(kDates, 0), kLabelWidth, kLabel, kLabelStyle},
    {IDC_DATUM1, C::Custom, "", Field(kLeftGroup), Row(kDates, 0), kDate, kField, Ctl::TabStop | Ctl::Group},
    {IDC_LABEL_DATUM2, C::Static, "Hochzeitstag:", Label(kRightGroup), LabelRow(kDates, 0), kLabelWidth, kLabel, kLabelStyle},
    {IDC_DATUM2, C::Custom, "", Field(kRightGroup), Row(kDates, 0), kDate, kField, Ctl::TabStop},
    {IDC_LABEL_DATUM3, C::Static, "Eingestellt am:", Label(kLeftGroup), LabelRow(kDates, 1), kLabelWidth, kLabel, kLabelStyle},
    {IDC_DATUM3, C::Custom, "", Field(kLeftGroup), Row(kDates, 1), kDate, kField, Ctl::TabStop},
    {IDC_LABEL_DATUM4, C::Static, "Entlassen am:", Label(kRightGroup), LabelRow(kDates, 1), kLabelWidth, kLabel, kLabelStyle},
    {IDC_DATUM4, C::Custom, "", Field(kRightGroup), Row(kDates, 1), kDate, kField, Ctl::TabStop},
    // Granted on the left, received on the right.
    {IDC_GRUPPE_SONSTIGES, C::GroupBox, "Sonstiges", kLeftGroup, kOther, kFullWidth, GroupHeight(5), 0},
    {IDC_LABEL_SKONTOF, C::Static, "Skonto gewährt:", Label(kLeftGroup), LabelRow(kOther, 0), kLabelWidth, kLabel, kLabelStyle},
    {IDC_SKONTOF, C::Edit, "", Field(kLeftGroup), Row(kOther, 0), kAmount, kField, kEdit | Ctl::Group},
    {IDC_LABEL_SKONTOV, C::Static, "Skonto erhalten:", Label(kRightGroup), LabelRow(kOther, 0), kLabelWidth, kLabel, kLabelStyle},
    {IDC_SKONTOV, C::Edit, "", Field(kRightGroup), Row(kOther, 0), kAmount, kField, kEdit},
    {IDC_LABEL_RABATTF, C::Static, "Rabatt gewährt:", Label(kLeftGroup), LabelRow(kOther, 1), kLabelWidth, kLabel, kLabelStyle},
    {IDC_RABATTF, C::Edit, "", Field(kLeftGroup), Row(kOther, 1), kAmount, kField, kEdit},
    {IDC_LABEL_RABATTV, C::Static, "Rabatt erhalten:", Label(kRightGroup), LabelRow(kOther, 1), kLabelWidth, kLabel, kLabelStyle},
    {IDC_RABATTV, C::Edit, "", Field(kRightGroup), Row(kOther, 1), kAmount, kField, kEdit},
    {IDC_LABEL_ZIELF, C::Static, "Ziel gewährt:", Label(kLeftGroup), LabelRow(kOther, 2), kLabelWidth, kLabel, kLabelStyle},
    {IDC_ZIELF, C::Edit, "", Field(kLeftGroup), Row(kOther, 2), kAmount, kField, kEdit},
    {IDC_LABEL_ZIELV, C::Static, "Ziel erhalten:", Label(kRightGroup), LabelRow(kOther, 2), kLabelWidth, kLabel, kLabelStyle},
    {IDC_ZIELV, C::Edit, "", Field(kRightGroup), Row(kOther, 2), kAmount, kField, kEdit},
    {IDC_LABEL_IDNUMMERF, C::Static, "USt.-ID-Nummer:", Label(kLeftGroup), LabelRow(kOther, 3), kLabelWidth, kLabel, kLabelStyle},
    {IDC_IDNUMMERF, C::Edit, "", Field(kLeftGroup), Row(kOther, 3), kWide, kField, kEdit},
    {IDC_LABEL_IDNUMMERV, C::Static, "USt.-ID-Nummer:", Label(kRightGroup), LabelRow(kOther, 3), kLabelWidth, kLabel, kLabelStyle},
    {IDC_IDNUMMERV, C::Edit, "", Field(kRightGroup), Row(kOther, 3), kWide, kField, kEdit},
    {IDC_LABEL_FILIALEVON, C::Static, "Freies Feld:", Label(kLeftGroup), LabelRow(kOther, 4), kLabelWidth, kLabel, kLabelStyle},
    {IDC_FILIALEVON, C::Edit, "", Field(kLeftGroup), Row(kOther, 4), kWide, kField, kEdit},
    {IDC_LABEL_SONSTIGES, C::Static, "Freies Feld:", Label(kRightGroup), LabelRow(kOther, 4), kLabelWidth, kLabel, kLabelStyle},
    {IDC_SONSTIGES, C::Edit, "", Field(kRightGroup), Row(kOther, 4), kWide, kField, kEdit},
    // The buttons.
    {IDC_VORHERIGE, C::PushButton, "", 6, kButtons, 16, 16, Ctl::Icon | Ctl::TabStop | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", 24, kButtons, 16, 16, Ctl::Icon | Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kWidth - 68, kButtons + 1, 62, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{158,    "Bank etc.", "MS Sans Serif", 8,
                                          kWidth, kHeight,     Dlg::Child,      kControls};

} // namespace BanketcTemplate
