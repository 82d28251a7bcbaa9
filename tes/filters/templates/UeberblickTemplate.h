#pragma once
// Dialog 211, "Überblicksliste": a second view of the main program's address list, the four
// filter buttons along the bottom edge, OK and Cancel. Its texts stay the template's in every
// language.

#include "DialogTemplate.h"

namespace UeberblickTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1286, ControlKind::Custom, "", 7, 7, 446, 222, Ctl::Border | Ctl::TabStop},
    {1287, ControlKind::PushButton, "Sortierfilter...", 7, 236, 64, 14, Ctl::Group | Ctl::TabStop},
    {1255, ControlKind::PushButton, "Suchfilter...", 76, 236, 64, 14, Ctl::TabStop},
    {1288, ControlKind::PushButton, "Bereichsfilter...", 145, 236, 64, 14, Ctl::TabStop},
    {1289, ControlKind::PushButton, "Attributsfilter...", 214, 236, 64, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 347, 236, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 403, 236, 50, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{211,
                                          "Überblicksliste",
                                          "MS Sans Serif",
                                          8,
                                          460,
                                          257,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace UeberblickTemplate
