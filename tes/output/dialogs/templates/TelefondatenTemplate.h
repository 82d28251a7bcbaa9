#pragma once
// Dialog 227, "Telefonprotokoll": the calls of the logon, the note that they are not kept, and
// the buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace TelefondatenTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1234, ControlKind::ListView, "", 7, 7, 470, 120,
     Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoSortHeader | Ctl::Border |
         Ctl::TabStop},
    {1367, ControlKind::GroupBox, "Hinweis", 7, 132, 300, 26, 0},
    {1368, ControlKind::Static, "Diese Telefondaten werden nicht gespeichert.", 14, 144, 286, 8, 0},
    {IDOK, ControlKind::PushButton, "OK", 357, 140, 56, 14,
     Ctl::Default | Ctl::Group | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 421, 140, 56, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{227,
                                          "Telefonprotokoll",
                                          "MS Sans Serif",
                                          8,
                                          484,
                                          163,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace TelefondatenTemplate
