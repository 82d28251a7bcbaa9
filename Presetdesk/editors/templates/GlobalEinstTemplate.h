/*
 * Describes the dialog purely as constant data. kTemplate ties the dialog number, caption, font,
 * size and kStyle to kControls, whose rows give a control's identifier, kind, text, position, size
 * and extra flags. Positions count from the corner of the dialog and not from the surrounding
 * frame, so moving a group box means moving the rows inside it as well. The two columns start at 7
 * and 193 and are 180 wide, which leaves a margin of 7 in the width of 380: 193 + 180 + 7.
 */
#pragma once
// Dialog 139, the global user settings: the list and report fonts with their previews, the
// hint, the mail transport with server, SMTP user and password, the service parameters of
// faxes, SMS and WAP messages, the second hint, the storage path, Beenden and Abbrechen.

#include "DialogTemplate.h"

namespace GlobalEinstTemplate {

// An unscoped enum, so the names convert to plain integers, while the namespace keeps them apart
// from equal names in other templates: IDC_HINWEIS is 1109 here but 1227 in LookupTemplates.
// Numbers up to 1019 belong to the previews, buttons and inputs, those from 1101 to the frames,
// labels and hint texts.
enum Control {
    IDC_LISTEN_VORSCHAU = 1001,
    IDC_LISTEN_GROESSE = 1002,
    IDC_LISTEN_AENDERN = 1003,
    IDC_BERICHTE_VORSCHAU = 1004,
    IDC_BERICHTE_GROESSE = 1005,
    IDC_BERICHTE_AENDERN = 1006,
    IDC_MAPI = 1007,
    IDC_SMTP = 1008,
    // Has no label of its own: the caption of IDC_SMTP ends in "Mail-Server:" and stands directly
    // above this edit.
    IDC_SERVER = 1009,
    IDC_BENUTZER = 1010,
    IDC_PASSWORT = 1011,
    IDC_PASSWORT_ENTFERNEN = 1012,
    // In each service row _VOR is the left edit and _NACH the right one: 258 plus a width of 52
    // plus a gap of 4 gives 314.
    IDC_FAX_VOR = 1013,
    IDC_FAX_NACH = 1014,
    IDC_SMS_VOR = 1015,
    IDC_SMS_NACH = 1016,
    IDC_WAP_VOR = 1017,
    IDC_WAP_NACH = 1018,
    IDC_PFAD = 1019,
    IDC_SCHRIFTEN_FRAME = 1101,
    IDC_LISTEN_FRAME = 1102,
    IDC_LISTEN_ART_LABEL = 1103,
    IDC_LISTEN_GROESSE_LABEL = 1104,
    IDC_BERICHTE_FRAME = 1105,
    IDC_BERICHTE_ART_LABEL = 1106,
    IDC_BERICHTE_GROESSE_LABEL = 1107,
    IDC_HINWEIS_FRAME = 1108,
    // The text inside IDC_HINWEIS_FRAME. Its row is empty, so the words have to be set at run
    // time.
    IDC_HINWEIS = 1109,
    IDC_MAIL_FRAME = 1110,
    IDC_BENUTZER_LABEL = 1111,
    IDC_PASSWORT_LABEL = 1112,
    IDC_DIENSTE_FRAME = 1113,
    IDC_FAX_LABEL = 1114,
    IDC_SMS_LABEL = 1115,
    IDC_WAP_LABEL = 1116,
    IDC_HINWEIS2_FRAME = 1117,
    IDC_HINWEIS2 = 1118,
    IDC_PFAD_FRAME = 1119,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// Leaves out Ctl::Group so that a row can add it where a new group begins. IDC_SERVER does so to
// end the radio group that starts at IDC_MAPI; otherwise the group would run on into the edits.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// For the four sunken fields that show font and size. NoPrefix keeps an ampersand visible instead
// of turning it into an underline, and NoWordWrap keeps the text on one line.
inline constexpr std::uint64_t kValue = Ctl::NoPrefix | Ctl::Sunken | Ctl::NoWordWrap;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_SCHRIFTEN_FRAME, ControlKind::GroupBox, "Schriften für Bildschirmdarstellung und Ausdruck",
     7, 7, 180, 114, 0},
    {IDC_LISTEN_FRAME, ControlKind::GroupBox, "Listen", 13, 19, 168, 48, 0},
    {IDC_LISTEN_ART_LABEL, ControlKind::Static, "Schriftart:", 19, 32, 44, 8, 0},
    {IDC_LISTEN_VORSCHAU, ControlKind::Static, "", 65, 29, 68, 14, kValue},
    {IDC_LISTEN_AENDERN, ControlKind::PushButton, "Ändern...", 137, 29, 38, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_LISTEN_GROESSE_LABEL, ControlKind::Static, "Schriftgröße:", 19, 50, 44, 8, 0},
    {IDC_LISTEN_GROESSE, ControlKind::Static, "", 65, 48, 110, 12, kValue},
    {IDC_BERICHTE_FRAME, ControlKind::GroupBox, "Berichte", 13, 68, 168, 48, 0},
    {IDC_BERICHTE_ART_LABEL, ControlKind::Static, "Schriftart:", 19, 81, 44, 8, 0},
    {IDC_BERICHTE_VORSCHAU, ControlKind::Static, "", 65, 78, 68, 14, kValue},
    {IDC_BERICHTE_AENDERN, ControlKind::PushButton, "Ändern...", 137, 78, 38, 14, Ctl::TabStop},
    {IDC_BERICHTE_GROESSE_LABEL, ControlKind::Static, "Schriftgröße:", 19, 99, 44, 8, 0},
    {IDC_BERICHTE_GROESSE, ControlKind::Static, "", 65, 97, 110, 12, kValue},
    {IDC_HINWEIS_FRAME, ControlKind::GroupBox, "Hinweis", 7, 124, 180, 56, 0},
    {IDC_HINWEIS, ControlKind::Static, "", 14, 135, 166, 40, 0},
    {IDC_MAIL_FRAME, ControlKind::GroupBox, "Serien-Emails, -Faxe, -SMS, -WAP", 193, 7, 180, 100, 0},
    {IDC_MAPI, ControlKind::RadioButton, "Simple MAPI benutzen", 200, 18, 166, 10,
     Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_SMTP, ControlKind::RadioButton, "SMTP benutzen              Mail-Server:", 200, 31,
     166, 10, Ctl::Auto},
    {IDC_SERVER, ControlKind::Edit, "", 212, 43, 154, 13, kEdit | Ctl::Group},
    {IDC_BENUTZER_LABEL, ControlKind::Static, "SMTP-Benutzer:", 212, 61, 52, 8, 0},
    {IDC_BENUTZER, ControlKind::Edit, "", 266, 59, 100, 13, kEdit},
    {IDC_PASSWORT_LABEL, ControlKind::Static, "Passwort:", 212, 77, 52, 8, 0},
    {IDC_PASSWORT, ControlKind::Edit, "", 266, 75, 100, 13, kEdit | Ctl::Password},
    {IDC_PASSWORT_ENTFERNEN, ControlKind::CheckBox, "Gespeichertes Passwort entfernen", 212, 91,
     154, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_DIENSTE_FRAME, ControlKind::GroupBox, "Dienste-Parameter", 193, 110, 180, 66, 0},
    {IDC_FAX_LABEL, ControlKind::Static, "Telefaxnummer", 200, 124, 56, 8, 0},
    {IDC_FAX_VOR, ControlKind::Edit, "", 258, 122, 52, 13, kEdit | Ctl::Group},
    {IDC_FAX_NACH, ControlKind::Edit, "", 314, 122, 52, 13, kEdit},
    {IDC_SMS_LABEL, ControlKind::Static, "SMS-Nummer", 200, 140, 56, 8, 0},
    {IDC_SMS_VOR, ControlKind::Edit, "", 258, 138, 52, 13, kEdit},
    {IDC_SMS_NACH, ControlKind::Edit, "", 314, 138, 52, 13, kEdit},
    {IDC_WAP_LABEL, ControlKind::Static, "WAP-Nummer", 200, 156, 56, 8, 0},
    {IDC_WAP_VOR, ControlKind::Edit, "", 258, 154, 52, 13, kEdit},
    {IDC_WAP_NACH, ControlKind::Edit, "", 314, 154, 52, 13, kEdit},
    {IDC_HINWEIS2_FRAME, ControlKind::GroupBox, "Hinweis", 193, 179, 180, 44, 0},
    {IDC_HINWEIS2, ControlKind::Static, "", 200, 190, 166, 30, 0},
    {IDC_PFAD_FRAME, ControlKind::GroupBox, "Globaler Ablagepfad für Outlook-Objekte", 7, 183, 180,
     40, 0},
    {IDC_PFAD, ControlKind::Edit, "", 14, 199, 166, 13, kEdit | Ctl::Group},
    {IDOK, ControlKind::PushButton, "Beenden", 269, 229, 50, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 323, 229, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    139, "Globale Benutzereinstellungen", "MS Sans Serif", 8, 380, 250, kStyle, kControls};

} // namespace GlobalEinstTemplate
