#pragma once
// Dialog 226, "Telefonwahl": the list of the address's dialable numbers and the buttons. The
// texts are set from the text table.

#include "DialogTemplate.h"

namespace TelefonwahlTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1145, ControlKind::ListView, "", 7, 7, 282, 110,
     Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoSortHeader | Ctl::Border |
         Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Anwählen", 169, 124, 56, 14,
     Ctl::Default | Ctl::Group | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 233, 124, 56, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{226,
                                          "Telefonwahl",
                                          "MS Sans Serif",
                                          8,
                                          296,
                                          145,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace TelefonwahlTemplate
