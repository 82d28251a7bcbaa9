#pragma once
// Dialog 164, the choice of an output format's label: the list of every label definition, OK
// and Abbrechen.

#include "DialogTemplate.h"

namespace EtikettZuweisenTemplate {

enum Control {
    IDC_ETIKETTEN = 1186,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_ETIKETTEN, ControlKind::ListView, "", 7, 7, 330, 140,
     Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect |
         Ctl::NoSortHeader | Ctl::Group},
    {IDOK, ControlKind::PushButton, "OK", 231, 153, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 287, 153, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{164,    "Etikett zuweisen", "MS Sans Serif", 8, 344, 174,
                                          kStyle, kControls};

} // namespace EtikettZuweisenTemplate
