#pragma once
// Dialog 242, the mobile copy: the user's status at the top, the explanation below it, the
// file of a new copy with "Durchsuchen...", the progress line of a run, and the buttons
// "Erzeugen"/"Abgleichen", "Verwerfen..." and "Abbrechen"/"Abmelden". Caption and texts are
// set by the dialog in the user's language and state.

#include "DialogTemplate.h"

namespace MobilTemplate {

inline constexpr int IDC_VERWERFEN = 3;
inline constexpr int IDC_STATUS_RAHMEN = 1367;
inline constexpr int IDC_STATUS = 1368;
inline constexpr int IDC_HINWEIS_RAHMEN = 1369;
inline constexpr int IDC_HINWEIS = 1370;
inline constexpr int IDC_FORTSCHRITT_RAHMEN = 1371;
inline constexpr int IDC_FORTSCHRITT = 1372;
inline constexpr int IDC_DURCHSUCHEN = 1412;
inline constexpr int IDC_PFAD = 1159;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_STATUS_RAHMEN, ControlKind::GroupBox, "Ihr aktueller Status", 7, 4, 256, 72, 0},
    {IDC_STATUS, ControlKind::Static, "", 14, 15, 242, 56, Ctl::NoPrefix},
    {IDC_HINWEIS_RAHMEN, ControlKind::GroupBox, "Mobile Daten intern abgleichen", 7, 80, 256, 96,
     0},
    {IDC_HINWEIS, ControlKind::Static, "", 14, 91, 242, 80, Ctl::NoPrefix},
    {IDC_DURCHSUCHEN, ControlKind::PushButton, "Durchsuchen...", 7, 182, 60, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_PFAD, ControlKind::Static, "", 72, 185, 191, 9, Ctl::NoPrefix | Ctl::NoWordWrap},
    {IDC_FORTSCHRITT_RAHMEN, ControlKind::GroupBox, "Fortschritt", 7, 200, 256, 25, 0},
    {IDC_FORTSCHRITT, ControlKind::Static, "", 14, 211, 242, 9, Ctl::NoPrefix | Ctl::NoWordWrap},
    {IDOK, ControlKind::PushButton, "Erzeugen", 101, 231, 50, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDC_VERWERFEN, ControlKind::PushButton, "Verwerfen...", 157, 231, 50, 14, Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 213, 231, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    242, "Adressdaten mobil nutzen", "Tahoma", 8, 270, 252, kStyle, kControls};

} // namespace MobilTemplate
