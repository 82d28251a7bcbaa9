/*
 * Describes the dialog as constant data that is complete at compile time; nothing here runs. The
 * control table gives each control its id, kind, starting text, position, size and style flags.
 * The dialog record then adds the title, font, overall size and window style and refers to the
 * table, which therefore has to be declared before it.
 */
#pragma once
// Dialog 209, the address search of outside programs: nine rows of criteria (their captions
// are made of the field names at run time), "Suchen", the list of the addresses found and the
// buttons that take one over or cancel. The texts are set from the text table.

#include "DialogTemplate.h"

namespace AdressSucheTemplate {

// A criterion edit: three columns of edits beside the row captions.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;

// The criteria form a grid: rows start 16 units apart, from 7 to 135, and each caption sits 2
// units below the top of its edits. Edit columns start at 150, 230 and 310, each 76 wide with a
// gap of 4, so an edit over two columns is 76 + 4 + 76 = 156 wide. The ids do not follow the
// positions: 1109 stands left of 1108, and 1111 left of 1110. Code that matches fields to edits
// has to go by id, not by counting upwards.
inline constexpr ControlTemplate kControls[] = {
    {1157, ControlKind::Static, "Adresse:", 7, 9, 140, 8, 0},
    {1082, ControlKind::Edit, "", 150, 7, 76, 12, kEdit},
    {1156, ControlKind::Static, "Firma(1-3):", 7, 25, 140, 8, 0},
    {1087, ControlKind::Edit, "", 150, 23, 156, 12, kEdit},
    {1161, ControlKind::Static, "Abteilung/Gebäude:", 7, 41, 140, 8, 0},
    {1090, ControlKind::Edit, "", 150, 39, 76, 12, kEdit},
    {1091, ControlKind::Edit, "", 230, 39, 76, 12, kEdit},
    {1162, ControlKind::Static, "Briefanrede/Anrede/Beruf:", 7, 57, 140, 8, 0},
    {1094, ControlKind::Edit, "", 150, 55, 76, 12, kEdit},
    {1095, ControlKind::Edit, "", 230, 55, 76, 12, kEdit},
    {1096, ControlKind::Edit, "", 310, 55, 76, 12, kEdit},
    {1163, ControlKind::Static, "Position/Titel/Titel 2:", 7, 73, 140, 8, 0},
    {1100, ControlKind::Edit, "", 150, 71, 76, 12, kEdit},
    {1101, ControlKind::Edit, "", 230, 71, 76, 12, kEdit},
    {1102, ControlKind::Edit, "", 310, 71, 76, 12, kEdit},
    {1164, ControlKind::Static, "Vorname/Name/Zusatz:", 7, 89, 140, 8, 0},
    {1097, ControlKind::Edit, "", 150, 87, 76, 12, kEdit},
    {1098, ControlKind::Edit, "", 230, 87, 76, 12, kEdit},
    {1105, ControlKind::Edit, "", 310, 87, 76, 12, kEdit},
    {1165, ControlKind::Static, "Lkz/Land/Staat:", 7, 105, 140, 8, 0},
    {1099, ControlKind::Edit, "", 150, 103, 76, 12, kEdit},
    {1103, ControlKind::Edit, "", 230, 103, 76, 12, kEdit},
    {1104, ControlKind::Edit, "", 310, 103, 76, 12, kEdit},
    {1166, ControlKind::Static, "Straße/PLZ/Ort:", 7, 121, 140, 8, 0},
    {1107, ControlKind::Edit, "", 150, 119, 76, 12, kEdit},
    {1109, ControlKind::Edit, "", 230, 119, 76, 12, kEdit},
    {1108, ControlKind::Edit, "", 310, 119, 76, 12, kEdit},
    {1167, ControlKind::Static, "Postfach/Straßenzusatz:", 7, 137, 140, 8, 0},
    {1111, ControlKind::Edit, "", 150, 135, 76, 12, kEdit},
    {1110, ControlKind::Edit, "", 230, 135, 156, 12, kEdit},
    {1300, ControlKind::PushButton, "Suchen", 336, 153, 50, 14, Ctl::Default | Ctl::TabStop},
    {1145, ControlKind::ListView, "", 7, 172, 379, 112,
     Ctl::Border | Ctl::TabStop | Ctl::SingleSel | Ctl::FullRowSelect | Ctl::ShowSelAlways |
         Ctl::NoSortHeader},
    {IDOK, ControlKind::PushButton, "Übernehmen", 280, 291, 50, 14, Ctl::Group | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 336, 291, 50, 14, Ctl::TabStop},
};

// The size follows from the controls plus a margin of 7: the right edge is 336 + 50 + 7 = 393, the
// bottom edge 291 + 14 + 7 = 312. A control moved or added beyond these edges needs a larger size
// here too.
inline constexpr DialogTemplate kTemplate{209,
                                          "Adressensuche",
                                          "MS Sans Serif",
                                          8,
                                          393,
                                          312,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AdressSucheTemplate
