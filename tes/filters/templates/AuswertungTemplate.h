/*
 * Lays out the dialog as a constant control table with literal coordinates, which the dialog
 * record at the end refers to. Steps 1a and 1b repeat one pattern 86 units apart: the list at y 28
 * recurs at 114, its buttons at 40 and 60 recur at 126 and 146, and the combo box at 42 recurs at
 * 128. A change to one block usually has to be made in the other to keep them aligned. List 1221
 * goes with buttons 1250 and 1251 and combo box 1247; list 1148 goes with 1252, 1253 and 1248.
 */
#pragma once
// Dialog 149, "Auswertungen erstellen": the stored filters that restrict the addresses (range or
// search filters, attribute filters), the sort filter and the output, in three framed steps.
// Each list of entries lies left of its add and remove buttons and the choice it takes from.

#include "DialogTemplate.h"

namespace AuswertungTemplate {

// The four radio buttons are groups of their own: the dialog keeps one of each pair checked.
inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::GroupBox, "1. Wie sollen die Adressen gefiltert werden?", 7, 4, 396, 186,
     0},
    {1368, ControlKind::GroupBox, "1a. Einschränken nach Anschrift", 14, 16, 382, 82, 0},
    {1050, ControlKind::RadioButton, "Bereichsfilter", 21, 30, 74, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1051, ControlKind::RadioButton, "Suchfilter", 21, 44, 74, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1221, ControlKind::ListView, "", 99, 28, 124, 64,
     Ctl::SingleSel | Ctl::FullRowSelect | Ctl::ShowSelAlways | Ctl::NoSortHeader | Ctl::Border |
         Ctl::Group | Ctl::TabStop},
    {1250, ControlKind::PushButton, "<", 228, 40, 18, 16, Ctl::Icon | Ctl::TabStop},
    {1251, ControlKind::PushButton, ">", 228, 60, 18, 16, Ctl::Icon | Ctl::TabStop},
    {1247, ControlKind::ComboBox, "", 251, 42, 138, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1369, ControlKind::GroupBox, "1b. Einschränken nach Kategorisierung", 14, 102, 382, 82,
     Ctl::Group},
    {1370, ControlKind::Static, "Attributsfilter", 21, 116, 74, 10, 0},
    {1148, ControlKind::ListView, "", 99, 114, 124, 64,
     Ctl::SingleSel | Ctl::FullRowSelect | Ctl::ShowSelAlways | Ctl::NoSortHeader | Ctl::Border |
         Ctl::TabStop},
    {1252, ControlKind::PushButton, "<", 228, 126, 18, 16, Ctl::Icon | Ctl::TabStop},
    {1253, ControlKind::PushButton, ">", 228, 146, 18, 16, Ctl::Icon | Ctl::TabStop},
    {1248, ControlKind::ComboBox, "", 251, 128, 138, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1371, ControlKind::GroupBox, "2. Wie sollen die Adressen sortiert werden?", 7, 194, 396, 32,
     Ctl::Group},
    {1372, ControlKind::Static, "Sortierfilter:", 14, 209, 80, 10, 0},
    {1048, ControlKind::ComboBox, "", 99, 207, 290, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1373, ControlKind::GroupBox,
     "3. Wohin sollen die Adressen ausgegeben werden und wie sollen sie aussehen?", 7, 230, 396, 46,
     Ctl::Group},
    {1052, ControlKind::RadioButton, "Bildschirm", 14, 244, 74, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1053, ControlKind::RadioButton, "Extern", 14, 258, 74, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1249, ControlKind::Static, "Darstellungen:", 99, 244, 80, 10, Ctl::Group},
    {1054, ControlKind::ComboBox, "", 99, 256, 290, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1059, ControlKind::PushButton, "Auswerten", 205, 283, 62, 14, Ctl::Group | Ctl::TabStop},
    {1057, ControlKind::PushButton, "Archiv...", 273, 283, 62, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 341, 283, 62, 14, Ctl::Default | Ctl::TabStop},
};

// The outer frames end at 7 + 396 = 403, which with the margin of 7 gives the width of 410; the
// button row ends at 283 + 14 = 297, giving the height of 304. The height of 120 of a combo box
// includes its opened list, as usual in Windows dialogs. That is why the last one, at 256 + 120 =
// 376, may pass the lower edge without the dialog having to grow.
inline constexpr DialogTemplate kTemplate{149,
                                          "Auswertungen erstellen",
                                          "MS Sans Serif",
                                          8,
                                          410,
                                          304,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AuswertungTemplate
