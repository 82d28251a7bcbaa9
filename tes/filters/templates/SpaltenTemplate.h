#pragma once
// Dialog 161: the column settings. The field list fills the dialog; the three buttons stand
// below it. There is no OK button: Enter inserts, as "Einfügen" does.

#include "DialogTemplate.h"

namespace SpaltenTemplate {

enum Control {
    IDC_FELDER = 1174,
    IDC_EINFUEGEN = 1172,
    IDC_AENDERN = 1173,
};

namespace Layout {
inline constexpr int kMargin = 7, kList = 186, kListHeight = 180;
inline constexpr int kButtons = kMargin + kListHeight + 6, kButton = 58;
inline constexpr int kWidth = kMargin + kList + kMargin, kHeight = kButtons + 14 + kMargin;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_FELDER, C::Custom, "", kMargin, kMargin, kList, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_EINFUEGEN, C::PushButton, "Einfügen", kMargin, kButtons, kButton, 14, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, C::PushButton, "Ändern", kMargin + kButton + 6, kButtons, kButton, 14, Ctl::TabStop},
    {IDCANCEL, C::PushButton, "Abbrechen", kWidth - kMargin - kButton, kButtons, kButton, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{161,
                                          "Spalteneinstellungen",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace SpaltenTemplate
