/*
 * Describes the dialog with the import options as constant data: control numbers, styles and the
 * table of controls. One outer frame holds five group frames stacked 4 apart, each with its
 * question above the field that answers it. The first four groups offer drop-down lists, the last
 * two edit fields.
 */
#pragma once
// Dialog 156, the import options of a text or ODBC source: existing address numbers, the
// country code and the letter salutation, over-long fields, the collection pool, and the start
// value and prefix of the numbering.

#include "DialogTemplate.h"

namespace ImportOptionenTemplate {

// The numbers of the inputs do not follow their order on screen: there it is number, country,
// salutation, length, pool, start value and prefix.
inline constexpr int IDC_NUMMER = 1101;
inline constexpr int IDC_LAENGE = 1103;
inline constexpr int IDC_LAND = 1104;
inline constexpr int IDC_SAMMELPOOL = 1105;
inline constexpr int IDC_ANREDE = 1106;
// Starts disabled, unlike the start value beside it, so the code of the dialog has to enable it
// before a prefix can be typed.
inline constexpr int IDC_PRAEFIX = 1112;
inline constexpr int IDC_STARTWERT = 1124;
// The outer frame, from 4 to 326; the buttons follow at 332.
inline constexpr int IDC_RAHMEN = 1128;
// The group frames follow from top to bottom. The first runs from 16 to 64 and the next starts at
// 68; making one higher means moving everything below it, the outer frame's end, the buttons and
// the height of the dialog.
inline constexpr int IDC_NUMMER_GRUPPE = 1129;
inline constexpr int IDC_ERGAENZUNG_GRUPPE = 1130;
inline constexpr int IDC_LAENGE_GRUPPE = 1131;
inline constexpr int IDC_NACHBEARBEITUNG_GRUPPE = 1132;
inline constexpr int IDC_NUMERIERUNG_GRUPPE = 1133;
// The question labels are 16 high, enough for two lines of 8; a longer translation would be cut
// off or need the controls below it moved.
inline constexpr int IDC_NUMMER_LABEL = 1134;
inline constexpr int IDC_LAND_LABEL = 1135;
inline constexpr int IDC_ANREDE_LABEL = 1136;
inline constexpr int IDC_LAENGE_LABEL = 1137;
inline constexpr int IDC_SAMMELPOOL_LABEL = 1138;
inline constexpr int IDC_NUMERIERUNG_LABEL = 1139;
// One label for both edit fields: the spaces inside its text push "Präfix" over the second field
// at 96. A new text or font has to keep that distance.
inline constexpr int IDC_STARTWERT_LABEL = 1140;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// The look of the five drop-down lists, which allow a choice but no typing. Their height of 60 is
// that of the opened list: the first starts at 45 and would otherwise reach 105, far beyond its
// frame's end at 64.
inline constexpr std::uint64_t kChoice = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_RAHMEN, ControlKind::GroupBox, "Import-Optionen", 7, 4, 306, 322, 0},
    {IDC_NUMMER_GRUPPE, ControlKind::GroupBox, "Adressnummer", 14, 16, 292, 48, 0},
    {IDC_NUMMER_LABEL, ControlKind::Static,
     "Wie möchten Sie mit Adressnummern in der Importdatei verfahren, die bereits in Tessaro "
     "benutzt werden?", 21, 27, 278, 16, 0},
    {IDC_NUMMER, ControlKind::ComboBox, "", 21, 45, 278, 60, kChoice | Ctl::Group},

    {IDC_ERGAENZUNG_GRUPPE, ControlKind::GroupBox, "Inhaltliche Ergänzungen", 14, 68, 292, 86, 0},
    {IDC_LAND_LABEL, ControlKind::Static,
     "Die Darstellung von Anschriften nach 'DIN 5008' verlangt nach einem Ländercode. Wie soll "
     "Tessaro bei fehlenden Ländercodes verfahren?", 21, 79, 278, 16, 0},
    {IDC_LAND, ControlKind::ComboBox, "", 21, 97, 278, 60, kChoice},
    {IDC_ANREDE_LABEL, ControlKind::Static,
     "Soll auf Briefanreden mit angehängten Namen und auf gebeugte Anreden geprüft und diese "
     "ggf. korrigiert werden?", 21, 115, 278, 16, 0},
    {IDC_ANREDE, ControlKind::ComboBox, "", 21, 133, 278, 60, kChoice},

    {IDC_LAENGE_GRUPPE, ControlKind::GroupBox, "Feldlängen", 14, 158, 292, 48, 0},
    {IDC_LAENGE_LABEL, ControlKind::Static,
     "Wie möchten Sie mit Adressen in der Importdatei verfahren, wenn einzelne Felder länger "
     "sind, als Tessaro erlaubt?", 21, 169, 278, 16, 0},
    {IDC_LAENGE, ControlKind::ComboBox, "", 21, 187, 278, 60, kChoice},

    {IDC_NACHBEARBEITUNG_GRUPPE, ControlKind::GroupBox, "Nachbearbeitung", 14, 210, 292, 48, 0},
    {IDC_SAMMELPOOL_LABEL, ControlKind::Static,
     "Tessaro kann die importierten Adressen automatisch in Ihren Sammelpool übertragen. Wie "
     "soll Tessaro vorgehen?", 21, 221, 278, 16, 0},
    {IDC_SAMMELPOOL, ControlKind::ComboBox, "", 21, 239, 278, 60, kChoice},

    {IDC_NUMERIERUNG_GRUPPE, ControlKind::GroupBox, "Adressnumerierung", 14, 262, 292, 58, 0},
    {IDC_NUMERIERUNG_LABEL, ControlKind::Static,
     "Tessaro übernimmt die vorhandene Nummer, oder erzeugt automatisch eine neue. Sie können "
     "auch optional neue Anfangswerte für die Numerierung vorgeben.", 21, 273, 278, 16, 0},
    {IDC_STARTWERT_LABEL, ControlKind::Static, "Anfangswert          Präfix", 21, 293, 150, 8, 0},
    {IDC_STARTWERT, ControlKind::Edit, "", 21, 303, 70, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {IDC_PRAEFIX, ControlKind::Edit, "", 96, 303, 70, 12,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Disabled},

    {IDOK, ControlKind::PushButton, "Übernehmen", 205, 332, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 261, 332, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{156,    "Import-Optionen", "Tahoma", 8, 320, 353,
                                          kStyle, kControls};

} // namespace ImportOptionenTemplate
