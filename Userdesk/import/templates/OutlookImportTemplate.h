/*
 * Keeps the layout as constant rows that kTemplate ties to the title, the font and the size of the
 * dialog. The two group boxes are rows like the others and own nothing: a control appears inside a
 * frame only because its coordinates lie there. The lower frame runs from 58 to 58 + 96 = 154 and
 * its last switch ends at 144, so a further row of switches needs a taller frame, lower buttons
 * and a greater height. "Ausführen..." starts disabled and has to be enabled by the dialog.
 */
#pragma once
// Dialog 172, the import of contacts: the chosen contacts (a vCard file or a folder of them)
// with the button that chooses them, and the switches of the import.

#include "DialogTemplate.h"

namespace OutlookImportTemplate {

inline constexpr int IDC_ORDNER_GRUPPE = 1128;
// Shows the choice as plain text. Its row carries NoPrefix because a folder or file name may
// contain an ampersand, which would otherwise be taken as the mark of a shortcut key.
inline constexpr int IDC_ORDNER = 1129;
inline constexpr int IDC_OPTIONEN = 1130;
inline constexpr int IDC_AUSWAEHLEN = 1152;
inline constexpr int IDC_GESCHAEFTLICH = 1153;
inline constexpr int IDC_PRIVAT = 1154;
inline constexpr int IDC_WEITERE = 1155;
inline constexpr int IDC_NOTIZEN = 1156;
inline constexpr int IDC_KATEGORIEN = 1157;
inline constexpr int IDC_VARIANTEN = 1158;
inline constexpr int IDC_PRIVATE_KONTAKTE = 1159;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// Flags that all seven switches share. The first one adds Group, and the next row with Group is
// "Ausführen...", so the switches form one group between them.
inline constexpr std::uint64_t kBox = Ctl::Auto | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_ORDNER_GRUPPE, ControlKind::GroupBox, "Ausgewählter Kontakteordner", 7, 4, 300, 50, 0},
    {IDC_ORDNER, ControlKind::Static, "Standard Kontakteordner", 14, 16, 286, 18, Ctl::NoPrefix},
    {IDC_AUSWAEHLEN, ControlKind::PushButton, "Kontaktordner auswählen...", 200, 35, 100, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_OPTIONEN, ControlKind::GroupBox, "Import-Optionen", 7, 58, 300, 96, 0},
    {IDC_GESCHAEFTLICH, ControlKind::CheckBox, "Geschäftsadressen", 14, 70, 90, 10,
     kBox | Ctl::Group},
    {IDC_PRIVAT, ControlKind::CheckBox, "Privatadressen", 108, 70, 90, 10, kBox},
    {IDC_WEITERE, ControlKind::CheckBox, "Weitere Adressen", 202, 70, 98, 10, kBox},
    {IDC_VARIANTEN, ControlKind::CheckBox,
     "Mehrfachanschriften in einem Kontakt als Varianten importieren, sonst eigene Adresse",
     14, 86, 286, 18, kBox},
    {IDC_NOTIZEN, ControlKind::CheckBox, "Notizen importieren", 14, 106, 286, 10, kBox},
    {IDC_KATEGORIEN, ControlKind::CheckBox, "Kategorien als Attribute importieren",
     14, 120, 286, 10, kBox},
    {IDC_PRIVATE_KONTAKTE, ControlKind::CheckBox, "Private Kontakte als 'Privat' importieren",
     14, 134, 286, 10, kBox},
    {IDOK, ControlKind::PushButton, "Ausführen...", 199, 160, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group | Ctl::Disabled},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 255, 160, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    172, "Import von Outlook-Kontakten", "Tahoma", 8, 314, 181, kStyle, kControls};

} // namespace OutlookImportTemplate
