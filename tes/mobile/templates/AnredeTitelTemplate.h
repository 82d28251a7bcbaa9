#pragma once
// Dialog 194: the protocol table of formal titles and salutations as a tree, from which the
// user takes one entry over. Caption and button texts are set by the dialog in the user's
// language.

#include "DialogTemplate.h"

namespace AnredeTitelTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1241, ControlKind::TreeView, "", 7, 7, 326, 200,
     Ctl::Border | Ctl::TabStop | Ctl::HasButtons | Ctl::HasLines | Ctl::LinesAtRoot |
         Ctl::ShowSelAlways | Ctl::FullRowSelect},
    {IDOK, ControlKind::PushButton, "Übernehmen", 219, 214, 54, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 279, 214, 54, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{194,
                                          "Anreden und Titel nach Protokoll",
                                          "MS Sans Serif",
                                          8,
                                          340,
                                          235,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AnredeTitelTemplate
