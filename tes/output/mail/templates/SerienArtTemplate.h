/*
 * Holds a dialog layout as compile-time data with no logic: kTemplate carries the frame and refers
 * to kControls, which must therefore be declared first. Each control is identified by the number
 * in its entry, so the numbers have to stay unique within the table.
 */
#pragma once
// Dialog 229, "Serien-Emails, -Faxe, -SMS, -WAP": the hint and the list of communication kinds
// on the left, the five channels and the contact-history check box on the right. The texts are
// set from the text table.

#include "DialogTemplate.h"

namespace SerienArtTemplate {

// Ctl::Group on 1403 opens the radio button group and the next Ctl::Group, on the check box 1432,
// closes it, so a channel button inserted between them joins the same choice. Entries with a line
// break in their text are 20 high instead of 12 to hold two lines.
inline constexpr ControlTemplate kControls[] = {
    {1426, ControlKind::GroupBox, "Hinweis", 7, 4, 170, 76, 0},
    {1427, ControlKind::Static, "", 14, 15, 156, 60, 0},
    {1145, ControlKind::ListView, "", 7, 86, 170, 105,
     Ctl::SingleSel | Ctl::ShowSelAlways | Ctl::FullRowSelect | Ctl::NoSortHeader | Ctl::Border |
         Ctl::TabStop},
    {1428, ControlKind::GroupBox, "Mitteilungen versenden als", 185, 4, 150, 112, 0},
    {1403, ControlKind::RadioButton, "Standard Emails\n(Outlook, GroupWise etc.)", 193, 16, 138, 20,
     Ctl::Group | Ctl::TabStop},
    {1004, ControlKind::RadioButton, "Individuelle Serien-Emails", 193, 42, 138, 12, 0},
    {1405, ControlKind::RadioButton, "Individuelle Serien-Faxe", 193, 58, 138, 12, 0},
    {1406, ControlKind::RadioButton, "Individuelle Serien-SMS", 193, 74, 138, 12, 0},
    {1407, ControlKind::RadioButton, "Individuelle Serien-WAPs", 193, 90, 138, 12, 0},
    {1432, ControlKind::CheckBox, "In Kontakt-\nhistorie aufnehmen", 193, 124, 138, 20,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Verfassen...", 219, 177, 56, 14,
     Ctl::Default | Ctl::Group | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 279, 177, 56, 14, Ctl::TabStop},
};

// The controls reach at most 335 across and 191 down, inside the 342 by 198 given here.
inline constexpr DialogTemplate kTemplate{229,
                                          "Serien-Emails, -Faxe, -SMS, -WAP",
                                          "MS Sans Serif",
                                          8,
                                          342,
                                          198,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace SerienArtTemplate
