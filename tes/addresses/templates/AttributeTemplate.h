#pragma once
// Dialog 156: the attributes page of the address sheet. The assignable attributes on the left
// and the assigned ones on the right face each other across the two move buttons and the
// check-list switch; the tree switch, the previous and next buttons and the save button close
// the page at the bottom.

#include "DialogTemplate.h"

namespace AttributeTemplate {

enum Control {
    IDC_ZUGEWIESEN = 1094,
    IDC_ZUWEISBAR = 1096,
    IDC_ZUWEISEN = 1097,
    IDC_ENTFERNEN = 1098,
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
    IDC_LABEL_ZUWEISBAR = 1367,
    IDC_LABEL_ZUGEWIESEN = 1368,
    IDC_LABEL_CHECKLISTE = 1369,
    IDC_CHECKLISTE = 1386,
    IDC_BAEUME_OFFEN = 1441,
};

namespace Layout {
// Two trees of 200 units with a middle column of 46 for the buttons between them.
inline constexpr int kLeft = 6, kTree = 200, kMiddle = kLeft + kTree + 4, kRight = kMiddle + 46;
inline constexpr int kWidth = kRight + kTree + 6;
inline constexpr int kLabel = 9, kTop = 4 + kLabel + 1, kTreeHeight = 236;
inline constexpr int kButtons = kTop + kTreeHeight + 6;
inline constexpr int kIcon = 16;
inline constexpr int kHeight = kButtons + kIcon + 10;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

inline constexpr std::uint64_t kTreeStyle = Ctl::HasLines | Ctl::HasButtons | Ctl::LinesAtRoot |
                                            Ctl::FullRowSelect | Ctl::ShowSelAlways | Ctl::Border |
                                            Ctl::TabStop;
inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;
inline constexpr std::uint64_t kIconButton = Ctl::Icon | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LABEL_ZUWEISBAR, C::Static, "Der Adresse noch zuweisbare Attribute:", kLeft, 4, kTree, kLabel, kLabelStyle},
    {IDC_ZUWEISBAR, C::TreeView, "", kLeft, kTop, kTree, kTreeHeight, kTreeStyle | Ctl::Group},
    {IDC_ZUWEISEN, C::PushButton, ">>", kMiddle + 4, kTop + 80, 34, 14, Ctl::TabStop | Ctl::Group},
    {IDC_ENTFERNEN, C::PushButton, "<<", kMiddle + 4, kTop + 100, 34, 14, Ctl::TabStop},
    {IDC_CHECKLISTE, C::CheckBox, "", kMiddle + 2, kTop + 138, 10, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_LABEL_CHECKLISTE, C::Static, "Check\nliste", kMiddle + 13, kTop + 134, 28, 18, Ctl::NoPrefix},
    {IDC_LABEL_ZUGEWIESEN, C::Static, "Bereits zugewiesene Attribute:", kRight, 4, kTree, kLabel, kLabelStyle},
    {IDC_ZUGEWIESEN, C::TreeView, "", kRight, kTop, kTree, kTreeHeight, kTreeStyle | Ctl::Group},
    {IDC_VORHERIGE, C::PushButton, "", kLeft, kButtons, kIcon, kIcon, kIconButton | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", kLeft + 18, kButtons, kIcon, kIcon, kIconButton},
    {IDC_BAEUME_OFFEN, C::CheckBox, "Bäume offen halten", kLeft + 44, kButtons + 1, 100, 14, Ctl::PushLike | Ctl::Auto | Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kWidth - 6 - 62, kButtons + 1, 62, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{156,    "Attribute", "MS Sans Serif", 8,
                                          kWidth, kHeight,     Dlg::Child,      kControls};

} // namespace AttributeTemplate
