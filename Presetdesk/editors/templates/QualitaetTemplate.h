#pragma once
// Dialog 250, the address quality checks: the tree of checks with check boxes, the buttons of
// the analysis, the report and the forwarding, the choice how results are forwarded, and a
// status line. The window's close box ends it.

#include "DialogTemplate.h"

namespace QualitaetTemplate {

enum Control {
    IDC_PRUEFUNGEN = 1236,
    IDC_BERICHT = 1237,
    IDC_WEITERGEBEN = 1238,
    IDC_WEITERGABE = 1239,
    IDC_KEINE_WEITERGABE = 1240,
    IDC_WIEDERVORLAGE = 1241,
    IDC_ALTE_LOESCHEN = 1242,
    IDC_STATUS = 1243,
    // "Analyse" is the OK button.
    IDC_ANALYSE = IDOK,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_PRUEFUNGEN, ControlKind::TreeView, "", 7, 7, 210, 196,
     Ctl::Border | Ctl::TabStop | Ctl::HasButtons | Ctl::HasLines | Ctl::LinesAtRoot |
         Ctl::CheckBoxes | Ctl::ShowSelAlways | Ctl::Group},
    {IDC_ANALYSE, ControlKind::PushButton, "Analyse", 224, 7, 112, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDC_BERICHT, ControlKind::PushButton, "Bericht in Zwischenablage", 224, 25, 112, 14,
     Ctl::TabStop},
    {IDC_WEITERGEBEN, ControlKind::PushButton, "Ergebnisse weitergeben", 224, 43, 112, 14,
     Ctl::TabStop},
    {IDC_WEITERGABE, ControlKind::GroupBox, "Weitergabe der Ergebnisse", 224, 64, 112, 44, 0},
    {IDC_KEINE_WEITERGABE, ControlKind::RadioButton, "keine Weitergabe", 231, 76, 100, 10,
     Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_WIEDERVORLAGE, ControlKind::RadioButton, "über die Wiedervorlage", 231, 90, 100, 10,
     Ctl::Auto},
    {IDC_ALTE_LOESCHEN, ControlKind::PushButton, "Alte Wiedervorlagen löschen", 224, 189, 112,
     14, Ctl::TabStop | Ctl::Group},
    {IDC_STATUS, ControlKind::Static, "", 7, 209, 329, 9, Ctl::NoPrefix},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    250, "Qualitätssicherung", "MS Sans Serif", 8, 343, 224, kStyle, kControls};

} // namespace QualitaetTemplate
