#pragma once
// Dialog 173, "Ausgabe der Daten an:": one button per target of an output format and the
// cancel button. Its texts stay as they stand here in both languages.

#include "DialogTemplate.h"

namespace AusgabeTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1227, ControlKind::PushButton, "Etikett...", 7, 7, 66, 14, Ctl::Group | Ctl::TabStop},
    {1228, ControlKind::PushButton, "Datei...", 79, 7, 66, 14, Ctl::TabStop},
    {1229, ControlKind::PushButton, "Zwischenablage", 151, 7, 66, 14, Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 229, 7, 60, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{173,
                                          "Ausgabe der Daten an:",
                                          "MS Sans Serif",
                                          8,
                                          296,
                                          28,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AusgabeTemplate
