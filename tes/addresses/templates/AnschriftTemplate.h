#pragma once
// Dialog 155: the address page of the address sheet.

#include "DialogTemplate.h"

namespace AnschriftTemplate {

enum Control {
    IDC_VARIANTE = 3,
    IDC_SPEICHERN = 1187,
};

inline constexpr ControlTemplate kControls[] = {
    {IDC_SPEICHERN, ControlKind::PushButton, "Speichern", 300, 250, 50, 14,
     Ctl::Default | Ctl::TabStop},
    {IDC_VARIANTE, ControlKind::PushButton, "Variante", 240, 250, 50, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{155, "Anschrift", "MS Sans Serif", 8,
                                          360, 270,         Dlg::Child,      kControls};

} // namespace AnschriftTemplate
