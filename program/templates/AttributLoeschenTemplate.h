/*
 * Constant data for one dialog: a table of controls with their texts, positions and styles, and
 * the template that joins it to the title, font and size.
 */
#pragma once
// Dialog 175: the question before an attribute that addresses carry is deleted, with the note
// for those addresses.

#include "DialogTemplate.h"

namespace AttributLoeschenTemplate {

// The %ld is a printf placeholder, so the first text needs the number put in before it is shown.
// WantReturn lets Enter start a new line in the note instead of pressing the default button, which
// deletes.
inline constexpr ControlTemplate kControls[] = {
    {1209, ControlKind::Static, "Es gibt %ld Adressen mit diesem Attribut!", 7, 7, 236, 10,
     Ctl::Group},
    {1227, ControlKind::Static, "Wollen Sie dieses Attribut wirklich löschen?", 7, 21, 236, 10,
     Ctl::Group},
    {1228, ControlKind::Static, "Notiztext für die betroffenen Adressen:", 7, 39, 236, 10,
     Ctl::Group},
    {1099, ControlKind::Edit, "", 7, 51, 236, 54,
     Ctl::Border | Ctl::TabStop | Ctl::MultiLine | Ctl::WantReturn | Ctl::AutoVScroll |
         Ctl::VScroll},
    {IDOK, ControlKind::PushButton, "Löschen", 137, 112, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 193, 112, 50, 14, Ctl::TabStop},
};

// The size leaves a margin of 7 around the controls: 193 + 50 + 7 = 250 and 112 + 14 + 7 = 133.
inline constexpr DialogTemplate kTemplate{175,
                                          "Attribut löschen",
                                          "MS Sans Serif",
                                          8,
                                          250,
                                          133,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AttributLoeschenTemplate
