/*
 * Describes a dialog as constant data: an array of controls, each with its id, kind, starting
 * text, place, size and flags, and a template that joins the array to the dialog's number,
 * caption, font, size and window flags. Nothing runs here; the code that builds the window starts
 * from the template and reaches the controls through it. The array has to stand above the
 * template, which names it in its initializer.
 */
#pragma once
// Dialog 239, "Adressen und Termine an Outlook...": which follow-ups become appointments,
// which addresses become contacts and from which fields, the folder of the files, and the
// buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace OutlookTemplate {

// The order carries meaning, as in a Windows dialog: a control with Group opens a group that lasts
// until the next one with Group. So 1431, 1428 and 1429 are one set of radio buttons, closed by
// the flag on 1430. The six combo boxes stand 16 units apart yet are 120 high, because that height
// counts the dropped list. NoPrefix on 1385 shows an ampersand as itself instead of as an
// underline.
inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::GroupBox, "Wiedervorlagetermine abgleichen", 7, 4, 144, 68, 0},
    {1424, ControlKind::CheckBox, "Notizen für '%s'", 14, 17, 132, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1425, ControlKind::CheckBox, "Notizen für 'Alle'", 14, 30, 132, 10, Ctl::Auto | Ctl::TabStop},
    {1426, ControlKind::CheckBox, "Dokumente für '%s'", 14, 43, 132, 10, Ctl::Auto | Ctl::TabStop},
    {1427, ControlKind::CheckBox, "Dokumente für 'Alle'", 14, 56, 132, 10,
     Ctl::Auto | Ctl::TabStop},
    {1368, ControlKind::GroupBox, "Kontakttermine abgleichen", 157, 4, 144, 68, 0},
    {1431, ControlKind::RadioButton, "Nicht abgleichen", 164, 17, 132, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1428, ControlKind::RadioButton, "Nur rot markierte Adressen", 164, 30, 132, 10, Ctl::Auto},
    {1429, ControlKind::RadioButton, "Alle zugänglichen Adressen", 164, 43, 132, 10, Ctl::Auto},
    {1369, ControlKind::Static, "Outlook-Feld 'Geburtstag':", 7, 82, 120, 8, 0},
    {1430, ControlKind::ComboBox, "", 130, 80, 171, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::Group | Ctl::TabStop},
    {1370, ControlKind::Static, "Outlook-Feld 'Jahrestag':", 7, 98, 120, 8, 0},
    {1147, ControlKind::ComboBox, "", 130, 96, 171, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1371, ControlKind::Static, "Outlook-Feld 'Telefon':", 7, 114, 120, 8, 0},
    {1148, ControlKind::ComboBox, "", 130, 112, 171, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1372, ControlKind::Static, "Outlook-Feld 'Telefax':", 7, 130, 120, 8, 0},
    {1149, ControlKind::ComboBox, "", 130, 128, 171, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1373, ControlKind::Static, "Outlook-Feld 'Email1':", 7, 146, 120, 8, 0},
    {1004, ControlKind::ComboBox, "", 130, 144, 171, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1374, ControlKind::Static, "Outlook-Feld 'Mobiltelefon':", 7, 162, 120, 8, 0},
    {1005, ControlKind::ComboBox, "", 130, 160, 171, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {3, ControlKind::PushButton, "Kontaktordner auswählen...", 7, 180, 100, 14,
     Ctl::Group | Ctl::TabStop},
    {1385, ControlKind::Static, "Standard Kontakteordner", 113, 180, 188, 22, Ctl::NoPrefix},
    {IDOK, ControlKind::PushButton, "Abgleichen", 185, 208, 56, 14,
     Ctl::Default | Ctl::Group | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 245, 208, 56, 14, Ctl::TabStop},
};

// The size follows from the controls and a margin of 7: the rightmost ones end at 245 + 56 = 301,
// which gives 308, and the bottom buttons at 208 + 14 = 222, which gives 229. Moving a control
// past these edges needs a new size here.
inline constexpr DialogTemplate kTemplate{239,
                                          "Adressen und Termine an Outlook...",
                                          "MS Sans Serif",
                                          8,
                                          308,
                                          229,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace OutlookTemplate
