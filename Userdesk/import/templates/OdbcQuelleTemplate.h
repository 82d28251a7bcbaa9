/*
 * Lays the dialog out as constant data: each row of kControls gives a control its id, kind, text,
 * position, size and flags, and kTemplate joins the rows to the title, the font and the overall
 * size. The right side starts disabled, labels included, because it means nothing before a source
 * is chosen; the dialog has to enable it then. Both columns and the buttons keep a margin of 7:
 * 186 + 150 + 7 gives the width 343, 126 + 14 + 7 the height 147, so a moved control may need a
 * new overall size.
 */
#pragma once
// Dialog 155, the ODBC source: the data sources on the left, on the right the table and the
// account of the logon to the chosen one.

#include "DialogTemplate.h"

namespace OdbcQuelleTemplate {

inline constexpr int IDC_DATENQUELLEN = 1079;
inline constexpr int IDC_NAME = 1081;
inline constexpr int IDC_PASSWORT = 1082;
inline constexpr int IDC_TABELLE = 1091;
// Ids have to be unique within one dialog only: 1128 is also a label of the archiving dialog and a
// group box of the contacts dialog.
inline constexpr int IDC_WAHL_LABEL = 1128;
inline constexpr int IDC_ANMELDUNG_LABEL = 1083;
inline constexpr int IDC_TABELLE_LABEL = 1084;
inline constexpr int IDC_NAME_LABEL = 1085;
inline constexpr int IDC_PASSWORT_LABEL = 1086;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_WAHL_LABEL, ControlKind::Static,
     "Bitte wählen Sie eine ODBC-Verbindung zu der zu\nimportierenden Datenbank.",
     7, 7, 170, 18, 0},
    {IDC_DATENQUELLEN, ControlKind::ListBox, "", 7, 28, 170, 112,
     Ctl::Border | Ctl::VScroll | Ctl::Sort | Ctl::TabStop | Ctl::Group},
    {IDC_ANMELDUNG_LABEL, ControlKind::Static,
     "Bitte geben Sie die zu importierende Tabelle, sowie Name und Passwort für die "
     "Datenbankanmeldung ein:", 186, 7, 150, 26, Ctl::Disabled},
    {IDC_TABELLE_LABEL, ControlKind::Static, "Tabellenname:", 186, 40, 150, 8, Ctl::Disabled},
    {IDC_TABELLE, ControlKind::Edit, "", 186, 50, 150, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Disabled},
    {IDC_NAME_LABEL, ControlKind::Static, "Name:", 186, 68, 150, 8, Ctl::Disabled},
    {IDC_NAME, ControlKind::Edit, "", 186, 78, 150, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Disabled},
    {IDC_PASSWORT_LABEL, ControlKind::Static, "Passwort:", 186, 96, 150, 8, Ctl::Disabled},
    {IDC_PASSWORT, ControlKind::Edit, "", 186, 106, 150, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::Password | Ctl::TabStop | Ctl::Disabled},
    {IDOK, ControlKind::PushButton, "Anmelden", 228, 126, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 284, 126, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    155, "ODBC-Datenquellen", "Tahoma", 8, 343, 147, kStyle, kControls};

} // namespace OdbcQuelleTemplate
