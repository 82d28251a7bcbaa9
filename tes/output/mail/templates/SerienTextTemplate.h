/*
 * Compile-time layout of the text dialog, without logic: kTemplate describes the frame and refers
 * to kControls. The control numbers are the same values as the IDC_ enumerators of CDlgSerienText,
 * so a number changed here has to change there too.
 */
#pragma once
// Dialog 213, the text of serial messages: sender, subject and attachments at the top, the
// placeholders with "Einfügen" and "Vorschau", the text, then the template button, the own
// copy and the send and cancel buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace SerienTextTemplate {

// WantReturn on the text 1290 lets Enter start a new line there although IDOK is the default
// button. NoPrefix on the attachment label 1293 shows an ampersand in a file path as it is instead
// of turning it into a mnemonic underline. The heights 120 and 160 of the two combo boxes include
// the dropped-down list, which is why they reach over the rows below.
inline constexpr ControlTemplate kControls[] = {
    {1369, ControlKind::Static, "Absender:", 7, 8, 42, 8, 0},
    {1222, ControlKind::ComboBox, "", 52, 6, 190, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1295, ControlKind::CheckBox, "Nur Absender aus eigener Abteilung", 250, 7, 168, 10,
     Ctl::Auto | Ctl::TabStop},
    {1368, ControlKind::Static, "Betreff:", 7, 25, 42, 8, 0},
    {1291, ControlKind::Edit, "", 52, 23, 190, 12, Ctl::AutoHScroll | Ctl::Border | Ctl::TabStop},
    {1397, ControlKind::CheckBox, "Nur Telefondurchwahl benutzen", 250, 24, 168, 10,
     Ctl::Auto | Ctl::TabStop},
    {1370, ControlKind::Static, "Anhang:", 7, 42, 42, 8, 0},
    {1293, ControlKind::Static, "", 52, 41, 190, 10, Ctl::Sunken | Ctl::NoPrefix},
    {1292, ControlKind::PushButton, "Datei anhängen...", 250, 39, 80, 14, Ctl::TabStop},
    {1371, ControlKind::GroupBox, "Empfänger- und Absenderplatzhalter für Betreff und Text", 7, 58,
     411, 30, 0},
    {1221, ControlKind::ComboBox, "", 14, 70, 228, 160,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1294, ControlKind::PushButton, "Einfügen", 250, 69, 60, 14, Ctl::TabStop},
    {1296, ControlKind::CheckBox, "Vorschau", 320, 71, 90, 10, Ctl::Auto | Ctl::TabStop},
    {1290, ControlKind::Edit, "", 7, 94, 411, 150,
     Ctl::MultiLine | Ctl::WantReturn | Ctl::AutoVScroll | Ctl::VScroll | Ctl::Border |
         Ctl::TabStop},
    {1228, ControlKind::PushButton, "Vorlage öffnen...", 7, 251, 80, 14, Ctl::TabStop},
    {1392, ControlKind::CheckBox, "Eigenkopie zusenden", 95, 253, 140, 10,
     Ctl::Auto | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Emails absenden", 278, 251, 76, 14,
     Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 358, 251, 60, 14, Ctl::TabStop},
};

// The widest controls end at 7 + 411 = 418 and the lowest at 251 + 14 = 265, which leaves a margin
// of 7 to the size of 425 by 272.
inline constexpr DialogTemplate kTemplate{213,
                                          "Serien-Emails, -Faxe, -SMS, -WAP: Texterfassung",
                                          "MS Sans Serif",
                                          8,
                                          425,
                                          272,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace SerienTextTemplate
