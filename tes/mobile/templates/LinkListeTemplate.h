#pragma once
// Dialog 276: the addresses linked to the shown one, a row each, to be opened by a double
// click; the caption's close box ends the dialog without a choice.

#include "DialogTemplate.h"

namespace LinkListeTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1145, ControlKind::ListView, "", 7, 7, 406, 140,
     Ctl::Border | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoColumnHeader |
         Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{276,
                                          "Querverknüpfte Adressen durch Doppelklicken öffnen",
                                          "MS Sans Serif",
                                          8,
                                          420,
                                          154,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace LinkListeTemplate
