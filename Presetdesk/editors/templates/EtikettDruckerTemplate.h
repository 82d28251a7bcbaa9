#pragma once
// Dialog 134, the printers of a shared label per user: the users without a printer, the
// desktop's printers, "<->" to assign, the users with their printers, "Löschen" to remove, and
// a note on what the dialog does.

#include "DialogTemplate.h"

namespace EtikettDruckerTemplate {

enum Control {
    IDC_OHNE = 1050,
    IDC_DRUCKER = 1052,
    IDC_ZUWEISEN = 1053,
    IDC_ZUGEWIESEN = 1181,
    IDC_ENTFERNEN = 1184,
    IDC_L_DRUCKER = 1227,
    IDC_L_OHNE = 1228,
    IDC_L_ZUGEWIESEN = 1229,
    IDC_HINWEIS = 1230,
    IDC_HINWEIS_TEXT = 1231,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_L_OHNE, ControlKind::Static, "Benutzer ohne Druckerzuweisung", 7, 7, 150, 8, 0},
    {IDC_OHNE, ControlKind::ListBox, "", 7, 17, 150, 90,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::ExtendedSel | Ctl::Group},
    {IDC_ZUWEISEN, ControlKind::PushButton, "<->", 163, 55, 28, 14, Ctl::TabStop},
    {IDC_L_DRUCKER, ControlKind::Static, "verfügbare Drucker", 197, 7, 190, 8, 0},
    {IDC_DRUCKER, ControlKind::ListBox, "", 197, 17, 190, 90,
     Ctl::Border | Ctl::VScroll | Ctl::HScroll | Ctl::TabStop},
    {IDC_L_ZUGEWIESEN, ControlKind::Static, "Benutzer und deren zugewiesene Drucker", 7, 114,
     300, 8, 0},
    {IDC_ZUGEWIESEN, ControlKind::ListBox, "", 7, 124, 380, 80,
     Ctl::Border | Ctl::VScroll | Ctl::HScroll | Ctl::TabStop | Ctl::ExtendedSel |
         Ctl::UseTabStops},
    {IDC_ENTFERNEN, ControlKind::PushButton, "Löschen", 337, 208, 50, 14, Ctl::TabStop},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 226, 380, 42, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 237, 366, 26, 0},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{134,    "Etikettendrucker", "MS Sans Serif", 8, 394, 275,
                                          kStyle, kControls};

} // namespace EtikettDruckerTemplate
