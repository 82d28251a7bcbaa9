#pragma once
// Dialog 141, the field captions: the fields in use with caption and short caption, the two
// edits, and the buttons Ändern, Original and Beenden.

#include "DialogTemplate.h"

namespace FeldnamenTemplate {

enum Control {
    IDC_KURZNAME = 1027,
    IDC_ORIGINAL = 1054,
    IDC_AENDERN = 1055,
    IDC_FELDER = 1056,
    IDC_NAME = 1057,
    IDC_NAME_LABEL = 1227,
    IDC_KURZNAME_LABEL = 1228,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_FELDER, ControlKind::ListBox, "", 7, 7, 220, 160,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::UseTabStops | Ctl::Group},
    {IDC_NAME_LABEL, ControlKind::Static, "Name (40Z)", 7, 172, 120, 8, 0},
    {IDC_NAME, ControlKind::Edit, "", 7, 182, 120, 13, kEdit | Ctl::Group},
    {IDC_KURZNAME_LABEL, ControlKind::Static, "Kurzname (20Z)", 132, 172, 95, 8, 0},
    {IDC_KURZNAME, ControlKind::Edit, "", 132, 182, 95, 13, kEdit},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 234, 7, 50, 14, Ctl::TabStop | Ctl::Group},
    {IDC_ORIGINAL, ControlKind::PushButton, "Original", 234, 25, 50, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 234, 181, 50, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{141,    "Feldnamen ändern", "MS Sans Serif", 8, 291, 202,
                                          kStyle, kControls};

} // namespace FeldnamenTemplate
