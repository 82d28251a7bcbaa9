/*
 * Describes the import wizard as constant data: control numbers, styles and the table of controls.
 * The upper frame offers a finished filter, the lower one the four steps that compose one. Of the
 * step buttons only the first starts enabled, so the dialog has to release the others as the work
 * proceeds. There is no cancel button; the window is closed by its title bar.
 */
#pragma once
// Dialog 145, the import wizard: above, the list of the built-in imports and the archived
// filters with reset, archive and delete beside it; below, the four steps of composing a
// filter, each with its button and the line of its state; beside the structure the character
// set the run reads a text file in.

#include "DialogTemplate.h"

namespace ImportTemplate {

// Archiving and deleting use 4 and 3, just above IDOK (1) and IDCANCEL (2). Both buttons start
// disabled, while the reset button is enabled from the start.
inline constexpr int IDC_ARCHIVIEREN = 4;
inline constexpr int IDC_LOESCHEN = 3;
// Allows one selected row, and ShowSelAlways keeps it visible while the focus is on the buttons
// beside it.
inline constexpr int IDC_FILTERLISTE = 1078;
inline constexpr int IDC_ZURUECKSETZEN = 1092;
inline constexpr int IDC_ODBC = 1069;
inline constexpr int IDC_TEXTDATEI = 1070;
inline constexpr int IDC_SCHRITT1 = 1066;
inline constexpr int IDC_SCHRITT2 = 1071;
inline constexpr int IDC_SCHRITT3 = 1067;
// The fourth step is the dialog's OK, so its click arrives as IDOK and not under a number of its
// own. It starts disabled and is not marked as the default button.
inline constexpr int IDC_SCHRITT4 = IDOK;
// The state lines of the steps start empty. NoPrefix shows an "&" in a source name as it is.
inline constexpr int IDC_QUELLE = 1095;
inline constexpr int IDC_STRUKTUR = 1093;
inline constexpr int IDC_ZUWEISUNG = 1094;
// Shares its row with IDC_STRUKTUR, which ends at 172 while this one starts at 176; a longer
// structure text would not fit beside it.
inline constexpr int IDC_ZEICHENSATZ = 1096;
inline constexpr int IDC_ALTERNATIVE_A = 1128;
inline constexpr int IDC_ALTERNATIVE_B = 1129;
// Narrower than the labels of the other steps, 130 against 224, because the choice of the source
// kind follows in the same row at 148.
inline constexpr int IDC_LABEL1 = 1130;
inline constexpr int IDC_LABEL2 = 1131;
inline constexpr int IDC_LABEL3 = 1132;
inline constexpr int IDC_LABEL4 = 1133;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_ALTERNATIVE_A, ControlKind::GroupBox, "Alternative A: Archivierten Importfilter laden",
     7, 4, 316, 106, 0},
    {IDC_FILTERLISTE, ControlKind::ListView, "", 14, 17, 222, 86,
     Ctl::Border | Ctl::FullRowSelect | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::NoSortHeader |
         Ctl::TabStop | Ctl::Group},
    {IDC_ZURUECKSETZEN, ControlKind::PushButton, "Zurücksetzen", 244, 17, 72, 14, Ctl::TabStop},
    {IDC_ARCHIVIEREN, ControlKind::PushButton, "Archivieren...", 244, 35, 72, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 244, 53, 72, 14,
     Ctl::TabStop | Ctl::Disabled},

    {IDC_ALTERNATIVE_B, ControlKind::GroupBox, "Alternative B: Importfilter zusammenstellen",
     7, 114, 316, 132, 0},
    {IDC_LABEL1, ControlKind::Static, "Schritt 1: Datenquelle suchen", 14, 128, 130, 8, 0},
    {IDC_ODBC, ControlKind::RadioButton, "ODBC-Quelle", 148, 127, 60, 10,
     Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_TEXTDATEI, ControlKind::RadioButton, "Textdatei", 148, 127, 60, 10, Ctl::Auto},
    {IDC_SCHRITT1, ControlKind::PushButton, "Ausführen...", 244, 125, 72, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_QUELLE, ControlKind::Static, "", 22, 141, 294, 8, Ctl::NoPrefix},
    {IDC_LABEL2, ControlKind::Static, "Schritt 2: Struktur ermitteln", 14, 159, 224, 8, 0},
    {IDC_SCHRITT2, ControlKind::PushButton, "Ausführen...", 244, 156, 72, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_STRUKTUR, ControlKind::Static, "", 22, 172, 150, 8, Ctl::NoPrefix},
    {IDC_ZEICHENSATZ, ControlKind::Static, "", 176, 172, 140, 8, Ctl::NoPrefix},
    {IDC_LABEL3, ControlKind::Static, "Schritt 3: Felder zuweisen, prüfen und einstellen",
     14, 190, 224, 8, 0},
    {IDC_SCHRITT3, ControlKind::PushButton, "Ausführen...", 244, 187, 72, 14,
     Ctl::TabStop | Ctl::Disabled},
    {IDC_ZUWEISUNG, ControlKind::Static, "", 22, 203, 294, 8, Ctl::NoPrefix},
    {IDC_LABEL4, ControlKind::Static, "Schritt 4: Import der Datenquelle in Tessaro durchführen",
     14, 221, 224, 8, 0},
    {IDC_SCHRITT4, ControlKind::PushButton, "Ausführen...", 244, 218, 72, 14,
     Ctl::TabStop | Ctl::Disabled},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{145, "Import", "Tahoma", 8, 330, 253, kStyle, kControls};

} // namespace ImportTemplate
