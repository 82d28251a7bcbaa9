/*
 * Holds the dialog as constant rows, three switches above two buttons, which kTemplate joins to
 * the title, the font and the size. Nothing starts disabled, so "Ausführen..." can be pressed with
 * no switch set.
 */
#pragma once
// Dialog 176, the reconciliation of the office product's senders: its three switches.

#include "DialogTemplate.h"

namespace PellformAbgleichTemplate {

inline constexpr int IDC_AKTUALISIEREN = 1154;
// The text of this switch has a line break, so its row is 18 high instead of 10; it ends at 22 +
// 18 = 40, and the next switch starts at 45.
inline constexpr int IDC_ENTFERNEN = 1155;
// The same numbers 1154 to 1156 name other switches in the contacts dialog; the namespaces keep
// them apart.
inline constexpr int IDC_ANLEGEN = 1156;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_AKTUALISIEREN, ControlKind::CheckBox,
     "Interne Absenderdaten/-adressen aus dem externen Bestand aktualisieren.",
     7, 7, 290, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_ENTFERNEN, ControlKind::CheckBox,
     "Interne Pellform-Daten entfernen, falls extern nicht vorhanden.\nDie Adressen bleiben "
     "erhalten.", 7, 22, 290, 18, Ctl::Auto | Ctl::TabStop},
    {IDC_ANLEGEN, ControlKind::CheckBox,
     "Falls externer Absender intern fehlt, Adresse und Pellform-Daten intern neu anlegen.",
     7, 45, 290, 10, Ctl::Auto | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Ausführen...", 189, 63, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 245, 63, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    176, "Pellform-Abgleich", "Tahoma", 8, 304, 84, kStyle, kControls};

} // namespace PellformAbgleichTemplate
