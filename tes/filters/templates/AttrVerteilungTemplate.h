#pragma once
// Dialog 150: attribute distribution. The attribute tree in its frame on the left, the
// question, its two answers and the two buttons on the right. Each answer is a group of its
// own: the dialog keeps them opposite itself.

#include "DialogTemplate.h"

namespace AttrVerteilungTemplate {

enum Control {
    IDC_BOX_ATTRIBUTE = 1367,
    IDC_ATTRIBUTE = 1221,
    IDC_FRAGE = 1368,
    IDC_ZUWEISEN = 1061,
    IDC_WEGNEHMEN = 1062,
    IDC_AUSFUEHREN = 1063,
};

namespace Layout {
inline constexpr int kMargin = 7, kTree = 150, kTreeHeight = 170, kRight = 150;
inline constexpr int kRightX = kMargin + kTree + 2 * kMargin + 4;
inline constexpr int kWidth = kRightX + kRight + kMargin, kHeight = kMargin + kTreeHeight + kMargin;
inline constexpr int kButtonY = kHeight - kMargin - 14, kButton = 60;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_BOX_ATTRIBUTE, C::GroupBox, "Verfügbare Attribute", kMargin, kMargin - 3, kTree + 2 * kMargin, kTreeHeight + 3, 0},
    {IDC_ATTRIBUTE, C::TreeView, "", 2 * kMargin, kMargin + 10, kTree, kTreeHeight - 17, Ctl::Border | Ctl::TabStop | Ctl::HasButtons | Ctl::HasLines | Ctl::LinesAtRoot | Ctl::ShowSelAlways},
    {IDC_FRAGE, C::Static, "Möchten Sie das selektierte Attribut\nden Adressen im Sammelpool:", kRightX, kMargin + 10, kRight, 20, 0},
    {IDC_ZUWEISEN, C::RadioButton, "zuweisen, falls noch nicht vorhanden?", kRightX, kMargin + 38, kRight, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_WEGNEHMEN, C::RadioButton, "wegnehmen, falls vorhanden?", kRightX, kMargin + 52, kRight, 10, Ctl::Auto | Ctl::TabStop | Ctl::Group},
    {IDC_AUSFUEHREN, C::PushButton, "Ausführen", kRightX, kButtonY, kButton, 14, Ctl::TabStop | Ctl::Group},
    {IDOK, C::PushButton, "Beenden", kWidth - kMargin - kButton, kButtonY, kButton, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{150,
                                          "Attributsverteilung",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AttrVerteilungTemplate
