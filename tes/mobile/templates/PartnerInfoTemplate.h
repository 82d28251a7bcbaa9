#pragma once
// Dialog 203: the printed handbook the protocol of formal salutations comes from. Its cover on
// the left; on the right a line about the handbook, the publisher's postal address and
// telephone numbers, a button with the publisher's mail address and one for the trial offer.
// Caption and texts are set by the dialog from the deployment's settings or the text table.

#include "DialogTemplate.h"

namespace PartnerInfoTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1490, ControlKind::Custom, "", 7, 7, 80, 118, 0},
    {1491, ControlKind::Static, "", 96, 7, 173, 24, Ctl::NoPrefix},
    {1492, ControlKind::Static, "", 96, 35, 173, 32, Ctl::NoPrefix},
    {1493, ControlKind::Static, "", 96, 70, 173, 18, Ctl::NoPrefix},
    {1494, ControlKind::PushButton, "", 96, 93, 173, 14, Ctl::TabStop},
    {1495, ControlKind::PushButton, "", 96, 111, 173, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{203,
                                          "Handbuch der Anreden und Titel",
                                          "MS Sans Serif",
                                          8,
                                          276,
                                          132,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame,
                                          kControls};

} // namespace PartnerInfoTemplate
