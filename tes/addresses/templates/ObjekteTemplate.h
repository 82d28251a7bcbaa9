#pragma once
// Dialog 159: the documents page of the address sheet. The list of the address's documents
// fills the upper part; below it the group with the comment and the settings of the document
// chosen in the list, then the buttons of the list and the page's main buttons.

#include "DialogTemplate.h"

namespace ObjekteTemplate {

enum Control {
    IDC_LISTE = 1140,
    IDC_STUFE = 1146,
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_VORLAGE = 1154,
    IDC_SPEICHERN = 1187,
    IDC_NEU = 1188,
    IDC_AENDERN = 1189,
    IDC_ENTFERNEN = 1190,
    IDC_KOMMENTAR = 1290,
    IDC_LABEL_STUFE = 1367,
    IDC_LABEL_VORLAGE = 1368,
    IDC_LABEL_BENUTZER = 1369,
    IDC_GRUPPE = 1370,
    IDC_OEFFNEN = 1388,
    IDC_PRIVAT = 1390,
    IDC_BENUTZER = 1391,
};

namespace Layout {
inline constexpr int kLeft = 6, kFull = 450;
inline constexpr int kListHeight = 148;
inline constexpr int kGroupTop = kListHeight + 10;
inline constexpr int kGroupHeight = 92;
// The settings column inside the group: labels, then their fields.
inline constexpr int kSettings = 276, kSettingsField = 364, kSettingsWidth = 86;
constexpr int Setting(int row) {
    return kGroupTop + 14 + row * 18;
}
inline constexpr int kButtons = kGroupTop + kGroupHeight + 8;
inline constexpr int kIcon = 16;
inline constexpr int kHeight = kButtons + kIcon + 6;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LISTE, C::ListView, "", kLeft, 6, kFull, kListHeight - 2,
     Ctl::FullRowSelect | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::Border | Ctl::TabStop | Ctl::Group},
    {IDC_GRUPPE, C::GroupBox, "Kommentar und Einstellungen", kLeft, kGroupTop, kFull, kGroupHeight, 0},
    {IDC_KOMMENTAR, C::Edit, "", kLeft + 6, kGroupTop + 12, 256, kGroupHeight - 18,
     Ctl::MultiLine | Ctl::AutoVScroll | Ctl::VScroll | Ctl::Border | Ctl::TabStop | Ctl::Group},
    {IDC_PRIVAT, C::CheckBox, "Privat", kSettings, Setting(0), 80, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_LABEL_STUFE, C::Static, "Sicherheitsstufe:", kSettings, Setting(1) + 2, 86, 9, kLabelStyle},
    {IDC_STUFE, C::ComboBox, "", kSettingsField, Setting(1), 36, 90, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_LABEL_VORLAGE, C::Static, "Wiedervorlegen am:", kSettings, Setting(2) + 2, 86, 9, kLabelStyle},
    {IDC_VORLAGE, C::Custom, "", kSettingsField, Setting(2), kSettingsWidth, 12, Ctl::TabStop},
    {IDC_LABEL_BENUTZER, C::Static, "Für Benutzer:", kSettings, Setting(3) + 2, 86, 9, kLabelStyle},
    {IDC_BENUTZER, C::ComboBox, "", kSettingsField, Setting(3), kSettingsWidth, 120, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    // The page's navigation, the list's buttons and saving.
    {IDC_VORHERIGE, C::PushButton, "", kLeft, kButtons, kIcon, kIcon, Ctl::Icon | Ctl::TabStop | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", kLeft + 18, kButtons, kIcon, kIcon, Ctl::Icon | Ctl::TabStop},
    {IDC_NEU, C::PushButton, "Neu...", kLeft + 48, kButtons + 1, 62, 14, Ctl::TabStop},
    {IDC_AENDERN, C::PushButton, "Ändern", kLeft + 114, kButtons + 1, 62, 14, Ctl::TabStop},
    {IDC_ENTFERNEN, C::PushButton, "Entfernen", kLeft + 180, kButtons + 1, 62, 14, Ctl::TabStop},
    {IDC_OEFFNEN, C::PushButton, "Dokument öffnen", kLeft + 246, kButtons + 1, 80, 14, Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kLeft + kFull - 62, kButtons + 1, 62, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{159,        "Dokumente", "MS Sans Serif", 8,
                                          kFull + 12, kHeight,     Dlg::Child,      kControls};

} // namespace ObjekteTemplate
