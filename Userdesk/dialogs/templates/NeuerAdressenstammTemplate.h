#pragma once
// Dialog 164, a new address stock: the note on what is made, the chosen file (or the database
// on the server) with the browse button, the name of the data source, create and cancel.

#include "DialogTemplate.h"

namespace NeuerAdressenstammTemplate {

inline constexpr int IDC_DATENQUELLE = 1066;
inline constexpr int IDC_HINWEIS_RAHMEN = 1128;
inline constexpr int IDC_HINWEIS = 1129;
inline constexpr int IDC_PFAD_LABEL = 1131;
inline constexpr int IDC_PFAD = 1132;
inline constexpr int IDC_DATENQUELLE_LABEL = 1133;
inline constexpr int IDC_DURCHSUCHEN = 1149;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_HINWEIS_RAHMEN, ControlKind::GroupBox, "Hinweis", 7, 7, 266, 88, 0},
    {IDC_HINWEIS, ControlKind::Static, "", 15, 19, 250, 70, Ctl::NoPrefix},
    {IDC_PFAD_LABEL, ControlKind::Static, "Name und Pfad des Adressenstamms:", 7, 103, 266, 8, 0},
    {IDC_PFAD, ControlKind::Static, "", 7, 114, 206, 14,
     Ctl::Sunken | Ctl::CenterVertical | Ctl::NoPrefix | Ctl::NoWordWrap},
    {IDC_DURCHSUCHEN, ControlKind::PushButton, "Durchsuchen...", 219, 114, 54, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_DATENQUELLE_LABEL, ControlKind::Static, "Name der Datenquelle:", 7, 136, 266, 8, 0},
    {IDC_DATENQUELLE, ControlKind::Edit, "", 7, 147, 206, 14,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Disabled},
    {IDOK, ControlKind::PushButton, "Neu anlegen", 165, 172, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group | Ctl::Disabled},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 221, 172, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    164, "Neuen Adressenstamm anlegen", "Tahoma", 8, 280, 193, kStyle, kControls};

} // namespace NeuerAdressenstammTemplate
