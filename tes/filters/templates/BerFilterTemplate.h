/*
 * Describes the dialog as a constant control table and a dialog record that refers to it, so the
 * table has to come first. The ids count only within this dialog: 1247 is the upper bound here but
 * a filter choice in dialog 149.
 */
#pragma once
// Dialog 146, "Bereichsfilter erstellen": the offered fields, the entries of the range filter
// with their bounds, the two bound boxes and the buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace BerFilterTemplate {

// Both bound boxes use DropDown, not DropDownList, so a bound can be typed as well as picked. The
// closing button carries IDCANCEL and is also the default; the table has no IDOK.
inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::Static, "Feldnamen", 7, 7, 100, 8, 0},
    {1017, ControlKind::ListBox, "", 7, 17, 100, 150, Ctl::Border | Ctl::VScroll | Ctl::TabStop},
    {1018, ControlKind::PushButton, ">>", 112, 60, 22, 14, Ctl::TabStop},
    {1019, ControlKind::PushButton, "<<", 112, 80, 22, 14, Ctl::TabStop},
    {1221, ControlKind::ListView, "", 139, 17, 246, 100,
     Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::FullRowSelect | Ctl::ShowSelAlways |
         Ctl::NoSortHeader},
    {1368, ControlKind::Static, "von", 139, 122, 120, 8, 0},
    {1246, ControlKind::ComboBox, "", 139, 132, 120, 80,
     Ctl::DropDown | Ctl::AutoHScroll | Ctl::VScroll | Ctl::TabStop},
    {1369, ControlKind::Static, "bis", 265, 122, 120, 8, 0},
    {1247, ControlKind::ComboBox, "", 265, 132, 120, 80,
     Ctl::DropDown | Ctl::AutoHScroll | Ctl::VScroll | Ctl::TabStop},
    {1173, ControlKind::PushButton, "Eintrag ändern", 139, 151, 80, 14, Ctl::TabStop},
    {1020, ControlKind::CheckBox, "Alle aktiven Attributsfilter zurücksetzen", 7, 175, 300, 10,
     Ctl::Auto | Ctl::TabStop},
    {1093, ControlKind::PushButton, "Filtern", 7, 192, 70, 14, Ctl::Group | Ctl::TabStop},
    {1091, ControlKind::PushButton, "Archiv...", 83, 192, 70, 14, Ctl::TabStop},
    {1436, ControlKind::PushButton, "Bericht kopieren", 159, 192, 80, 14, Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Beenden", 315, 192, 70, 14, Ctl::Default | Ctl::TabStop},
};

// The width is the right edge of the list plus the margin, 139 + 246 + 7 = 392; the height is that
// of the button row, 192 + 14 + 7 = 213.
inline constexpr DialogTemplate kTemplate{146,
                                          "Bereichsfilter erstellen",
                                          "MS Sans Serif",
                                          8,
                                          392,
                                          213,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace BerFilterTemplate
