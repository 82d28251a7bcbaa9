/*
 * Describes two dialogs as constant data: a main one with a list, a form and buttons, and a small
 * one that offers a list box to choose from. Each has its own enum of numbers, its own rows and
 * its own template, while kStyle is shared, so a change to it alters both windows. The enums are
 * unscoped in one namespace, which means that a name may occur in only one of them.
 */
#pragma once
// Dialog 136, the attributes: the list of attributes with their level, the name, level,
// assignment, description and warning of the chosen one, and the buttons Neu, Ändern, Löschen,
// Erweitern... and Beenden. Dialog 137 extends one attribute by another.

#include "DialogTemplate.h"

namespace AttributeTemplate {

enum Control {
    IDC_WARNTEXT = 1003,
    // The Auto style makes the box toggle its own mark on a click, so a handler reads the state
    // and need not set it.
    IDC_PERMANENT = 1006,
    // SingleSel limits the list to one chosen row, matching the single form below it.
    // ShowSelAlways keeps that row marked while the focus is in the edits.
    IDC_LISTE = 1010,
    IDC_NAME = 1011,
    IDC_STUFE = 1013,
    IDC_BESCHREIBUNG = 1014,
    IDC_ZUWEISUNG = 1015,
    // Button of the main dialog; the button with nearly the same caption in the second dialog is
    // IDC_ERWEITERN_JETZT.
    IDC_ERWEITERN = 1016,
    IDC_LOESCHEN = 1017,
    IDC_AENDERN = 1019,
    IDC_NEU = 1020,
    IDC_NAME_LABEL = 1227,
    IDC_STUFE_LABEL = 1228,
    IDC_BESCHREIBUNG_LABEL = 1230,
    IDC_WARNTEXT_LABEL = 1231,
    IDC_ZUWEISUNG_LABEL = 1232,
};

// These numbers need to be unique only within dialog 137, because the two windows look up their
// controls separately.
enum ExtendControl {
    IDC_ATTRIBUTE = 1001,
    IDC_ERWEITERN_JETZT = 1007,
    // Its caption carries the placeholder %Attributname%, to be replaced before the user sees it.
    // The line break in it is why the row is 18 high instead of 8.
    IDC_ERWEITERT = 1160,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// DropDownList allows a choice from the list but no typing, so level and assignment can only take
// entries that were filled in.
inline constexpr std::uint64_t kDrop = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 245, 110,
     Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::NoSortHeader |
         Ctl::FullRowSelect | Ctl::Group},
    {IDC_NAME_LABEL, ControlKind::Static, "Attributsbezeichnung:", 7, 122, 120, 8, 0},
    {IDC_NAME, ControlKind::Edit, "", 7, 132, 120, 13, kEdit | Ctl::Group},
    {IDC_STUFE_LABEL, ControlKind::Static, "Sicherheitsstufe:", 132, 122, 60, 8, 0},
    {IDC_STUFE, ControlKind::ComboBox, "", 132, 132, 40, 100, kDrop},
    {IDC_ZUWEISUNG_LABEL, ControlKind::Static, "Zuweisung:", 197, 122, 80, 8, 0},
    {IDC_ZUWEISUNG, ControlKind::ComboBox, "", 197, 132, 116, 100, kDrop},
    {IDC_BESCHREIBUNG_LABEL, ControlKind::Static, "Beschreibung des Attributs:", 7, 150, 200, 8, 0},
    {IDC_BESCHREIBUNG, ControlKind::Edit, "", 7, 160, 306, 13, kEdit},
    {IDC_WARNTEXT_LABEL, ControlKind::Static, "Warnmeldung:", 7, 178, 200, 8, 0},
    {IDC_WARNTEXT, ControlKind::Edit, "", 7, 188, 306, 13, kEdit},
    {IDC_PERMANENT, ControlKind::CheckBox, "permanente Warnung", 7, 206, 200, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_NEU, ControlKind::PushButton, "Neu", 259, 7, 54, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 259, 25, 54, 14, Ctl::TabStop},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 259, 43, 54, 14, Ctl::TabStop},
    {IDC_ERWEITERN, ControlKind::PushButton, "Erweitern...", 259, 61, 54, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 259, 103, 54, 14, Ctl::Default | Ctl::TabStop},
};

// Here the default button is Erweitern and IDCANCEL leaves the dialog, whereas the main dialog has
// IDOK as its default and no cancel button.
inline constexpr ControlTemplate kExtendControls[] = {
    {IDC_ERWEITERT, ControlKind::Static, "%Attributname%\nwird erweitert durch:", 7, 7, 150, 18, 0},
    {IDC_ATTRIBUTE, ControlKind::ListBox, "", 7, 28, 150, 100,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_ERWEITERN_JETZT, ControlKind::PushButton, "Erweitern", 164, 28, 50, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 164, 46, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{136, "Attribute", "MS Sans Serif", 8,
                                          320, 224,         kStyle,          kControls};
// The size follows from the rows plus a margin of 7: 164 + 50 + 7 = 221 wide and 28 + 100 + 7 =
// 135 high.
inline constexpr DialogTemplate kExtend{137,    "Attribut erweitern", "MS Sans Serif", 8, 221, 135,
                                        kStyle, kExtendControls};

} // namespace AttributeTemplate
