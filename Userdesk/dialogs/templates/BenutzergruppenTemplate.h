/*
 * Lays out the user group dialog as constant data: numeric ids, one table of controls that uses
 * them, and a dialog template that ties the table to title, font, size and style. Nothing runs
 * here; the code that opens the dialog finds its controls by these ids.
 */
#pragma once
// Dialog 134: user groups with their function rights (tree), field rights (grid) and the menu
// display mode. The mode's frame and buttons exist without being shown.

#include "DialogTemplate.h"

namespace BenutzergruppenTemplate {

// Some of these numbers also occur in other dialogs' templates, 1037 for instance, so an id is
// only meaningful together with its namespace.
enum Control {
    IDC_MODE_CALLABLE = 1026,
    IDC_MODE_GREYED = 1027,
    IDC_MODE_HIDDEN = 1028,
    IDC_GRUPPENNAME = 1029,
    IDC_FUNKTIONEN = 1030,
    IDC_NEU = 1032,
    IDC_AENDERN = 1033,
    IDC_LOESCHEN = 1034,
    IDC_GRUPPEN = 1035,
    IDC_FELDER = 1037,
    IDC_FRAME_FELDER = 1046,
    IDC_FRAME_FUNKTIONEN = 1047,
    IDC_FRAME_GRUPPEN = 1128,
    IDC_GRUPPENNAME_LABEL = 1129,
    IDC_FRAME_DARSTELLUNG = 1130,
};

// Each row gives id, kind, text, x, y, width, height and style. The hidden mode frame covers y 150
// to 207 and so lies over the grid, which reaches from 16 to 200; showing the mode means
// shortening the grid first. Of the three radio buttons only the first carries Ctl::Group, which
// makes them one group.
inline constexpr ControlTemplate kControls[] = {
    {IDC_FRAME_GRUPPEN, ControlKind::GroupBox, "Gruppenliste", 7, 4, 126, 203, 0},
    {IDC_GRUPPEN, ControlKind::ListBox, "", 14, 16, 112, 150,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_GRUPPENNAME_LABEL, ControlKind::Static, "Gruppenname:", 14, 172, 112, 8, Ctl::Group},
    {IDC_GRUPPENNAME, ControlKind::Edit, "", 14, 183, 112, 13,
     Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {IDC_FRAME_FUNKTIONEN, ControlKind::GroupBox, "Verfügbare Funktionen", 139, 4, 196, 203, 0},
    {IDC_FUNKTIONEN, ControlKind::TreeView, "", 146, 16, 182, 184,
     Ctl::Border | Ctl::TabStop | Ctl::CheckBoxes | Ctl::HasButtons | Ctl::HasLines |
         Ctl::LinesAtRoot | Ctl::ShowSelAlways | Ctl::Group},
    {IDC_FRAME_FELDER, ControlKind::GroupBox, "Feldeinstellungen", 341, 4, 162, 203, 0},
    {IDC_FELDER, ControlKind::Custom, "", 348, 16, 148, 184,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_FRAME_DARSTELLUNG, ControlKind::GroupBox, "Darstellung", 341, 150, 162, 57, Ctl::Hidden},
    {IDC_MODE_CALLABLE, ControlKind::RadioButton,
     "Gesperrte Menüpunkte bleiben\naufrufbar und bringen Fehlermeldung", 348, 160, 148, 18,
     Ctl::Auto | Ctl::Group | Ctl::Hidden},
    {IDC_MODE_GREYED, ControlKind::RadioButton, "Gesperrte Menüpunkte grau schalten", 348, 178, 148,
     10, Ctl::Auto | Ctl::Hidden},
    {IDC_MODE_HIDDEN, ControlKind::RadioButton, "Gesperrte Menüpunkte ausblenden", 348, 190, 148,
     10, Ctl::Auto | Ctl::Hidden},
    {IDC_NEU, ControlKind::PushButton, "Neu", 7, 214, 50, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 63, 214, 50, 14, Ctl::TabStop},
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 119, 214, 50, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 453, 214, 50, 14, Ctl::Default | Ctl::TabStop},
};

// The size leaves a margin of 7 units: the right frame ends at 341 + 162 = 503 of 510, the buttons
// at 214 + 14 = 228 of 235.
inline constexpr DialogTemplate kTemplate{134,
                                          "Benutzergruppen verwalten",
                                          "MS Sans Serif",
                                          8,
                                          510,
                                          235,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace BenutzergruppenTemplate
