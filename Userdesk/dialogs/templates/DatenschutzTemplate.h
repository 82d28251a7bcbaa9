#pragma once
// Dialog 181, the privacy releases: the users on the left, the search for an address code and
// its addresses on the right, and below the grid of the chosen user's addresses with one check
// box per protected field.

#include "DialogTemplate.h"

namespace DatenschutzTemplate {

inline constexpr int IDC_BENUTZER = 1160;
inline constexpr int IDC_ADRESSNUMMER = 1162;
inline constexpr int IDC_AUFLISTEN = 1158;
inline constexpr int IDC_ADRESSEN = 1157;
inline constexpr int IDC_ZUWEISEN = 1067;
inline constexpr int IDC_FREIGABEN = 1037; // the grid
inline constexpr int IDC_UEBERNEHMEN = 1159;
inline constexpr int IDC_BENUTZER_LABEL = 1128;
inline constexpr int IDC_ADRESSNUMMER_LABEL = 1130;
inline constexpr int IDC_FREIGABEN_LABEL = 1132;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kList = Ctl::Border | Ctl::VScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_BENUTZER_LABEL, ControlKind::Static, "Benutzerliste", 7, 7, 140, 8, 0},
    {IDC_BENUTZER, ControlKind::ListBox, "", 7, 17, 140, 118, kList | Ctl::Group},
    {IDC_ADRESSNUMMER_LABEL, ControlKind::Static, "Adressnummer\neingeben:", 157, 7, 60, 18, 0},
    {IDC_ADRESSNUMMER, ControlKind::Edit, "", 220, 9, 90, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Group},
    {IDC_AUFLISTEN, ControlKind::PushButton, "Auflisten", 316, 8, 60, 14, Ctl::TabStop},
    {IDC_ADRESSEN, ControlKind::ListBox, "", 157, 28, 320, 88, kList | Ctl::Group},
    {IDC_ZUWEISEN, ControlKind::PushButton, "Adresse dem Benutzer zuweisen", 157, 121, 130, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_FREIGABEN_LABEL, ControlKind::Static,
     "Dem Benutzer zugewiesene Adressen mit Datenschutzfreigaben:", 7, 143, 300, 8, 0},
    {IDC_FREIGABEN, ControlKind::Custom, "", 7, 153, 470, 118, Ctl::Border | Ctl::TabStop},
    {IDC_UEBERNEHMEN, ControlKind::PushButton, "Übernehmen", 7, 277, 60, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 371, 277, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 427, 277, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{181, "Datenschutz", "Tahoma", 8,
                                          484, 298,           kStyle,   kControls};

} // namespace DatenschutzTemplate
