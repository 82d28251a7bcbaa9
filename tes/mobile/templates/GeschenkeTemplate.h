#pragma once
// Dialog 140: the gifts of one campaign. The campaign on top, the gifts below it, then the
// quantity, article and sender of the chosen gift with the buttons that change or delete it;
// at the bottom the button that lists the campaign's recipients and the one that ends the
// dialog.

#include "DialogTemplate.h"

namespace GeschenkeTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::Static, "Aktuelle Aktion:", 7, 9, 70, 8, 0},
    {1148, ControlKind::ComboBox, "", 80, 7, 200, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1221, ControlKind::ListView, "", 7, 25, 486, 160,
     Ctl::Border | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::TabStop},
    {1144, ControlKind::Edit, "", 7, 192, 40, 13,
     Ctl::Border | Ctl::Number | Ctl::AutoHScroll | Ctl::TabStop},
    {1146, ControlKind::ComboBox, "", 52, 192, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1261, ControlKind::ComboBox, "", 207, 192, 150, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1173, ControlKind::PushButton, "Ändern", 363, 191, 62, 14, Ctl::TabStop},
    {1262, ControlKind::PushButton, "Löschen", 431, 191, 62, 14, Ctl::TabStop},
    {1153, ControlKind::PushButton, "Adressenliste erzeugen", 7, 215, 100, 14, Ctl::TabStop},
    {1, ControlKind::PushButton, "Beenden", 431, 215, 62, 14, Ctl::Default | Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{140,
                                          "Geschenkeverwaltung",
                                          "MS Sans Serif",
                                          8,
                                          500,
                                          236,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace GeschenkeTemplate
