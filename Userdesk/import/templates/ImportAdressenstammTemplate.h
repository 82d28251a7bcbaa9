/*
 * Describes the dialog that chooses what to take over from another stock, as constant data:
 * control numbers, styles and the table that places the controls. Two outer frames, 7 to 307 and
 * 314 to 464, hold smaller frames with the check boxes, and the two rules for conflicts stand
 * below them. The places are fixed numbers, so a new check box also needs room in its frame and
 * below it.
 */
#pragma once
// Dialog 150, the import of another stock: on the left the organisational data (defaults,
// filters, user data), on the right the address data, below the rules for names and address
// numbers that exist already.

#include "DialogTemplate.h"

namespace ImportAdressenstammTemplate {

// This number and the five after it are the check boxes of the "Adressen" frame on the right.
inline constexpr int IDC_ANSCHRIFT = 1070;
inline constexpr int IDC_KOMMUNIKATION = 1071;
// Its caption is "Attribute", the same as that of IDC_ATTRIBUTE; this one belongs to the
// addresses, the other to the defaults.
inline constexpr int IDC_ADR_ATTRIBUTE = 1072;
inline constexpr int IDC_NOTIZEN = 1073;
inline constexpr int IDC_BANK = 1074;
inline constexpr int IDC_DOKUMENTE = 1075;
// First of the twelve boxes of the "Vorgaben" frame. They stand 10 apart from 28 to 138, so the
// last ends at 148 and the frame at 150: a thirteenth does not fit without a higher frame.
inline constexpr int IDC_ATTRIBUTE = 1076;
inline constexpr int IDC_KOMMMEDIEN = 1077;
// Stands under "Sonstiges" on the right together with IDC_GESCHENKE, although its number lies
// among those of the defaults.
inline constexpr int IDC_PELLFORM = 1078;
inline constexpr int IDC_ETIKETTEN = 1079;
inline constexpr int IDC_FELDBEZ = 1080;
inline constexpr int IDC_LAENDERCODES = 1081;
// The numbers have gaps, 1082 before this one and 1085 further on, so code cannot run through them
// as a range.
inline constexpr int IDC_AUSGABEFORMATE = 1083;
// The captions of this box and of the four from IDC_BERUFE to IDC_ZUSAETZE end in "*", which
// points to the first line of IDC_HINWEIS: imported entries of the same name are skipped whatever
// the rule for names says.
inline constexpr int IDC_ANREDEN = 1084;
inline constexpr int IDC_BERUFE = 1086;
inline constexpr int IDC_POSITIONEN = 1087;
inline constexpr int IDC_TITEL = 1088;
inline constexpr int IDC_ZUSAETZE = 1089;
inline constexpr int IDC_VERKNUEPFUNGEN = 1090;
// With IDC_BENUTZERGRUPPEN and IDC_EINSTELLUNGEN it forms the "Benutzerdaten" frame, whose own
// number is IDC_BENUTZER.
inline constexpr int IDC_BENUTZERDATEN = 1091;
inline constexpr int IDC_BENUTZERGRUPPEN = 1092;
// Shown last in the "Filter etc." frame, though its number comes first; the order on screen
// follows the coordinates in kControls.
inline constexpr int IDC_IMPORTFILTER = 1093;
inline constexpr int IDC_SORTIERFILTER = 1094;
inline constexpr int IDC_BEREICHSFILTER = 1095;
inline constexpr int IDC_ATTRIBUTSFILTER = 1096;
inline constexpr int IDC_SUCHFILTER = 1097;
inline constexpr int IDC_DARSTELLUNGEN = 1098;
inline constexpr int IDC_AUSWERTUNGEN = 1099;
inline constexpr int IDC_EINSTELLUNGEN = 1100;
inline constexpr int IDC_GESCHENKE = 1101;
// The height of 60 in the table is that of the opened list: from 172 it would reach 232, beyond
// the second box at 200. The entries are not part of the template and have to be filled in by the
// dialog.
inline constexpr int IDC_NAMEN_REGEL = 1125;
inline constexpr int IDC_NUMMER_REGEL = 1126;
// From here to IDC_BENUTZER come the frames, the two outer ones first. They only group the boxes
// visually and have no state to read.
inline constexpr int IDC_VERWALTUNG = 1128;
inline constexpr int IDC_ADRESSDATEN = 1129;
inline constexpr int IDC_VORGABEN = 1141;
inline constexpr int IDC_FILTER = 1142;
inline constexpr int IDC_ADRESSEN = 1143;
inline constexpr int IDC_SONSTIGES = 1144;
inline constexpr int IDC_BENUTZER = 1145;
inline constexpr int IDC_NAMEN_LABEL = 1146;
inline constexpr int IDC_NUMMER_LABEL = 1147;
// Two footnotes in one text, divided by a line break, hence the height of 18. If a caption gains
// or loses its "*", this text has to be kept in step.
inline constexpr int IDC_HINWEIS = 1148;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// Common to the check boxes. Auto makes a box switch itself when clicked, so no handler is needed
// for that.
inline constexpr std::uint64_t kBox = Ctl::Auto | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_VERWALTUNG, ControlKind::GroupBox, "Verwaltungsdaten", 7, 4, 300, 152, 0},
    {IDC_VORGABEN, ControlKind::GroupBox, "Vorgaben", 14, 16, 140, 134, 0},
    {IDC_ATTRIBUTE, ControlKind::CheckBox, "Attribute", 21, 28, 128, 10, kBox | Ctl::Group},
    {IDC_KOMMMEDIEN, ControlKind::CheckBox, "Kommunikationsmedien", 21, 38, 128, 10, kBox},
    {IDC_ETIKETTEN, ControlKind::CheckBox, "Etiketten", 21, 48, 128, 10, kBox},
    {IDC_FELDBEZ, ControlKind::CheckBox, "Feldbezeichnungen", 21, 58, 128, 10, kBox},
    {IDC_LAENDERCODES, ControlKind::CheckBox, "Ländercodes", 21, 68, 128, 10, kBox},
    {IDC_AUSGABEFORMATE, ControlKind::CheckBox, "Ausgabeformate", 21, 78, 128, 10, kBox},
    {IDC_ANREDEN, ControlKind::CheckBox, "Brief- und anreden*", 21, 88, 128, 10, kBox},
    {IDC_BERUFE, ControlKind::CheckBox, "Berufsbezeichnungen*", 21, 98, 128, 10, kBox},
    {IDC_POSITIONEN, ControlKind::CheckBox, "Positionen*", 21, 108, 128, 10, kBox},
    {IDC_TITEL, ControlKind::CheckBox, "Akademische Titel*", 21, 118, 128, 10, kBox},
    {IDC_ZUSAETZE, ControlKind::CheckBox, "Namenszusätze*", 21, 128, 128, 10, kBox},
    {IDC_VERKNUEPFUNGEN, ControlKind::CheckBox, "Verknüpfungen", 21, 138, 128, 10, kBox},

    {IDC_FILTER, ControlKind::GroupBox, "Filter etc.", 160, 16, 140, 84, 0},
    {IDC_SORTIERFILTER, ControlKind::CheckBox, "Sortierfilter", 167, 28, 128, 10, kBox},
    {IDC_BEREICHSFILTER, ControlKind::CheckBox, "Bereichsfilter", 167, 38, 128, 10, kBox},
    {IDC_ATTRIBUTSFILTER, ControlKind::CheckBox, "Attributsfilter", 167, 48, 128, 10, kBox},
    {IDC_SUCHFILTER, ControlKind::CheckBox, "Suchfilter", 167, 58, 128, 10, kBox},
    {IDC_DARSTELLUNGEN, ControlKind::CheckBox, "Darstellungen", 167, 68, 128, 10, kBox},
    {IDC_AUSWERTUNGEN, ControlKind::CheckBox, "Auswertungen", 167, 78, 128, 10, kBox},
    {IDC_IMPORTFILTER, ControlKind::CheckBox, "Importfilter", 167, 88, 128, 10, kBox},

    {IDC_BENUTZER, ControlKind::GroupBox, "Benutzerdaten", 160, 104, 140, 46, 0},
    {IDC_BENUTZERGRUPPEN, ControlKind::CheckBox, "Benutzergruppen", 167, 116, 128, 10, kBox},
    {IDC_BENUTZERDATEN, ControlKind::CheckBox, "Benutzerdaten", 167, 126, 128, 10, kBox},
    {IDC_EINSTELLUNGEN, ControlKind::CheckBox, "Pers. Einstellungen", 167, 136, 128, 10, kBox},

    {IDC_ADRESSDATEN, ControlKind::GroupBox, "Adressdaten", 314, 4, 150, 152, 0},
    {IDC_ADRESSEN, ControlKind::GroupBox, "Adressen", 321, 16, 136, 76, 0},
    {IDC_ANSCHRIFT, ControlKind::CheckBox, "Anschrift", 328, 28, 124, 10, kBox},
    {IDC_KOMMUNIKATION, ControlKind::CheckBox, "Kommunikation", 328, 38, 124, 10, kBox},
    {IDC_ADR_ATTRIBUTE, ControlKind::CheckBox, "Attribute", 328, 48, 124, 10, kBox},
    {IDC_NOTIZEN, ControlKind::CheckBox, "Notizen", 328, 58, 124, 10, kBox},
    {IDC_BANK, ControlKind::CheckBox, "Bank etc.", 328, 68, 124, 10, kBox},
    {IDC_DOKUMENTE, ControlKind::CheckBox, "Dokumente", 328, 78, 124, 10, kBox},
    {IDC_SONSTIGES, ControlKind::GroupBox, "Sonstiges", 321, 98, 136, 36, 0},
    {IDC_PELLFORM, ControlKind::CheckBox, "Pellform", 328, 110, 124, 10, kBox},
    {IDC_GESCHENKE, ControlKind::CheckBox, "Geschenkeverwaltung", 328, 120, 124, 10, kBox},

    {IDC_NAMEN_LABEL, ControlKind::Static,
     "Wie soll Tessaro mit bereits vorhandenen gleichnamigen Einträgen verfahren?",
     7, 162, 300, 8, 0},
    {IDC_NAMEN_REGEL, ControlKind::ComboBox, "", 7, 172, 200, 60,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_NUMMER_LABEL, ControlKind::Static,
     "Wie soll Tessaro verfahren, wenn eine Adressnummer bereits vorhanden ist?",
     7, 190, 300, 8, 0},
    {IDC_NUMMER_REGEL, ControlKind::ComboBox, "", 7, 200, 200, 60,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_HINWEIS, ControlKind::Static,
     "*   Gleichnamige Importeinträge werden IMMER übersprungen!\n** Vorhandene Landesgruppen "
     "werden ALLE gelöscht!", 7, 218, 300, 18, 0},

    {IDOK, ControlKind::PushButton, "Übernehmen", 356, 222, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 412, 222, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{150, "Import Tessaro", "Tahoma", 8, 471,
                                          243, kStyle,           kControls};

} // namespace ImportAdressenstammTemplate
