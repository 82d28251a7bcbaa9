#pragma once
// Dialog 157, the protocol of an import: the note on cancelling above, the protocol list, and
// the buttons of the test run, the import and the end.

#include "DialogTemplate.h"

namespace ImportProtokollTemplate {

inline constexpr int IDC_PRUEFLAUF = 3;
inline constexpr int IDC_IMPORTIEREN = 4;
inline constexpr int IDC_BEENDEN = IDOK;
inline constexpr int IDC_PROTOKOLL = 1107;
inline constexpr int IDC_HINWEIS = 1128;
inline constexpr int IDC_HINWEIS_TEXT = 1129;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 4, 386, 26, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static,
     "Drücken Sie die Strg-Taste um den Prüflauf/Import zu unterbrechen.", 14, 15, 372, 8, 0},
    {IDC_PROTOKOLL, ControlKind::ListView, "", 7, 35, 386, 160,
     Ctl::Border | Ctl::FullRowSelect | Ctl::SingleSel | Ctl::NoSortHeader | Ctl::TabStop |
         Ctl::Group},
    {IDC_PRUEFLAUF, ControlKind::PushButton, "Prüflauf", 7, 201, 56, 14, Ctl::TabStop},
    {IDC_IMPORTIEREN, ControlKind::PushButton, "Importieren", 67, 201, 56, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_BEENDEN, ControlKind::PushButton, "Beenden", 337, 201, 56, 14,
     Ctl::TabStop | Ctl::Disabled},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    157, "Import: Protokoll", "Tahoma", 8, 400, 222, kStyle, kControls};

} // namespace ImportProtokollTemplate
