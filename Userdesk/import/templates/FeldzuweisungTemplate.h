/*
 * Describes the field assignment dialog as constant data: the control numbers, the styles and a
 * table with the place, start text and start state of each control. The table is laid out in three
 * columns, the source list from 7 to 167, the assign and release buttons from 172 to 196 and the
 * three target lists from 201 to 411, which leaves a margin of 7 in the width of 418.
 */
#pragma once
// Dialog 144, the field assignment: the source fields on the left; on the right the address
// fields, the attributes and the notes, each with the buttons that assign to it and release.

#include "DialogTemplate.h"

namespace FeldzuweisungTemplate {

// The numbers have to differ only within this dialog. Other templates use some of them for other
// controls, 1064 for instance, so the namespace decides which is meant.
inline constexpr int IDC_QUELLFELDER = 1059;
inline constexpr int IDC_ZIELFELDER = 1060;
inline constexpr int IDC_ATTRIBUTE = 1061;
inline constexpr int IDC_NOTIZEN = 1062;
// The assign buttons (">>") start disabled, so the code of the dialog has to enable them before
// they can be used.
inline constexpr int IDC_FELD_ZU = 1063;
inline constexpr int IDC_FELD_WEG = 1064;
inline constexpr int IDC_ATTRIBUT_ZU = 1065;
inline constexpr int IDC_ATTRIBUT_WEG = 1066;
inline constexpr int IDC_NOTIZ_ZU = 1067;
inline constexpr int IDC_NOTIZ_WEG = 1068;
inline constexpr int IDC_ALLES_ZURUECK = 1094;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// Shared by the four lists. ShowSelAlways keeps the selected row visible when the focus moves to a
// button, so the user still sees which row the button acts on.
inline constexpr std::uint64_t kList = Ctl::Border | Ctl::FullRowSelect | Ctl::SingleSel |
                                       Ctl::ShowSelAlways | Ctl::NoSortHeader | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_QUELLFELDER, ControlKind::ListView, "", 7, 7, 160, 200, kList | Ctl::Group},
    {IDC_FELD_ZU, ControlKind::PushButton, ">>", 172, 44, 24, 14, Ctl::TabStop | Ctl::Disabled},
    {IDC_FELD_WEG, ControlKind::PushButton, "<<", 172, 62, 24, 14, Ctl::TabStop | Ctl::Disabled},
    {IDC_ZIELFELDER, ControlKind::ListView, "", 201, 7, 210, 110, kList},
    {IDC_ATTRIBUT_ZU, ControlKind::PushButton, ">>", 172, 124, 24, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_ATTRIBUT_WEG, ControlKind::PushButton, "<<", 172, 142, 24, 14, Ctl::TabStop},
    {IDC_ATTRIBUTE, ControlKind::ListView, "", 201, 122, 210, 40, kList},
    {IDC_NOTIZ_ZU, ControlKind::PushButton, ">>", 172, 169, 24, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_NOTIZ_WEG, ControlKind::PushButton, "<<", 172, 187, 24, 14, Ctl::TabStop},
    {IDC_NOTIZEN, ControlKind::ListView, "", 201, 167, 210, 40, kList},
    {IDC_ALLES_ZURUECK, ControlKind::PushButton, "Alles zurücksetzen", 7, 214, 76, 14,
     Ctl::TabStop | Ctl::Group},
    {IDOK, ControlKind::PushButton, "Übernehmen", 303, 214, 52, 14,
     Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 359, 214, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    144, "Import: Feldzuweisung", "Tahoma", 8, 418, 235, kStyle, kControls};

} // namespace FeldzuweisungTemplate
