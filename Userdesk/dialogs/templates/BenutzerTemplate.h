#pragma once
// Dialog 132, the users: the user list across the top; below it on the left the names, the
// password (only where the logon checks it against the stored hash), group, level and the
// globalisation right, on the right the user attribute with its effect and the mobility scheme
// in a frame that carries its title, with the scheme's description; the buttons along the
// bottom. The check box "Grob-Intranet" and its label stay hidden.

#include "DialogTemplate.h"

namespace BenutzerTemplate {

inline constexpr int IDC_BENUTZERLISTE = 1011;
inline constexpr int IDC_STUFE = 1012;
inline constexpr int IDC_NAME = 1013;
inline constexpr int IDC_ATTRIBUT = 1014;
inline constexpr int IDC_WIRKUNG = 1015;
inline constexpr int IDC_PASSWORT = 1016;
inline constexpr int IDC_NEU = 1018;
inline constexpr int IDC_VOLLERNAME = 1020;
inline constexpr int IDC_AENDERN = 1021;
inline constexpr int IDC_LOESCHEN = 1022;
inline constexpr int IDC_GRUPPE = 1027;
inline constexpr int IDC_SCHEMA = 1028;
inline constexpr int IDC_GLOBAL = 1043;
inline constexpr int IDC_INTRANET = 1044;
inline constexpr int IDC_NAME_LABEL = 1128;
inline constexpr int IDC_VOLLERNAME_LABEL = 1129;
inline constexpr int IDC_GRUPPE_LABEL = 1130;
inline constexpr int IDC_STUFE_LABEL = 1131;
inline constexpr int IDC_ATTRIBUT_LABEL = 1132;
inline constexpr int IDC_WIRKUNG_LABEL = 1134;
inline constexpr int IDC_INTRANET_LABEL = 1135;
inline constexpr int IDC_PASSWORT_LABEL = 1136;
inline constexpr int IDC_SCHEMA_FRAME = 1373;
inline constexpr int IDC_SCHEMA_TEXT = 1385;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
inline constexpr std::uint64_t kDrop = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;
inline constexpr std::uint64_t kButton = Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_BENUTZERLISTE, ControlKind::ListView, "", 7, 7, 426, 112,
     Ctl::Border | Ctl::FullRowSelect | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::NoSortHeader |
         Ctl::TabStop},

    {IDC_NAME_LABEL, ControlKind::Static, "Name:", 7, 128, 62, 8, 0},
    {IDC_NAME, ControlKind::Edit, "", 72, 126, 128, 12, kEdit | Ctl::Group},
    {IDC_VOLLERNAME_LABEL, ControlKind::Static, "Vollst. Name:", 7, 144, 62, 8, 0},
    {IDC_VOLLERNAME, ControlKind::Edit, "", 72, 142, 128, 12, kEdit},
    {IDC_PASSWORT_LABEL, ControlKind::Static, "Paßwort:", 7, 160, 62, 8, 0},
    {IDC_PASSWORT, ControlKind::Edit, "", 72, 158, 128, 12, kEdit | Ctl::Password},
    {IDC_GRUPPE_LABEL, ControlKind::Static, "Benutzergruppe:", 7, 176, 62, 8, 0},
    {IDC_GRUPPE, ControlKind::ComboBox, "", 72, 174, 128, 90, kDrop},
    {IDC_STUFE_LABEL, ControlKind::Static, "Sicherheitsstufe:", 7, 192, 62, 8, 0},
    {IDC_STUFE, ControlKind::ComboBox, "", 72, 190, 40, 80, kDrop},
    {IDC_GLOBAL, ControlKind::CheckBox, "Globalisierungsrechte", 72, 208, 128, 10,
     Ctl::Auto | Ctl::TabStop},
    {IDC_INTRANET_LABEL, ControlKind::Static, "Grob-Intranet:", 7, 224, 62, 8, 0},
    {IDC_INTRANET, ControlKind::CheckBox, "", 72, 223, 12, 10, Ctl::Auto | Ctl::TabStop},

    {IDC_ATTRIBUT_LABEL, ControlKind::Static, "Benutzerattribut:", 214, 128, 68, 8, 0},
    {IDC_ATTRIBUT, ControlKind::ComboBox, "", 284, 126, 149, 120, kDrop | Ctl::Group},
    {IDC_WIRKUNG_LABEL, ControlKind::Static, "Verhalten der Adressen mit diesem Attribut:", 214,
     144, 219, 8, 0},
    {IDC_WIRKUNG, ControlKind::ComboBox, "", 214, 154, 219, 80, kDrop},
    {IDC_SCHEMA_FRAME, ControlKind::GroupBox, "Mobilitätsschema:", 214, 170, 219, 70, 0},
    {IDC_SCHEMA, ControlKind::ComboBox, "", 220, 182, 207, 80, kDrop},
    {IDC_SCHEMA_TEXT, ControlKind::Static, "", 220, 198, 207, 38, 0},

    {IDC_NEU, ControlKind::PushButton, "Neu", 214, 246, 50, 14, kButton | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 270, 246, 50, 14, kButton},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 326, 246, 50, 14, kButton},
    {IDOK, ControlKind::PushButton, "Beenden", 383, 246, 50, 14, kButton | Ctl::Default},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    132, "Benutzer verwalten", "Tahoma", 8, 440, 267, kStyle, kControls};

} // namespace BenutzerTemplate
