#pragma once
// Dialog 230, "Briefe und Dokumente erzeugen": the template list with the choice of whose
// folder, the sender and second sender with the choice of which senders, the format of the
// serial data file, the contact-history box, the hints on serial templates and the buttons.
// The texts are set from the text table.

#include "DialogTemplate.h"

namespace BriefeTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::Static, "Auswahl der Dokumentvorlage", 7, 7, 193, 8, 0},
    {1404, ControlKind::ListView, "", 7, 18, 193, 120,
     Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::FullRowSelect | Ctl::ShowSelAlways |
         Ctl::NoSortHeader},
    {1296, ControlKind::RadioButton, "allgemein", 7, 142, 80, 10, Ctl::Group | Ctl::TabStop},
    {1054, ControlKind::RadioButton, "persönlich", 90, 142, 80, 10, 0},
    {1368, ControlKind::Static, "Auswahl des/der Absender", 210, 7, 183, 8, 0},
    {1405, ControlKind::ListBox, "", 210, 18, 183, 58,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {1369, ControlKind::Static, "zweiter Absender", 210, 80, 183, 8, 0},
    {1406, ControlKind::ListBox, "", 210, 90, 183, 48, Ctl::Border | Ctl::VScroll | Ctl::TabStop},
    {1295, ControlKind::RadioButton, "Aus eigener Abteilung", 210, 142, 100, 10,
     Ctl::Group | Ctl::TabStop},
    {1053, ControlKind::RadioButton, "Alle", 313, 142, 80, 10, 0},
    {1373, ControlKind::Static, "Ausgabeformat für Steuerdatei einstellen:", 7, 160, 193, 8,
     Ctl::Group},
    {1411, ControlKind::ComboBox, "", 7, 170, 193, 80,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1432, ControlKind::CheckBox, "In Kontakt-\nhistorie aufnehmen", 210, 160, 90, 22,
     Ctl::Auto | Ctl::MultiLine | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Mit Word erstellen...", 306, 160, 87, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 306, 178, 87, 14, Ctl::TabStop},
    {1385, ControlKind::Static, "", 7, 198, 386, 9, 0},
    {1410, ControlKind::Static, "", 7, 208, 386, 46, 0},
    {1414, ControlKind::Static, "", 7, 256, 386, 18, 0},
};

inline constexpr DialogTemplate kTemplate{230,
                                          "Briefe und Dokumente erzeugen",
                                          "MS Sans Serif",
                                          8,
                                          400,
                                          280,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace BriefeTemplate
