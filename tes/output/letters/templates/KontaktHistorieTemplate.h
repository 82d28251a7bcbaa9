/*
 * Compile-time layout data for one dialog. kControls lists the controls with id, kind, text,
 * position, size and style, and kTemplate ties that list to the dialog's id, caption, font, size
 * and frame style. Everything is constexpr, so nothing runs here. The ids are what dialog code
 * uses to reach a control, so a changed id has to change there as well.
 */
#pragma once
// Dialog 224, "Kontakthistorie": in three steps the new document's file, its note, and its
// properties (which addresses it is linked to, level, follow-up date and user), and the
// buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace KontaktHistorieTemplate {

// The rows run down the dialog step by step, and Ctl::Group opens a new group at a row. The static
// controls with an empty text have nothing to show until one is set. The combo box heights of 80
// cover the opened list: the last one would end at 194 + 80 = 274, below the dialog's height of
// 237.
inline constexpr ControlTemplate kControls[] = {
    {1410, ControlKind::Static, "1. Schritt: Dokumentenverwaltung", 7, 7, 286, 8, 0},
    {1414, ControlKind::Static, "", 14, 19, 190, 18, 0},
    {1412, ControlKind::PushButton, "Speichern unter...", 210, 19, 83, 14,
     Ctl::Group | Ctl::TabStop},
    {1415, ControlKind::Static, "", 14, 37, 279, 12, Ctl::Sunken | Ctl::NoPrefix | Ctl::NoWordWrap},
    {1417, ControlKind::Static, "2. Schritt: Dokumentnotiz", 7, 56, 286, 8, 0},
    {1394, ControlKind::Edit, "", 14, 67, 279, 46,
     Ctl::Border | Ctl::MultiLine | Ctl::WantReturn | Ctl::AutoVScroll | Ctl::VScroll |
         Ctl::TabStop | Ctl::Group},
    {1416, ControlKind::Static, "3. Schritt: Dokumenteigenschaften", 7, 121, 286, 8, 0},
    {1385, ControlKind::Static, "", 14, 133, 92, 18, 0},
    {1413, ControlKind::CheckBox, "Empfänger(n)", 110, 133, 90, 10,
     Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {1387, ControlKind::CheckBox, "Absender(n)", 110, 146, 90, 10, Ctl::Auto | Ctl::TabStop},
    {1390, ControlKind::CheckBox, "Privat", 210, 133, 83, 10, Ctl::Auto | Ctl::TabStop},
    {1370, ControlKind::Static, "Sicherheitsstufe:", 14, 164, 90, 8, 0},
    {1146, ControlKind::ComboBox, "", 110, 162, 40, 80,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {1374, ControlKind::Static, "Wiedervorlegen am:", 14, 180, 90, 8, 0},
    {1154, ControlKind::Custom, "", 110, 178, 70, 12, Ctl::TabStop | Ctl::Group},
    {1371, ControlKind::Static, "Für Benutzer:", 14, 196, 90, 8, 0},
    {1391, ControlKind::ComboBox, "", 110, 194, 183, 80,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDOK, ControlKind::PushButton, "Dokument verknüpfen", 7, 216, 140, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Dokument nicht verknüpfen", 153, 216, 140, 14,
     Ctl::TabStop},
};

// The size leaves a margin of 7 around the controls: the widest rows end at 7 + 286 = 293 of 300,
// the buttons at 216 + 14 = 230 of 237.
inline constexpr DialogTemplate kTemplate{224,
                                          "Kontakthistorie",
                                          "MS Sans Serif",
                                          8,
                                          300,
                                          237,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace KontaktHistorieTemplate
