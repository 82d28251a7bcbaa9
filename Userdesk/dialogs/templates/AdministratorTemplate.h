#pragma once
// Dialog 131, the administrator: the frame of the logged-on users with their list, their count
// and the button that logs the chosen one off; below it the frame of the address record locks
// with their count and the button that frees them. The dialog closes by its caption's button or
// Escape.

#include "DialogTemplate.h"

namespace AdministratorTemplate {

inline constexpr int IDC_RECORD_LOCKS_FREIGEBEN = 1005;
inline constexpr int IDC_RECORD_LOCKS = 1006;
inline constexpr int IDC_ABMELDEN = 1009;
inline constexpr int IDC_ANWENDER = 1010;
inline constexpr int IDC_LISTE = 1011;
inline constexpr int IDC_ANWENDER_FRAME = 1128;
inline constexpr int IDC_RECORD_LOCKS_FRAME = 1129;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_ANWENDER_FRAME, ControlKind::GroupBox, "Anwender abmelden", 7, 4, 406, 156, 0},
    {IDC_LISTE, ControlKind::ListView, "", 14, 16, 392, 112,
     Ctl::Border | Ctl::FullRowSelect | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::NoSortHeader |
         Ctl::TabStop | Ctl::Group},
    {IDC_ANWENDER, ControlKind::Static, "Es sind noch 0 Anwender im System.", 14, 138, 230, 8, 0},
    {IDC_ABMELDEN, ControlKind::PushButton, "Anwender abmelden", 296, 135, 110, 14,
     Ctl::TabStop},
    {IDC_RECORD_LOCKS_FRAME, ControlKind::GroupBox, "Record Locks", 7, 166, 406, 36, 0},
    {IDC_RECORD_LOCKS, ControlKind::Static, "0 Record Locks wurden freigegeben.", 14, 183, 230,
     8, 0},
    {IDC_RECORD_LOCKS_FREIGEBEN, ControlKind::PushButton, "Interne Record Locks freigeben", 296,
     180, 110, 14, Ctl::TabStop | Ctl::Group},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{131, "Administrator", "Tahoma", 8, 420,
                                          209, kStyle,          kControls};

} // namespace AdministratorTemplate
