/*
 * Lays out one dialog as compile-time data and runs no code of its own. Control supplies the
 * numbers, kControls gives each number a kind, caption, position, size and style, and kTemplate
 * joins those rows with the title, font, window size and kStyle. Each table is used by the next,
 * so the numbers and style constants have to stand above kControls, and kControls above kTemplate.
 * By Windows convention the order of the rows is also the Tab order, so moving a row changes the
 * path of the focus.
 */
#pragma once
// Dialog 199, the office product's senders: the sender list with code, personnel and room
// number, the address values and the user, the document templates, greeting, position and
// department in both languages, the addresses not yet senders, the generation of senders from
// every variant, and the buttons Übernehmen, Ändern, Löschen and Abbrechen.

#include "DialogTemplate.h"

namespace AbsenderdatenTemplate {

// Fields and buttons are numbered from 1001, captions and frames from 1101, so a new field can
// extend the first run without meeting a label. A number must stay unique within the dialog, since
// it identifies the control. Abbrechen uses the platform's IDCANCEL and therefore has no entry.
enum Control {
    IDC_ABSENDER = 1001,
    IDC_UZ = 1002,
    IDC_PIN = 1003,
    IDC_ROOM = 1004,
    // This and the next two are statics with an empty caption and the style kValue: they show a
    // value that the user cannot edit, and they stay blank until a text is set.
    IDC_ADRESSNR = 1005,
    IDC_ABTEILUNG = 1006,
    IDC_GEBAEUDE = 1007,
    // The height of 80 covers the opened list, not the closed box: 142 + 80 = 222 lies far below
    // the frame, which ends at 7 + 160 = 167.
    IDC_BENUTZER = 1008,
    IDC_BRIEF = 1009,
    IDC_KBRIEF = 1010,
    IDC_FAX = 1011,
    IDC_SBRIEF = 1012,
    IDC_MEM = 1013,
    // The greeting, position and department edits come in pairs on one line. The plain name is the
    // column at x = 62 under "Deutsch", the name with a final A the column at x = 134 under
    // "Alternativ".
    IDC_GRUSS = 1014,
    IDC_GRUSSA = 1015,
    IDC_POS = 1016,
    IDC_POSA = 1017,
    // Not to be confused with IDC_ABTEILUNG: both are captioned "Abteilung:", but that one is a
    // display field among the address values, while this one and IDC_ABTA are edits.
    IDC_ABT = 1018,
    IDC_ABTA = 1019,
    IDC_KANDIDATEN = 1020,
    // Empty in the template, so its text has to be set at run time. NoPrefix keeps an ampersand in
    // that text visible instead of turning it into an underline.
    IDC_ERKLAERUNG = 1021,
    IDC_ERZEUGEN = 1022,
    IDC_UEBERNEHMEN = 1023,
    IDC_AENDERN = 1024,
    IDC_LOESCHEN = 1025,
    IDC_ABSENDER_FRAME = 1101,
    IDC_UZ_LABEL = 1102,
    IDC_PIN_LABEL = 1103,
    IDC_ROOM_LABEL = 1104,
    IDC_ADRESSNR_LABEL = 1105,
    IDC_ABTEILUNG_LABEL = 1106,
    IDC_GEBAEUDE_LABEL = 1107,
    IDC_BENUTZER_LABEL = 1108,
    IDC_VORLAGEN_FRAME = 1109,
    IDC_BRIEF_LABEL = 1110,
    IDC_KBRIEF_LABEL = 1111,
    IDC_FAX_LABEL = 1112,
    IDC_SBRIEF_LABEL = 1113,
    IDC_MEM_LABEL = 1114,
    IDC_GESTALTUNG_FRAME = 1115,
    IDC_DEUTSCH_LABEL = 1116,
    IDC_ALTERNATIV_LABEL = 1117,
    IDC_GRUSS_LABEL = 1118,
    IDC_POS_LABEL = 1119,
    IDC_ABT_LABEL = 1120,
    IDC_KANDIDATEN_FRAME = 1121,
    IDC_ERZEUGEN_FRAME = 1122,
};

// A fixed-size window: the styles give a caption, a system menu and a modal frame but no sizing
// border, so the fixed coordinates of the rows suffice.
inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// AutoHScroll lets a text grow longer than the box is wide; without it typing would stop at the
// right edge. Rows that begin a new group add Ctl::Group themselves.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// For values that are only shown. It has no TabStop, so the Tab key passes these fields by, and
// NoPrefix shows an ampersand in the data as it is.
inline constexpr std::uint64_t kValue = Ctl::NoPrefix | Ctl::Sunken;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_ABSENDER_FRAME, ControlKind::GroupBox, "Absender", 7, 7, 200, 160, 0},
    {IDC_ABSENDER, ControlKind::ListBox, "", 14, 18, 186, 64,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_UZ_LABEL, ControlKind::Static, "UZ:", 14, 90, 44, 8, 0},
    {IDC_UZ, ControlKind::Edit, "", 60, 88, 50, 13, kEdit | Ctl::Group},
    {IDC_PIN_LABEL, ControlKind::Static, "Personalnr.:", 14, 106, 44, 8, 0},
    {IDC_PIN, ControlKind::Edit, "", 60, 104, 50, 13, kEdit},
    {IDC_ROOM_LABEL, ControlKind::Static, "Zimmernr.:", 14, 122, 44, 8, 0},
    {IDC_ROOM, ControlKind::Edit, "", 60, 120, 50, 13, kEdit},
    {IDC_ADRESSNR_LABEL, ControlKind::Static, "AdressNr:", 116, 90, 36, 8, 0},
    {IDC_ADRESSNR, ControlKind::Static, "", 154, 89, 46, 10, kValue},
    {IDC_ABTEILUNG_LABEL, ControlKind::Static, "Abteilung:", 116, 106, 36, 8, 0},
    {IDC_ABTEILUNG, ControlKind::Static, "", 154, 105, 46, 10, kValue},
    {IDC_GEBAEUDE_LABEL, ControlKind::Static, "Gebäude:", 116, 122, 36, 8, 0},
    {IDC_GEBAEUDE, ControlKind::Static, "", 154, 121, 46, 10, kValue},
    {IDC_BENUTZER_LABEL, ControlKind::Static, "Ist Benutzer:", 14, 144, 44, 8, 0},
    {IDC_BENUTZER, ControlKind::ComboBox, "", 60, 142, 140, 80,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_VORLAGEN_FRAME, ControlKind::GroupBox, "Dokumentvorlagen", 213, 7, 180, 96, 0},
    {IDC_BRIEF_LABEL, ControlKind::Static, "Brief:", 220, 21, 54, 8, 0},
    {IDC_BRIEF, ControlKind::Edit, "", 276, 19, 110, 13, kEdit | Ctl::Group},
    {IDC_KBRIEF_LABEL, ControlKind::Static, "Kurzbrief:", 220, 37, 54, 8, 0},
    {IDC_KBRIEF, ControlKind::Edit, "", 276, 35, 110, 13, kEdit},
    {IDC_FAX_LABEL, ControlKind::Static, "Fax:", 220, 53, 54, 8, 0},
    {IDC_FAX, ControlKind::Edit, "", 276, 51, 110, 13, kEdit},
    {IDC_SBRIEF_LABEL, ControlKind::Static, "Serienbrief:", 220, 69, 54, 8, 0},
    {IDC_SBRIEF, ControlKind::Edit, "", 276, 67, 110, 13, kEdit},
    {IDC_MEM_LABEL, ControlKind::Static, "Memo:", 220, 85, 54, 8, 0},
    {IDC_MEM, ControlKind::Edit, "", 276, 83, 110, 13, kEdit},
    {IDC_GESTALTUNG_FRAME, ControlKind::GroupBox, "Dokumentgestaltung", 7, 170, 200, 72, 0},
    {IDC_DEUTSCH_LABEL, ControlKind::Static, "Deutsch", 62, 181, 68, 8, 0},
    {IDC_ALTERNATIV_LABEL, ControlKind::Static, "Alternativ", 134, 181, 66, 8, 0},
    {IDC_GRUSS_LABEL, ControlKind::Static, "Schlussgruss:", 14, 195, 46, 8, 0},
    {IDC_GRUSS, ControlKind::Edit, "", 62, 193, 68, 13, kEdit | Ctl::Group},
    {IDC_GRUSSA, ControlKind::Edit, "", 134, 193, 66, 13, kEdit},
    {IDC_POS_LABEL, ControlKind::Static, "Position:", 14, 211, 46, 8, 0},
    {IDC_POS, ControlKind::Edit, "", 62, 209, 68, 13, kEdit},
    {IDC_POSA, ControlKind::Edit, "", 134, 209, 66, 13, kEdit},
    {IDC_ABT_LABEL, ControlKind::Static, "Abteilung:", 14, 227, 46, 8, 0},
    {IDC_ABT, ControlKind::Edit, "", 62, 225, 68, 13, kEdit},
    {IDC_ABTA, ControlKind::Edit, "", 134, 225, 66, 13, kEdit},
    {IDC_KANDIDATEN_FRAME, ControlKind::GroupBox, "Noch keine Absender", 213, 106, 180, 31, 0},
    {IDC_KANDIDATEN, ControlKind::ComboBox, "", 220, 117, 166, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_ERZEUGEN_FRAME, ControlKind::GroupBox, "Absender automatisch erzeugen", 213, 140, 180,
     102, 0},
    {IDC_ERKLAERUNG, ControlKind::Static, "", 220, 151, 166, 68, Ctl::NoPrefix},
    {IDC_ERZEUGEN, ControlKind::PushButton, "Erzeugen", 336, 222, 50, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_UEBERNEHMEN, ControlKind::PushButton, "Übernehmen", 181, 249, 50, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 235, 249, 50, 14, Ctl::TabStop},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 289, 249, 50, 14, Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 343, 249, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    199, "Pellform - Absenderdaten", "MS Sans Serif", 8, 400, 270, kStyle, kControls};

} // namespace AbsenderdatenTemplate
