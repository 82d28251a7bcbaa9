#pragma once
// Dialog 136, "Einstellungen archivieren": the stored settings of one kind, the name of an
// entry, global or private (or the proposal as global) and the five buttons. The caption's help
// button opens the kind's help topic; there is no OK and no Cancel button.

#include "DialogTemplate.h"

namespace ArchivTemplate {

// The two radio buttons are groups of their own: the dialog keeps one of them checked itself.
inline constexpr ControlTemplate kControls[] = {
    {1010, ControlKind::ListBox, "", 7, 7, 142, 87,
     Ctl::OwnerColours | Ctl::VScroll | Ctl::Border | Ctl::TabStop},
    {1011, ControlKind::Edit, "", 156, 7, 88, 12, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {1005, ControlKind::RadioButton, "global", 156, 23, 40, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1007, ControlKind::RadioButton, "privat", 200, 23, 44, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1006, ControlKind::CheckBox, "als global vorschlagen", 156, 23, 88, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1189, ControlKind::PushButton, "Öffnen", 156, 38, 88, 12, Ctl::Group | Ctl::TabStop},
    {1020, ControlKind::PushButton, "Speichern", 156, 52, 88, 12, Ctl::TabStop},
    {1254, ControlKind::PushButton, "Übernehmen", 156, 66, 88, 12, Ctl::TabStop},
    {1017, ControlKind::PushButton, "Löschen", 156, 82, 88, 12, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{136,
                                          "Einstellungen archivieren",
                                          "Tahoma",
                                          8,
                                          251,
                                          101,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace ArchivTemplate
