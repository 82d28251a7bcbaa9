#pragma once
// Dialog 138, the communication media: the list that the user reorders by dragging, the name,
// "Wahlmedium", "Datenschutz" (shown only when the logon protects data), the note on dragging,
// and the buttons Neu, Ändern, Löschen and Beenden.

#include "DialogTemplate.h"

namespace KommMedienTemplate {

enum Control {
    IDC_NEU = 1022,
    IDC_AENDERN = 1023,
    IDC_LOESCHEN = 1024,
    IDC_NAME = 1026,
    IDC_WAHLMEDIUM = 1158,
    IDC_DATENSCHUTZ = 1159,
    IDC_LISTE = 1186,
    IDC_HINWEIS = 1227,
    IDC_HINWEIS_TEXT = 1228,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LISTE, ControlKind::Custom, "", 7, 7, 196, 150, Ctl::Border | Ctl::TabStop},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 196, 13,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Group},
    {IDC_WAHLMEDIUM, ControlKind::CheckBox, "Wahlmedium", 7, 180, 90, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_DATENSCHUTZ, ControlKind::CheckBox, "Datenschutz", 107, 180, 96, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 195, 196, 36, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 206, 182, 20, 0},
    {IDC_NEU, ControlKind::PushButton, "Neu", 210, 7, 50, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 210, 25, 50, 14, Ctl::TabStop},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 210, 43, 50, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 210, 217, 50, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{138, "Kommunikation", "MS Sans Serif", 8, 267,
                                          238, kStyle,          kControls};

} // namespace KommMedienTemplate
