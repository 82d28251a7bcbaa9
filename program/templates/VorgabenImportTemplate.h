/*
 * Constant data for one dialog, with styles shared by its rows kept in named constants. Each
 * section's progress bar has the id of its check box plus one, as with 1108 and 1109. The ids do
 * not follow the order on screen: 1120 stands between 1114 and 1116, so a section cannot be found
 * by counting ids upwards.
 */
#pragma once
// Dialog 200, the import of the shipped defaults: the note, one check box with its progress bar
// per section (the initialisation first, shown only when the import runs by itself), and the
// two buttons.

#include "DialogTemplate.h"

namespace VorgabenImportTemplate {

// The default button carries this id and not IDOK, so pressing it does not arrive as IDOK.
inline constexpr int IDC_IMPORT = 4;
inline constexpr int IDC_HINT_GROUP = 1107;
inline constexpr int IDC_HINT = 1122;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// Shared by the eight check boxes; the first adds Ctl::Group, and the next Group is on the import
// button, so the rows between form one group. They stand 14 apart, from 64 to 64 + 7 * 14 = 162.
inline constexpr std::uint64_t kCheck = Ctl::Auto | Ctl::TabStop;
// The bars have no TabStop, so the Tab key goes from check box to check box.
inline constexpr std::uint64_t kBar = Ctl::Border | Ctl::Smooth;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_HINT_GROUP, ControlKind::GroupBox, "Hinweis", 7, 4, 236, 54, 0},
    {IDC_HINT, ControlKind::Static,
     "Mit diesem Menüpunkt können Sie die von Tessaro vorgegebenen Daten importieren bzw. wieder "
     "auf ihre ursprünglichen Werte zurücksetzen. Bereits vorhandene Daten werden jedoch "
     "überschrieben!",
     14, 15, 222, 38, 0},
    {1123, ControlKind::CheckBox, "Initialiserung", 14, 64, 90, 10, kCheck | Ctl::Group},
    {1124, ControlKind::Progress, "", 108, 64, 128, 10, kBar},
    {1108, ControlKind::CheckBox, "Anredevorgaben", 14, 78, 90, 10, kCheck},
    {1109, ControlKind::Progress, "", 108, 78, 128, 10, kBar},
    {1110, ControlKind::CheckBox, "Etiketten", 14, 92, 90, 10, kCheck},
    {1111, ControlKind::Progress, "", 108, 92, 128, 10, kBar},
    {1112, ControlKind::CheckBox, "Ländercodes", 14, 106, 90, 10, kCheck},
    {1113, ControlKind::Progress, "", 108, 106, 128, 10, kBar},
    {1114, ControlKind::CheckBox, "Bankleitzahlen", 14, 120, 90, 10, kCheck},
    {1115, ControlKind::Progress, "", 108, 120, 128, 10, kBar},
    {1120, ControlKind::CheckBox, "Postleitzahlen", 14, 134, 90, 10, kCheck},
    {1121, ControlKind::Progress, "", 108, 134, 128, 10, kBar},
    {1116, ControlKind::CheckBox, "Komm-Medien", 14, 148, 90, 10, kCheck},
    {1117, ControlKind::Progress, "", 108, 148, 128, 10, kBar},
    {1118, ControlKind::CheckBox, "Ausgabeformate", 14, 162, 90, 10, kCheck},
    {1119, ControlKind::Progress, "", 108, 162, 128, 10, kBar},
    {IDC_IMPORT, ControlKind::PushButton, "Importieren", 131, 181, 54, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 189, 181, 54, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    200, "Standardvorgaben importieren", "Tahoma", 8, 250, 202, kStyle, kControls};

} // namespace VorgabenImportTemplate
