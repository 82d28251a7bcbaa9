/*
 * Holds the label dialog as constant data: a list across the full width, below it a form in two
 * halves and a row of buttons. The left half pairs its measures in two columns, at x = 100 for the
 * horizontal and x = 145 for the vertical value, with small headings above. The right half has the
 * choices and the font. Control numbers the rows, kControls places them and kTemplate adds title,
 * font and size.
 */
#pragma once
// Dialog 140, the label definitions: the list of every sheet, the form of one sheet (name,
// size, gaps, counts, shift of the address, paper kind and margins, alignment, owner, printer,
// font) and Neu, Ändern, Löschen, Beenden.

#include "DialogTemplate.h"

namespace EtikettenTemplate {

// Names with IDC_L_ are the captions, numbered from 1227; the rest are fields and buttons. Beenden
// has no entry because it uses the platform's IDOK.
enum Control {
    IDC_BEZ = 1033,
    IDC_AUSRICHTUNG = 1034,
    // From here to IDC_YTES the entries go in pairs, horizontal before vertical, and a pair shares
    // one line of the form. These fields are of kind Custom, so messages meant for a plain edit
    // should not be taken for granted.
    IDC_BREITE = 1035,
    IDC_HOEHE = 1036,
    IDC_XABSTAND = 1037,
    IDC_YABSTAND = 1038,
    IDC_SPALTEN = 1039,
    IDC_ZEILEN = 1040,
    IDC_XTES = 1041,
    IDC_YTES = 1042,
    IDC_PAPIERART = 1043,
    // The caption of the two margins gives millimetres as the unit; the captions of the other
    // measures name none.
    IDC_RAND_LINKS = 1045,
    IDC_RAND_OBEN = 1046,
    // A button, despite the name it shares with IDC_DRUCKER, which is the drop-down list above it.
    IDC_DRUCKER_USER = 1051,
    IDC_SCHRIFT = 1053,
    IDC_BENUTZER = 1154,
    // Unlike the lists of the attribute and label choice dialogs it has no SingleSel, so several
    // rows can be marked and code that reads the selection must handle more than one.
    IDC_LISTE = 1180,
    IDC_DRUCKER = 1182,
    // An empty, sunken static for the sample. It is taller than the button beside it, but both are
    // centred on the same line: 226 + 9 = 235 and 228 + 7 = 235.
    IDC_SCHRIFT_MUSTER = 1183,
    IDC_NEU = 1029,
    IDC_AENDERN = 1030,
    IDC_LOESCHEN = 1032,
    IDC_L_NEBEN = 1227,
    IDC_L_UNTER = 1228,
    // Stands once behind the two gap fields and completes both headings: "neben-" and "unter-"
    // read on as nebeneinander and untereinander.
    IDC_L_EINANDER = 1229,
    // Its caption has a line break and is 18 high. It starts at 203 so that its middle, 212, meets
    // that of the fields, 206 + 6.
    IDC_L_ANZAHL = 1230,
    IDC_L_ABSTAND = 1231,
    IDC_L_GROESSE = 1232,
    IDC_L_BREITE = 1233,
    IDC_L_HOEHE = 1234,
    IDC_L_VERSCHIEBUNG = 1235,
    IDC_L_WAAGRECHT = 1236,
    IDC_L_SENKRECHT = 1237,
    IDC_L_BENUTZER = 1238,
    IDC_L_BEZ = 1239,
    IDC_L_AUSRICHTUNG = 1240,
    IDC_L_PAPIERART = 1241,
    IDC_L_DRUCKER = 1242,
    IDC_L_RAND = 1243,
    IDC_L_LINKS = 1244,
    IDC_L_OBEN = 1245,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// Used by the one real edit and also by the ten custom number fields, so those controls have to
// understand the same flags.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// The user can pick but not type. The row heights of 60 and 120 cover the opened lists, which is
// why they overlap the rows beneath.
inline constexpr std::uint64_t kDrop = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 446, 120,
     Ctl::Border | Ctl::TabStop | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoSortHeader |
         Ctl::Group},
    {IDC_L_BEZ, ControlKind::Static, "Bezeichnung:", 7, 136, 88, 8, 0},
    {IDC_BEZ, ControlKind::Edit, "", 100, 134, 130, 12, kEdit | Ctl::Group},
    {IDC_L_BREITE, ControlKind::Static, "Breite", 100, 151, 40, 8, 0},
    {IDC_L_HOEHE, ControlKind::Static, "Höhe", 145, 151, 40, 8, 0},
    {IDC_L_GROESSE, ControlKind::Static, "Etikettengrösse:", 7, 162, 88, 8, 0},
    {IDC_BREITE, ControlKind::Custom, "", 100, 160, 40, 12, kEdit},
    {IDC_HOEHE, ControlKind::Custom, "", 145, 160, 40, 12, kEdit},
    {IDC_L_NEBEN, ControlKind::Static, "neben-", 100, 176, 40, 8, 0},
    {IDC_L_UNTER, ControlKind::Static, "unter-", 145, 176, 40, 8, 0},
    {IDC_L_ABSTAND, ControlKind::Static, "Abstand zw. den Etiketten:", 7, 187, 92, 8, 0},
    {IDC_XABSTAND, ControlKind::Custom, "", 100, 185, 40, 12, kEdit},
    {IDC_YABSTAND, ControlKind::Custom, "", 145, 185, 40, 12, kEdit},
    {IDC_L_EINANDER, ControlKind::Static, "einander", 190, 187, 40, 8, 0},
    {IDC_L_ANZAHL, ControlKind::Static, "Anzahl Etiketten\npro Seite:", 7, 203, 88, 18, 0},
    {IDC_SPALTEN, ControlKind::Custom, "", 100, 206, 40, 12, kEdit},
    {IDC_ZEILEN, ControlKind::Custom, "", 145, 206, 40, 12, kEdit},
    {IDC_L_WAAGRECHT, ControlKind::Static, "waagrecht", 100, 224, 40, 8, 0},
    {IDC_L_SENKRECHT, ControlKind::Static, "senkrecht", 145, 224, 40, 8, 0},
    {IDC_L_VERSCHIEBUNG, ControlKind::Static, "Verschiebung der Adresse:", 7, 235, 92, 8, 0},
    {IDC_XTES, ControlKind::Custom, "", 100, 233, 40, 12, kEdit},
    {IDC_YTES, ControlKind::Custom, "", 145, 233, 40, 12, kEdit},
    {IDC_L_LINKS, ControlKind::Static, "links:", 100, 249, 40, 8, 0},
    {IDC_L_OBEN, ControlKind::Static, "oben:", 145, 249, 40, 8, 0},
    {IDC_L_RAND, ControlKind::Static, "Papierrand (mm):", 7, 260, 88, 8, 0},
    {IDC_RAND_LINKS, ControlKind::Custom, "", 100, 258, 40, 12, kEdit},
    {IDC_RAND_OBEN, ControlKind::Custom, "", 145, 258, 40, 12, kEdit},
    {IDC_L_PAPIERART, ControlKind::Static, "Papierart:", 245, 136, 55, 8, 0},
    {IDC_PAPIERART, ControlKind::ComboBox, "", 305, 134, 80, 60, kDrop},
    {IDC_L_AUSRICHTUNG, ControlKind::Static, "Ausrichtung:", 245, 154, 55, 8, 0},
    {IDC_AUSRICHTUNG, ControlKind::ComboBox, "", 305, 152, 80, 60, kDrop},
    {IDC_L_BENUTZER, ControlKind::Static, "Benutzer", 245, 172, 55, 8, 0},
    {IDC_BENUTZER, ControlKind::ComboBox, "", 305, 170, 148, 120, kDrop},
    {IDC_L_DRUCKER, ControlKind::Static, "Drucker:", 245, 190, 55, 8, 0},
    {IDC_DRUCKER, ControlKind::ComboBox, "", 305, 188, 148, 120, kDrop},
    {IDC_DRUCKER_USER, ControlKind::PushButton, "Drucker...", 305, 206, 60, 14, Ctl::TabStop},
    {IDC_SCHRIFT, ControlKind::PushButton, "Schriftart...", 245, 228, 55, 14, Ctl::TabStop},
    {IDC_SCHRIFT_MUSTER, ControlKind::Static, "", 305, 226, 148, 18,
     Ctl::Sunken | Ctl::CenterVertical | Ctl::NoPrefix},
    {IDC_NEU, ControlKind::PushButton, "Neu", 245, 279, 48, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 298, 279, 48, 14, Ctl::TabStop},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 351, 279, 48, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 405, 279, 48, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    140, "Etiketten definieren", "MS Sans Serif", 8, 460, 300, kStyle, kControls};

} // namespace EtikettenTemplate
