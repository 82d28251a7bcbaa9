/*
 * Holds the dialog as constant tables: kTemplate names the number, caption, font, size and style
 * and points to kControls, which places the controls. The list fills the upper part, 7 + 486 + 7 =
 * 500 units across, with the fields for one entry below it and the buttons at the right. Labels
 * stand 10 units above their fields, so the two rows have to be moved together. Beenden carries
 * IDOK and there is no IDCANCEL button.
 */
#pragma once
// Dialog 173, the country codes: the list of countries with their address settings, the code,
// name and post-office-box word, the four postcode and town switches, the town-line layout, the
// Asia switch, the note on the '!' mark, and the buttons Neu, Ändern, Löschen and Beenden.

#include "DialogTemplate.h"

namespace LaendercodesTemplate {

// The values are not consecutive, and IDC_LISTE, IDC_HINWEIS and IDC_HINWEIS_TEXT have the same
// numbers as in KommMedienTemplate. The namespace keeps the names of the two dialogs apart.
enum Control {
    IDC_CODE = 1000,
    IDC_LAND = 1001,
    IDC_POSTFACH = 1002,
    IDC_NEU = 1053,
    // A drop-down list whose height of 100 includes the opened list. The closed field is much
    // lower, so the check boxes at 181 do not collide with it.
    IDC_ORTKONV = 1154,
    IDC_LOESCHEN = 1184,
    IDC_LISTE = 1186,
    // The four switches and IDC_ASIEN share one row, 60 units apart and 55 wide: 7, 67, 127, 187
    // and 247.
    IDC_PFPLZ = 1202,
    IDC_PFORT = 1203,
    IDC_GKPLZ = 1204,
    IDC_GKORT = 1205,
    IDC_AENDERN = 1206,
    IDC_ASIEN = 1207,
    // The group box only; the words go into IDC_HINWEIS_TEXT. In GlobalEinstTemplate the same name
    // means the text itself.
    IDC_HINWEIS = 1227,
    IDC_HINWEIS_TEXT = 1228,
    IDC_CODE_LABEL = 1229,
    IDC_LAND_LABEL = 1230,
    IDC_POSTFACH_LABEL = 1231,
    IDC_ORTKONV_LABEL = 1232,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// Without Ctl::Group, which IDC_CODE adds as the first of the edits.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 486, 140,
     Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::NoSortHeader |
         Ctl::FullRowSelect | Ctl::Group},
    {IDC_CODE_LABEL, ControlKind::Static, "Ländercode", 7, 152, 48, 8, 0},
    {IDC_CODE, ControlKind::Edit, "", 7, 162, 48, 13, kEdit | Ctl::Group},
    {IDC_LAND_LABEL, ControlKind::Static, "Land", 60, 152, 142, 8, 0},
    {IDC_LAND, ControlKind::Edit, "", 60, 162, 142, 13, kEdit},
    {IDC_POSTFACH_LABEL, ControlKind::Static, "Postfachname", 207, 152, 90, 8, 0},
    {IDC_POSTFACH, ControlKind::Edit, "", 207, 162, 90, 13, kEdit},
    {IDC_ORTKONV_LABEL, ControlKind::Static, "Ortkonv.", 302, 152, 120, 8, 0},
    {IDC_ORTKONV, ControlKind::ComboBox, "", 302, 162, 120, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_PFPLZ, ControlKind::CheckBox, "PFPLZ", 7, 181, 55, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_PFORT, ControlKind::CheckBox, "PFORT", 67, 181, 55, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_GKPLZ, ControlKind::CheckBox, "GKPLZ", 127, 181, 55, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_GKORT, ControlKind::CheckBox, "GKORT", 187, 181, 55, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_ASIEN, ControlKind::CheckBox, "Asien", 247, 181, 55, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 197, 415, 28, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 208, 401, 12, 0},
    {IDC_NEU, ControlKind::PushButton, "Neu", 443, 152, 50, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 443, 170, 50, 14, Ctl::TabStop},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 443, 188, 50, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 443, 211, 50, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{173,
                                          "Ländercodes (nach DIN 23166/ISO 3166) verwalten",
                                          "MS Sans Serif",
                                          8,
                                          500,
                                          232,
                                          kStyle,
                                          kControls};

} // namespace LaendercodesTemplate
