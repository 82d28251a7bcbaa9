/*
 * Describes one dialog entirely as compile-time data. The constants in Layout give the positions,
 * kControls turns them into one row per control, and kTemplate joins those rows with the dialog
 * number, caption, font and size. Most positions derive from earlier constants, so widening the
 * field list also moves the buttons, the rule list and the right edge. The default button is
 * "Beenden", not "Alles Ersetzen".
 */
#pragma once
// Dialog 153: search and replace. The field list on the left, the move buttons beside it, the
// rule list on the right with the boxes of the current rule below it, the two run buttons at
// the bottom.

#include "DialogTemplate.h"

namespace ErsetzenTemplate {

// The numbers need to be distinct only within this dialog: 1255 is a combo box here and a push
// button in dialog 211. "Beenden" has no entry because it uses the standard IDCANCEL.
enum Control {
    IDC_LABEL_FELDER = 1367,
    IDC_FELDER = 1257,
    IDC_HINZU = 1018,
    IDC_WEG = 1019,
    IDC_REGELN = 1221,
    IDC_LABEL_SUCHEN = 1368,
    IDC_SUCHEN = 1255,
    IDC_LABEL_ERSETZEN = 1369,
    IDC_ERSETZEN = 1256,
    IDC_LABEL_WIE = 1370,
    IDC_WIE = 1248,
    IDC_AENDERN = 1173,
    IDC_ALLES_ERSETZEN = 1093,
};

namespace Layout {
inline constexpr int kMargin = 7, kFields = 96, kMove = 24, kRules = 232, kHalf = 113;
// Gaps of 5 separate the columns: the move buttons start at 7 + 96 + 5 = 108, the rule list at 108
// + 24 + 5 = 137.
inline constexpr int kMoveX = kMargin + kFields + 5, kRulesX = kMoveX + kMove + 5;
// The second half is measured back from the right edge, 369 - 113 = 256. The first half ends at
// 137 + 113 = 250, which leaves a gap of 6; a larger kHalf eats into it from both sides.
inline constexpr int kRight = kRulesX + kRules, kSecondX = kRight - kHalf;
inline constexpr int kListTop = 17, kRulesHeight = 92, kBoxes = kListTop + kRulesHeight + 6;
// The 58 spans both rows of boxes, so the buttons start at 115 + 58 = 173. The 21 is a button
// height of 14 plus the margin of 7.
inline constexpr int kButtons = kBoxes + 58, kWidth = kRight + kMargin, kHeight = kButtons + 21;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LABEL_FELDER, C::Static, "Feldnamen", kMargin, kMargin, kFields, 8, 0},
    {IDC_FELDER, C::ListBox, "", kMargin, kListTop, kFields, kButtons + 14 - kListTop, Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_HINZU, C::PushButton, ">>", kMoveX, kListTop + 30, kMove, 14, Ctl::TabStop | Ctl::Group},
    {IDC_WEG, C::PushButton, "<<", kMoveX, kListTop + 50, kMove, 14, Ctl::TabStop},
    {IDC_REGELN, C::ListView, "", kRulesX, kListTop, kRules, kRulesHeight, Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoSortHeader},
    {IDC_LABEL_SUCHEN, C::Static, "Suchen nach", kRulesX, kBoxes, kHalf, 8, 0},
    {IDC_SUCHEN, C::ComboBox, "", kRulesX, kBoxes + 10, kHalf, 80, Ctl::DropDown | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_LABEL_ERSETZEN, C::Static, "Ersetzen durch", kSecondX, kBoxes, kHalf, 8, 0},
    {IDC_ERSETZEN, C::ComboBox, "", kSecondX, kBoxes + 10, kHalf, 80, Ctl::DropDown | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_LABEL_WIE, C::Static, "Wie ersetzen?", kRulesX, kBoxes + 28, kHalf, 8, 0},
    {IDC_WIE, C::ComboBox, "", kRulesX, kBoxes + 38, kHalf, 40, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, C::PushButton, "Eintrag ändern", kSecondX, kBoxes + 37, kHalf, 14, Ctl::TabStop | Ctl::Group},
    {IDC_ALLES_ERSETZEN, C::PushButton, "Alles Ersetzen", kRulesX, kButtons, kHalf, 14, Ctl::TabStop | Ctl::Group},
    {IDCANCEL, C::PushButton, "Beenden", kSecondX, kButtons, kHalf, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{153,
                                          "Suchen und Ersetzen",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace ErsetzenTemplate
