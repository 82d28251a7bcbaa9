#pragma once
// Dialog 162, archiving an import filter: the name of the filter and the two buttons.

#include "DialogTemplate.h"

namespace ImportfilterArchivTemplate {

inline constexpr int IDC_NAME = 1111;
inline constexpr int IDC_LABEL = 1128;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LABEL, ControlKind::Static, "Bitte geben Sie den Namen des Filters ein:",
     7, 7, 200, 8, 0},
    {IDC_NAME, ControlKind::Edit, "", 7, 19, 200, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Archivieren", 97, 38, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group | Ctl::Disabled},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 155, 38, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    162, "Importfilter archivieren", "Tahoma", 8, 214, 59, kStyle, kControls};

} // namespace ImportfilterArchivTemplate
