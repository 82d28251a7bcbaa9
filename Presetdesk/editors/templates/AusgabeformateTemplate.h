/*
 * Holds a three-column dialog as constant data, without any behaviour. The columns run from x = 7
 * to 157, 163 to 303 and 309 to 465, and the window is 472 wide, which leaves 7 at the right. The
 * buttons between the left and middle columns suggest the flow: something is picked or typed on
 * the left and placed among the elements in the middle. Control numbers the rows, kControls
 * arranges them and kTemplate ties them to the window.
 */
#pragma once
// Dialog 151, the output formats: the address fields with the placing commands on the left,
// the elements of the current section in the middle, the output and layout options and the
// stored formats on the right.

#include "DialogTemplate.h"

namespace AusgabeformateTemplate {

// The entries are not fully sorted, as 1154 stands behind 1234, so check the whole list before
// giving out a new number. Beenden uses the platform's IDOK.
enum Control {
    // The button below the element list; the similarly named IDC_ENTFERNEN_ZEILEN is a radio
    // button that deals with blank lines.
    IDC_ENTFERNEN = 1053,
    IDC_FELDER = 1114,
    // ExtendedSel lets the user mark several elements at once, so code that removes the marked
    // ones has to expect more than one.
    IDC_ELEMENTE = 1115,
    IDC_DATEN = 1116,
    IDC_KOPF = 1117,
    // Three buttons carry the same caption ">>" and differ only in number and place: this one
    // beside the field list at y = 16, IDC_TEXT_SETZEN beside the text at 201 and IDC_BYTE_SETZEN
    // beside the byte at 229.
    IDC_FELD_SETZEN = 1120,
    IDC_TEXT_SETZEN = 1121,
    IDC_NEUE_ZEILE = 1122,
    IDC_CR = 1123,
    IDC_LF = 1124,
    IDC_TAB = 1125,
    IDC_SEMIKOLON = 1126,
    IDC_KOMMA = 1127,
    IDC_BYTE_SETZEN = 1128,
    IDC_TEXT = 1129,
    // The Number style accepts digits only, yet it sets no upper limit: 999 can be typed as well
    // as 9.
    IDC_BYTE = 1130,
    // This, IDC_ETIKETT and IDC_DATEI are check boxes, not radio buttons, so the outputs can be
    // switched on independently of one another.
    IDC_ZWISCHENABLAGE = 1131,
    IDC_ETIKETT = 1132,
    IDC_ETIKETT_ZUORDNEN = 1133,
    IDC_DATEI = 1134,
    IDC_DURCHSUCHEN = 1135,
    IDC_LEERFELDER = 1136,
    // The three radio buttons below are indented from 315 to 327 to show that they belong to this
    // box. The template does not link them, so enabling them along with it is up to code.
    IDC_LEERZEILEN = 1137,
    // Starts the radio group with Ctl::Group; IDC_ENDE and IDC_ENTFERNEN_ZEILEN follow without it
    // and so exclude one another with this one. The group ends at IDC_PLZ_PRIORITAET, the next row
    // with Ctl::Group. A row with that flag put in between would split the choice.
    IDC_ANFANG = 1138,
    IDC_ENDE = 1139,
    IDC_ENTFERNEN_ZEILEN = 1140,
    IDC_PLZ_PRIORITAET = 1141,
    IDC_FORMATE = 1142,
    IDC_NAME = 1143,
    IDC_NEU = 1144,
    IDC_AENDERN = 1146,
    IDC_LOESCHEN = 1147,
    // Like IDC_DATEI_NAME an empty static under its check box, with NoPrefix so that an ampersand
    // in a name is shown literally.
    IDC_ETIKETT_NAME = 1167,
    IDC_DATEI_NAME = 1168,
    IDC_FELDER_FRAME = 1227,
    IDC_TEXT_LABEL = 1228,
    IDC_BYTE_LABEL = 1229,
    IDC_AUSGABE_FRAME = 1230,
    IDC_OPTIONEN_FRAME = 1231,
    IDC_PLZ_LABEL = 1232,
    IDC_ARCHIV_FRAME = 1233,
    IDC_TRENNER_LABEL = 1234,
    IDC_TRENNER = 1154,
    IDC_AUTO_KOPF = 1257,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// Shared by the two custom lists and the ordinary list box of stored formats, so a flag added here
// reaches both kinds of control.
inline constexpr std::uint64_t kList = Ctl::Border | Ctl::VScroll | Ctl::TabStop;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_FELDER_FRAME, C::GroupBox, "Adressfelder", 7, 4, 150, 283, 0},
    {IDC_FELDER, C::Custom, "", 13, 16, 114, 150, kList | Ctl::Group},
    {IDC_FELD_SETZEN, C::PushButton, ">>", 131, 16, 20, 14, Ctl::TabStop},
    {IDC_TRENNER_LABEL, C::Static, "Feldtrenner:", 13, 174, 50, 8, 0},
    {IDC_TRENNER, C::ComboBox, "", 65, 172, 62, 80, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_TEXT_LABEL, C::Static, "Text:", 13, 192, 40, 8, 0},
    {IDC_TEXT, C::Edit, "", 13, 202, 114, 13, kEdit | Ctl::Group},
    {IDC_TEXT_SETZEN, C::PushButton, ">>", 131, 201, 20, 14, Ctl::TabStop},
    {IDC_BYTE_LABEL, C::Static, "Byte:", 13, 220, 40, 8, 0},
    {IDC_BYTE, C::Edit, "", 13, 230, 40, 13, kEdit | Ctl::Number | Ctl::Group},
    {IDC_BYTE_SETZEN, C::PushButton, ">>", 131, 229, 20, 14, Ctl::TabStop},
    {IDC_NEUE_ZEILE, C::PushButton, "Neue Zeile", 13, 250, 50, 14, Ctl::TabStop | Ctl::Group},
    {IDC_CR, C::PushButton, "CR", 67, 250, 26, 14, Ctl::TabStop},
    {IDC_LF, C::PushButton, "LF", 97, 250, 26, 14, Ctl::TabStop},
    {IDC_TAB, C::PushButton, "TAB", 127, 250, 24, 14, Ctl::TabStop},
    {IDC_SEMIKOLON, C::PushButton, ";", 13, 268, 26, 14, Ctl::TabStop},
    {IDC_KOMMA, C::PushButton, ",", 43, 268, 26, 14, Ctl::TabStop},

    {IDC_ELEMENTE, C::Custom, "", 163, 8, 140, 226, kList | Ctl::ExtendedSel | Ctl::Group},
    {IDC_ENTFERNEN, C::PushButton, "Markierte Felder entfernen", 163, 238, 140, 14, Ctl::TabStop},
    {IDC_DATEN, C::PushButton, "Daten", 163, 256, 68, 14, Ctl::TabStop | Ctl::Group},
    {IDC_KOPF, C::PushButton, "Kopf", 235, 256, 68, 14, Ctl::TabStop},
    {IDC_AUTO_KOPF, C::CheckBox, "Automatische Kopfzeile", 163, 275, 140, 10, Ctl::Auto | Ctl::TabStop},

    {IDC_AUSGABE_FRAME, C::GroupBox, "Ausgeben über:", 309, 4, 156, 80, 0},
    {IDC_ZWISCHENABLAGE, C::CheckBox, "Zwischenablage", 315, 16, 140, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_ETIKETT, C::CheckBox, "Etikett", 315, 31, 64, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_ETIKETT_ZUORDNEN, C::PushButton, "Etikett zuordnen...", 383, 29, 76, 14, Ctl::TabStop},
    {IDC_ETIKETT_NAME, C::Static, "", 325, 45, 134, 8, Ctl::NoPrefix},
    {IDC_DATEI, C::CheckBox, "Datei", 315, 58, 64, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_DURCHSUCHEN, C::PushButton, "Durchsuchen...", 383, 56, 76, 14, Ctl::TabStop},
    {IDC_DATEI_NAME, C::Static, "", 325, 72, 134, 8, Ctl::NoPrefix},

    {IDC_OPTIONEN_FRAME, C::GroupBox, "Gestaltungsoptionen", 309, 88, 156, 96, 0},
    {IDC_LEERFELDER, C::CheckBox, "Unterdrückung leerer Felder", 315, 100, 144, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_LEERZEILEN, C::CheckBox, "Leer gebliebene Zeilen:", 315, 114, 144, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_ANFANG, C::RadioButton, "am Anfang sammeln", 327, 127, 132, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_ENDE, C::RadioButton, "am Ende sammeln", 327, 139, 132, 10, Ctl::Auto},
    {IDC_ENTFERNEN_ZEILEN, C::RadioButton, "entfernen", 327, 151, 132, 10, Ctl::Auto},
    {IDC_PLZ_LABEL, C::Static, "PLZ-Priorität:", 315, 168, 64, 8, 0},
    {IDC_PLZ_PRIORITAET, C::ComboBox, "", 383, 166, 50, 80, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},

    {IDC_ARCHIV_FRAME, C::GroupBox, "Archiv", 309, 188, 156, 99, 0},
    {IDC_FORMATE, C::ListBox, "", 315, 200, 90, 64, kList | Ctl::Group},
    {IDC_NAME, C::Edit, "", 315, 268, 90, 13, kEdit | Ctl::Group},
    {IDC_NEU, C::PushButton, "Neu", 411, 200, 48, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, C::PushButton, "Ändern", 411, 218, 48, 14, Ctl::TabStop},
    {IDC_LOESCHEN, C::PushButton, "Löschen", 411, 236, 48, 14, Ctl::TabStop},
    {IDOK, C::PushButton, "Beenden", 411, 267, 48, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{151, "Ausgabeformate", "MS Sans Serif", 8, 472,
                                          294, kStyle,           kControls};

} // namespace AusgabeformateTemplate
