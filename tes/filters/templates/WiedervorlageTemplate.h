/*
 * Describes the follow-up dialog as constant data, from the layout constants through the control
 * rows to the finished template. No button carries the default style. The header is a static text
 * spaced with blanks above a list that uses tab stops, so its captions have to be realigned by
 * hand when the columns change.
 */
#pragma once
// Dialog 152, "Wiedervorlageliste": the column header and the due entries, below them the
// open button, "WV aus", the switch of the address list to the follow-ups and "Beenden".

#include "DialogTemplate.h"

namespace WiedervorlageTemplate {

// Both this dialog and dialog 151 give their list the number 1221, but the header is 1367 here and
// 1368 there, so the constants of the two namespaces are not interchangeable.
enum Control {
    IDC_KOPF = 1367,
    IDC_LISTE = 1221,
    IDC_OEFFNEN = 1071,
    IDC_WV_AUS = 1222,
    IDC_WIEDERVORLAGELISTE = 1223,
};

namespace Layout {
// Three buttons of this width with gaps of 6 reach 7 + 3 * 66 + 2 * 6 = 217. "Beenden" is only 50
// wide and starts at 247, which leaves 30 units before the row collides.
inline constexpr int kMargin = 7, kList = 290, kButton = 66;
inline constexpr int kListTop = 18, kListHeight = 150;
inline constexpr int kButtons = kListTop + kListHeight + 6;
// The width is 7 + 290 + 7 = 304 and the height 174 + 14 + 7 = 195.
inline constexpr int kWidth = kMargin + kList + kMargin, kHeight = kButtons + 14 + kMargin;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_KOPF, C::Static, "Termin           an                                       von                 ", kMargin + 2, 7, kList - 2, 8, Ctl::NoPrefix | Ctl::NoWordWrap},
    {IDC_LISTE, C::ListBox, "", kMargin, kListTop, kList, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::UseTabStops | Ctl::TabStop | Ctl::Group},
    {IDC_OEFFNEN, C::PushButton, "Ablage öffnen", kMargin, kButtons, kButton, 14, Ctl::TabStop | Ctl::Group},
    {IDC_WV_AUS, C::PushButton, "WV aus", kMargin + kButton + 6, kButtons, kButton, 14, Ctl::TabStop},
    {IDC_WIEDERVORLAGELISTE, C::PushButton, "Wiedervorlageliste", kMargin + 2 * (kButton + 6), kButtons, kButton, 14, Ctl::TabStop},
    {IDCANCEL, C::PushButton, "Beenden", kWidth - kMargin - 50, kButtons, 50, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{152,
                                          "Wiedervorlageliste",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace WiedervorlageTemplate
