/*
 * Describes one fixed dialog as constant data: kControls places the controls in blocks from top to
 * bottom, and kTemplate adds caption, font, size and frame style around them. Sample fields, edits
 * and combo boxes start empty, while the other texts are German defaults. The order of the entries
 * matters as well as their coordinates, because the Group flags divide the list into runs. Ids
 * hold within this dialog only; 1367 to 1369 are edits here but labels or frames in sibling
 * templates.
 */
#pragma once
// Dialog 139: the list and report fonts with their samples and buttons at the top; below, the
// overview list's behaviour, the DIN 5008 mode and the language on the left, the yearly
// reminders' lead days on the right; the line for incoming calls; "Archivieren" and "Beenden".
// Caption and texts are set by the dialog in the user's language.

#include "DialogTemplate.h"

namespace PersoenlichTemplate {

// A Group flag opens a run that lasts until the next one. 1359 opens the run of the three DIN 5008
// radio buttons and the language combo 1146 opens the next, so 1359 to 1361 exclude one another;
// an entry with Group put between them would split the choice. Ids don't follow the rows: 1175 and
// 1176 are the samples for lists, with button 1179, while 1177 and 1178 are those for reports,
// with button 1054. "Beenden" is the default button but carries IDCANCEL, and there is no IDOK, so
// code that waits for IDOK never sees it from this template.
inline constexpr ControlTemplate kControls[] = {
    {1374, ControlKind::GroupBox, "Schriften für Bildschirmdarstellung und Ausdruck", 7, 5, 316, 80,
     0},
    {1375, ControlKind::Static, "Schriftart:", 56, 17, 110, 8, 0},
    {1376, ControlKind::Static, "Schriftgröße:", 170, 17, 92, 8, 0},
    {1377, ControlKind::Static, "Listen", 14, 32, 40, 8, 0},
    {1175, ControlKind::Static, "", 56, 29, 110, 14, Ctl::Sunken | Ctl::CenterVertical},
    {1176, ControlKind::Static, "", 170, 29, 92, 14,
     Ctl::Sunken | Ctl::CenterVertical | Ctl::NoWordWrap},
    {1179, ControlKind::PushButton, "Ändern...", 266, 29, 50, 14, Ctl::TabStop},
    {1378, ControlKind::Static, "Berichte", 14, 50, 40, 8, 0},
    {1177, ControlKind::Static, "", 56, 47, 110, 14, Ctl::Sunken | Ctl::CenterVertical},
    {1178, ControlKind::Static, "", 170, 47, 92, 14,
     Ctl::Sunken | Ctl::CenterVertical | Ctl::NoWordWrap},
    {1054, ControlKind::PushButton, "Ändern...", 266, 47, 50, 14, Ctl::TabStop},
    {1266, ControlKind::PushButton, "Anzeige aktualisieren", 216, 66, 100, 14, Ctl::TabStop},

    {1379, ControlKind::GroupBox, "Sonstiges", 7, 90, 155, 104, 0},
    {1380, ControlKind::Static, "Verhalten der Überblicksliste:", 14, 102, 143, 8, 0},
    {1221, ControlKind::CheckBox, "wie Windows", 20, 112, 135, 10,
     Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {1381, ControlKind::Static, "Verhalten von DIN 5008:", 14, 126, 143, 8, 0},
    {1359, ControlKind::RadioButton, "wie in Adresse angegeben", 20, 136, 137, 10,
     Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {1360, ControlKind::RadioButton, "immer persönlich", 20, 148, 137, 10, Ctl::Auto},
    {1361, ControlKind::RadioButton, "immer geschäftlich", 20, 160, 137, 10, Ctl::Auto},
    {1395, ControlKind::Static, "Sprache", 14, 177, 40, 8, 0},
    {1146, ControlKind::ComboBox, "", 56, 175, 99, 60,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},

    {1382, ControlKind::GroupBox, "Jährlich an Datum erinnern", 168, 90, 155, 104, 0},
    {1383, ControlKind::Static, "Ereignis", 175, 102, 76, 8, 0},
    {1384, ControlKind::Static, "  Vorlauf (Tage)", 253, 102, 66, 8, 0},
    {1362, ControlKind::Static, "Datum1:", 175, 120, 76, 8, 0},
    {1366, ControlKind::Edit, "", 266, 118, 30, 12, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {1363, ControlKind::Static, "Datum2:", 175, 138, 76, 8, 0},
    {1367, ControlKind::Edit, "", 266, 136, 30, 12, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {1364, ControlKind::Static, "Datum3:", 175, 156, 76, 8, 0},
    {1368, ControlKind::Edit, "", 266, 154, 30, 12, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {1365, ControlKind::Static, "Datum4:", 175, 174, 76, 8, 0},
    {1369, ControlKind::Edit, "", 266, 172, 30, 12, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},

    {1398, ControlKind::GroupBox, "Einstellungen für eingehende Anrufe", 7, 199, 316, 36, 0},
    {1400, ControlKind::Static, "Zu verwendendes\nTAPI-Gerät", 14, 210, 70, 18, 0},
    {1147, ControlKind::ComboBox, "", 88, 212, 172, 60,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {1399, ControlKind::PushButton, "Deaktiviert", 266, 211, 50, 14, Ctl::TabStop},

    {1264, ControlKind::PushButton, "Archivieren", 207, 242, 56, 14, Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Beenden", 267, 242, 56, 14, Ctl::Default | Ctl::TabStop},
};

// The right edge of the wide frames, 7 + 316 = 323, is also that of the right-hand box, 168 + 155,
// and leaves 7 units in the width of 330. The bottom buttons end at 242 + 14 = 256, again 7 short
// of the height.
inline constexpr DialogTemplate kTemplate{139,
                                          "Persönliche Benutzereinstellungen",
                                          "MS Sans Serif",
                                          8,
                                          330,
                                          263,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace PersoenlichTemplate
