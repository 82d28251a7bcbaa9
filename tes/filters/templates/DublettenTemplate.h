#pragma once
// Dialog 249, "Dublettensuche": the check method at the top; below it the candidates on the
// left and the duplicates of the selected candidate on the right, each under its caption;
// "Zusammenführen" and "Abbrechen" along the bottom edge on the right.

#include "DialogTemplate.h"

namespace DublettenTemplate {

enum Control {
    IDC_TREFFER_LABEL = 1367,
    IDC_KANDIDATEN_LABEL = 1368,
    IDC_METHODE_LABEL = 1369,
    IDC_TREFFER = 1145,
    IDC_KANDIDATEN = 1146,
    IDC_METHODE = 1147,
};

namespace Layout {
inline constexpr int kMargin = 7, kGap = 8, kList = 200, kButton = 66;
inline constexpr int kListTop = 40, kListHeight = 160;
inline constexpr int kRight = kMargin + kList + kGap;
inline constexpr int kButtons = kListTop + kListHeight + 7;
inline constexpr int kWidth = kRight + kList + kMargin, kHeight = kButtons + 14 + kMargin;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_METHODE_LABEL, C::Static, "Prüfmethode", kMargin, 9, 54, 8, 0},
    {IDC_METHODE, C::ComboBox, "", kMargin + 56, 7, 120, 80, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_TREFFER_LABEL, C::Static, "Potentielle Treffer:", kMargin, kListTop - 11, kList, 8, 0},
    {IDC_TREFFER, C::ListBox, "", kMargin, kListTop, kList, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::UseTabStops | Ctl::TabStop | Ctl::Group},
    {IDC_KANDIDATEN_LABEL, C::Static, "Potentielle Kandidaten:", kRight, kListTop - 11, kList, 8, 0},
    {IDC_KANDIDATEN, C::ListBox, "", kRight, kListTop, kList, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::MultipleSel | Ctl::UseTabStops | Ctl::TabStop | Ctl::Group},
    {IDOK, C::PushButton, "Zusammenführen", kWidth - kMargin - 2 * kButton - 6, kButtons, kButton, 14, Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, C::PushButton, "Abbrechen", kWidth - kMargin - kButton, kButtons, kButton, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{249,
                                          "Dublettensuche",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace DublettenTemplate
