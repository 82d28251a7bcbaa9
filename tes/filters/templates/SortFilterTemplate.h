/*
 * Describes the sort dialog with literal coordinates instead of layout constants, so moving one
 * control moves no other. Each of the five criteria is a label and a drop-down list, 18 units
 * below the previous pair, with the label set 2 units lower than its box. The default button is
 * "Beenden", not "Sortieren". kTemplate takes in the finished rows together with caption, font and
 * size.
 */
#pragma once
// Dialog 197, "Sortierfilter erstellen": five criteria of the address list's order, the
// direction and the buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace SortFilterTemplate {

// The two radio buttons are groups of their own: the dialog keeps exactly one checked itself.
inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::GroupBox, "Sortierkriterien und -richtung", 7, 7, 296, 126, 0},
    {1368, ControlKind::Static, "Hauptsächlich sortieren nach:", 15, 22, 125, 8, 0},
    {1008, ControlKind::ComboBox, "", 145, 20, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1369, ControlKind::Static, "Anschliessend nach:", 15, 40, 125, 8, 0},
    {1009, ControlKind::ComboBox, "", 145, 38, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1370, ControlKind::Static, "Als Drittes sortieren nach:", 15, 58, 125, 8, 0},
    {1010, ControlKind::ComboBox, "", 145, 56, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1371, ControlKind::Static, "Als 4. Kriterium sortieren nach:", 15, 76, 125, 8, 0},
    {1011, ControlKind::ComboBox, "", 145, 74, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1372, ControlKind::Static, "Als 5. Kriterium sortieren nach:", 15, 94, 125, 8, 0},
    {1012, ControlKind::ComboBox, "", 145, 92, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1013, ControlKind::RadioButton, "Aufsteigend", 15, 114, 100, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1014, ControlKind::RadioButton, "Absteigend", 145, 114, 100, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1016, ControlKind::CheckBox, "Alle aktiven Filter zurücksetzen", 7, 140, 296, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1015, ControlKind::PushButton, "Sortieren", 7, 157, 66, 14, Ctl::Group | Ctl::TabStop},
    {1243, ControlKind::PushButton, "Archiv...", 79, 157, 66, 14, Ctl::TabStop},
    {1437, ControlKind::PushButton, "Bericht kopieren", 151, 157, 80, 14, Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Beenden", 237, 157, 66, 14, Ctl::Default | Ctl::TabStop},
};

// The size has to be kept in step with the rows by hand. The lowest buttons end at 157 + 14 = 171
// and a margin of 7 gives the height 178; the group box ends at 7 + 296 = 303, which gives the
// width 310. A further criterion would need 18 more units of height, with the radio buttons, check
// box and button row moved down by as much and the group box made taller.
inline constexpr DialogTemplate kTemplate{197,
                                          "Sortierfilter erstellen",
                                          "MS Sans Serif",
                                          8,
                                          310,
                                          178,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace SortFilterTemplate
