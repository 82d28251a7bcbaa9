#pragma once
// Dialog 164, "Etikett für Ausdruck wählen": the list of label definitions, the number of
// copies and the buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace EtikettWahlTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1234, ControlKind::ListView, "", 7, 7, 430, 150,
     Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoSortHeader | Ctl::Border |
         Ctl::TabStop},
    {1367, ControlKind::Static, "Anzahl Kopien", 7, 166, 60, 8, Ctl::CenterVertical},
    {1144, ControlKind::Edit, "1", 70, 164, 30, 12,
     Ctl::Number | Ctl::AutoHScroll | Ctl::Border | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Übernehmen", 317, 164, 56, 14,
     Ctl::Default | Ctl::Group | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 381, 164, 56, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{164,
                                          "Etikett für Ausdruck wählen",
                                          "MS Sans Serif",
                                          8,
                                          444,
                                          185,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace EtikettWahlTemplate
