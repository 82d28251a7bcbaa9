#pragma once
// The template of the bank page: bank data, dates, discounts, payment terms and tax numbers.

#include "DialogTemplate.h"

namespace BanketcTemplate {

enum Control {
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
};

inline constexpr ControlTemplate kControls[] = {
    {IDC_VORHERIGE, ControlKind::PushButton, "<", 8, 250, 20, 14, Ctl::TabStop},
    {IDC_NAECHSTE, ControlKind::PushButton, ">", 30, 250, 20, 14, Ctl::TabStop},
    {IDC_SPEICHERN, ControlKind::PushButton, "Speichern", 300, 250, 50, 14,
     Ctl::Default | Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{159, "",  "MS Sans Serif", 8,
                                          360, 270, Dlg::Child,      kControls};

} // namespace BanketcTemplate
