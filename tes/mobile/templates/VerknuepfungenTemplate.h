#pragma once
// Dialog 269: the links of the shown address. The linked addresses with the comment of the
// chosen link on top, the namesakes not yet linked below them, and the collection pool at the
// bottom; the caption's close box ends the dialog.

#include "DialogTemplate.h"

namespace VerknuepfungenTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::GroupBox, "Bereits verknüpft", 7, 5, 326, 122, 0},
    {1442, ControlKind::ListBox, "", 14, 17, 312, 58,
     Ctl::Border | Ctl::VScroll | Ctl::ExtendedSel | Ctl::TabStop},
    {1262, ControlKind::PushButton, "Verknüpfung aufheben", 246, 80, 80, 14, Ctl::TabStop},
    {1438, ControlKind::Edit, "", 14, 80, 226, 40,
     Ctl::Border | Ctl::MultiLine | Ctl::AutoVScroll | Ctl::VScroll | Ctl::WantReturn |
         Ctl::TabStop},
    {1445, ControlKind::PushButton, "Kommentar speichern", 246, 106, 80, 14, Ctl::TabStop},
    {1368, ControlKind::GroupBox, "Nicht verknüpft, aber gleicher Nachname", 7, 131, 326, 78, 0},
    {1443, ControlKind::ListBox, "", 14, 143, 226, 60,
     Ctl::Border | Ctl::VScroll | Ctl::ExtendedSel | Ctl::TabStop},
    {1172, ControlKind::PushButton, "Verknüpfen", 246, 143, 80, 14, Ctl::TabStop},
    {1369, ControlKind::GroupBox, "Alle Adressen im Sammelpool", 7, 213, 326, 30, 0},
    {1444, ControlKind::PushButton, "Verknüpfen", 246, 224, 80, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{269,
                                          "Adressen verknüpfen",
                                          "MS Sans Serif",
                                          8,
                                          340,
                                          250,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace VerknuepfungenTemplate
