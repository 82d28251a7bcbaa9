#pragma once
// Dialog 165, the SQL script: the warning above, the progress frame with the script's path and
// the line that runs, the report of the last run with the rows of its queries, and the buttons
// to choose and run the script.

#include "DialogTemplate.h"

namespace SqlSkriptTemplate {

inline constexpr int IDC_WARNUNG = 1130;
inline constexpr int IDC_AUSFUEHRUNG = 1128; // frame: "Ausführung", then the script's path
inline constexpr int IDC_FORTSCHRITT = 1129; // the line that runs
inline constexpr int IDC_DATEI_SUCHEN = 1151;
inline constexpr int IDC_BERICHT_LABEL = 1152;
inline constexpr int IDC_BERICHT = 1153; // the last run's report, as the clipboard gets it

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_WARNUNG, ControlKind::Static,
     "ACHTUNG:\nImport eigener Skripts erfolgt auf eigene Gefahr!\nOhne tiefe SQL-Kenntnisse und "
     "vorheriger Datensicherung des Adressenstamms,\nsollten Sie diesen Menüpunkt NICHT benutzen!",
     7, 7, 312, 40, Ctl::NoPrefix},
    {IDC_AUSFUEHRUNG, ControlKind::GroupBox, "Ausführung", 7, 52, 312, 32, 0},
    {IDC_FORTSCHRITT, ControlKind::Static, "", 15, 66, 296, 10, Ctl::NoPrefix},
    {IDC_BERICHT_LABEL, ControlKind::Static, "Bericht:", 7, 90, 312, 8, 0},
    // Rows of a query keep their columns apart by tabs: no wrap, both scroll bars.
    {IDC_BERICHT, ControlKind::Edit, "", 7, 100, 312, 120,
     Ctl::MultiLine | Ctl::ReadOnly | Ctl::AutoHScroll | Ctl::VScroll | Ctl::HScroll |
         Ctl::Border | Ctl::TabStop},
    {IDC_DATEI_SUCHEN, ControlKind::PushButton, "Datei suchen...", 7, 226, 70, 14,
     Ctl::TabStop | Ctl::Group},
    {IDOK, ControlKind::PushButton, "Skript ausführen", 189, 226, 70, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Disabled},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 264, 226, 55, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    165, "SQL-Skript importieren", "Tahoma", 8, 326, 247, kStyle, kControls};

} // namespace SqlSkriptTemplate
