/*
 * Describes the dialog as constant data: the control ids, two style combinations, the table of
 * controls and the template that ties them together. The layout keeps a margin of 7 units: the
 * frames on the right end at 153 + 180 = 333 of 340, and the buttons at 192 + 14 = 206 of 213.
 * Labels sit 2 units below the top of their edit, and the edits of the document templates follow
 * each other at steps of 16, so a further row means moving the frames and buttons below it and
 * raising the height.
 */
#pragma once
// Dialog 198, the defaults of the office product's senders: the company's base address, the
// document templates, code and personnel number, the closing greeting in both languages and
// the extension switch, with the buttons Übernehmen and Abbrechen.

#include "DialogTemplate.h"

namespace AbsenderVorgabenTemplate {

// Ids have to be unique within the dialog, since a control is addressed by its id. 1001 to 1012
// are the controls that carry data, in the order of the table below; IDOK and IDCANCEL are used
// there without being declared here.
enum Control {
    IDC_ADRESSNR = 1001,
    // A static text, not an edit, yet numbered with the data controls: it starts out empty, unlike
    // the labels.
    IDC_ANSCHRIFT = 1002,
    IDC_BRIEF = 1003,
    IDC_KBRIEF = 1004,
    IDC_FAX = 1005,
    IDC_SBRIEF = 1006,
    IDC_MEM = 1007,
    IDC_UZ = 1008,
    IDC_PIN = 1009,
    IDC_GRUSS = 1010,
    // The greeting in the column headed "Alternativ"; IDC_GRUSS stands under "Deutsch".
    IDC_GRUSSA = 1011,
    IDC_DURCHWAHL = 1012,
    // From 1101 on come the frames, labels and column headings, again in table order.
    IDC_ANSCHRIFT_FRAME = 1101,
    IDC_ADRESSNR_LABEL = 1102,
    IDC_VORLAGEN_FRAME = 1103,
    IDC_BRIEF_LABEL = 1104,
    IDC_KBRIEF_LABEL = 1105,
    IDC_FAX_LABEL = 1106,
    IDC_SBRIEF_LABEL = 1107,
    IDC_MEM_LABEL = 1108,
    IDC_ABSENDER_FRAME = 1109,
    IDC_UZ_LABEL = 1110,
    IDC_PIN_LABEL = 1111,
    IDC_GESTALTUNG_FRAME = 1112,
    IDC_DEUTSCH_LABEL = 1113,
    IDC_ALTERNATIV_LABEL = 1114,
    IDC_GRUSS_LABEL = 1115,
    IDC_MEDIEN_FRAME = 1116,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// Shared by all the edits. The first edit in each frame adds Ctl::Group, which starts a new group
// of controls there; an edit moved to the front of its frame needs the flag as well.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_ANSCHRIFT_FRAME, ControlKind::GroupBox, "Anschriftsdaten", 7, 7, 326, 50, 0},
    {IDC_ADRESSNR_LABEL, ControlKind::Static, "AdressNr:", 14, 21, 40, 8, 0},
    {IDC_ADRESSNR, ControlKind::Edit, "", 56, 19, 80, 13, kEdit | Ctl::Group},
    {IDC_ANSCHRIFT, ControlKind::Static, "", 142, 17, 184, 34, Ctl::NoPrefix},
    {IDC_VORLAGEN_FRAME, ControlKind::GroupBox, "Dokumentvorlagen", 7, 60, 140, 96, 0},
    {IDC_BRIEF_LABEL, ControlKind::Static, "Brief:", 14, 74, 52, 8, 0},
    {IDC_BRIEF, ControlKind::Edit, "", 68, 72, 72, 13, kEdit | Ctl::Group},
    {IDC_KBRIEF_LABEL, ControlKind::Static, "Kurzbrief:", 14, 90, 52, 8, 0},
    {IDC_KBRIEF, ControlKind::Edit, "", 68, 88, 72, 13, kEdit},
    {IDC_FAX_LABEL, ControlKind::Static, "Fax:", 14, 106, 52, 8, 0},
    {IDC_FAX, ControlKind::Edit, "", 68, 104, 72, 13, kEdit},
    {IDC_SBRIEF_LABEL, ControlKind::Static, "Serienbrief:", 14, 122, 52, 8, 0},
    {IDC_SBRIEF, ControlKind::Edit, "", 68, 120, 72, 13, kEdit},
    {IDC_MEM_LABEL, ControlKind::Static, "Memo:", 14, 138, 52, 8, 0},
    {IDC_MEM, ControlKind::Edit, "", 68, 136, 72, 13, kEdit},
    {IDC_ABSENDER_FRAME, ControlKind::GroupBox, "Absenderdaten", 153, 60, 180, 48, 0},
    {IDC_UZ_LABEL, ControlKind::Static, "UZ:", 160, 74, 54, 8, 0},
    {IDC_UZ, ControlKind::Edit, "", 216, 72, 110, 13, kEdit | Ctl::Group},
    {IDC_PIN_LABEL, ControlKind::Static, "Personalnr.:", 160, 90, 54, 8, 0},
    {IDC_PIN, ControlKind::Edit, "", 216, 88, 110, 13, kEdit},
    {IDC_GESTALTUNG_FRAME, ControlKind::GroupBox, "Dokumentgestaltung", 153, 110, 180, 46, 0},
    {IDC_DEUTSCH_LABEL, ControlKind::Static, "Deutsch", 204, 121, 60, 8, 0},
    {IDC_ALTERNATIV_LABEL, ControlKind::Static, "Alternativ", 268, 121, 58, 8, 0},
    {IDC_GRUSS_LABEL, ControlKind::Static, "Schlussgruss:", 160, 137, 42, 8, 0},
    {IDC_GRUSS, ControlKind::Edit, "", 204, 135, 60, 13, kEdit | Ctl::Group},
    {IDC_GRUSSA, ControlKind::Edit, "", 268, 135, 58, 13, kEdit},
    {IDC_MEDIEN_FRAME, ControlKind::GroupBox, "Kommunikationsmedien", 7, 159, 326, 27, 0},
    {IDC_DURCHWAHL, ControlKind::CheckBox, "Von Wahlmedien nur die Durchwahl benutzen", 14, 170,
     312, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDOK, ControlKind::PushButton, "Übernehmen", 227, 192, 50, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 283, 192, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    198, "Pellform - Absendervorgaben", "MS Sans Serif", 8, 340, 213, kStyle, kControls};

} // namespace AbsenderVorgabenTemplate
