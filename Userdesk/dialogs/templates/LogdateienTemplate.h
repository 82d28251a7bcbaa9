#pragma once
// Dialog 138, the log files: on the left the frame of the log with its four buttons (switch,
// export, reset, check), on the right the frame of the statistics with the span of the log and
// its number of rows; the close button below.

#include "DialogTemplate.h"

namespace LogdateienTemplate {

inline constexpr int IDC_VON = 1001;
inline constexpr int IDC_BIS = 1002;
inline constexpr int IDC_ANZAHL = 1003;
inline constexpr int IDC_AUSSCHALTEN = 1040;
inline constexpr int IDC_EXPORTIEREN = 1041;
inline constexpr int IDC_ZURUECKSETZEN = 1042;
inline constexpr int IDC_PRUEFEN = 1043;
inline constexpr int IDC_LOGDATEI_FRAME = 1128;
inline constexpr int IDC_STATISTIK_FRAME = 1129;
inline constexpr int IDC_LAUFZEIT_LABEL = 1130;
inline constexpr int IDC_ANZAHL_LABEL = 1131;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LOGDATEI_FRAME, ControlKind::GroupBox, "Logdatei", 7, 4, 86, 96, 0},
    {IDC_AUSSCHALTEN, ControlKind::PushButton, "Ausschalten", 14, 17, 72, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_EXPORTIEREN, ControlKind::PushButton, "Exportieren...", 14, 37, 72, 14, Ctl::TabStop},
    {IDC_ZURUECKSETZEN, ControlKind::PushButton, "Zurücksetzen", 14, 57, 72, 14, Ctl::TabStop},
    {IDC_PRUEFEN, ControlKind::PushButton, "Integrität...", 14, 77, 72, 14, Ctl::TabStop},

    {IDC_STATISTIK_FRAME, ControlKind::GroupBox, "Statistik", 100, 4, 170, 96, 0},
    {IDC_LAUFZEIT_LABEL, ControlKind::Static, "Laufzeit:", 107, 19, 156, 8, 0},
    {IDC_VON, ControlKind::Static, "von", 115, 31, 148, 8, 0},
    {IDC_BIS, ControlKind::Static, "bis", 115, 43, 148, 8, 0},
    {IDC_ANZAHL_LABEL, ControlKind::Static, "Anzahl Log-Datensätze:", 107, 63, 156, 8, 0},
    {IDC_ANZAHL, ControlKind::Static, "12345", 115, 75, 148, 8, 0},

    {IDOK, ControlKind::PushButton, "Beenden", 220, 107, 50, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    138, "Logdateien verwalten", "Tahoma", 8, 277, 128, kStyle, kControls};

} // namespace LogdateienTemplate
