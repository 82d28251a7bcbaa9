#pragma once
// Dialog 136, the user/group assignment: the group above, the users of the chosen group on the
// left, those without a group on the right, and the two move buttons between the lists.

#include "DialogTemplate.h"

namespace GruppenzuweisungTemplate {

inline constexpr int IDC_GRUPPE = 1036;
inline constexpr int IDC_IN_GRUPPE = 1037;
inline constexpr int IDC_OHNE_GRUPPE = 1038;
inline constexpr int IDC_HINZU = 1040;     // "<<": the selected users without group join
inline constexpr int IDC_ENTFERNEN = 1041; // ">>": the selected users leave the group
inline constexpr int IDC_GRUPPE_LABEL = 1128;
inline constexpr int IDC_IN_GRUPPE_LABEL = 1129;
inline constexpr int IDC_OHNE_GRUPPE_LABEL = 1130;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kList = Ctl::Border | Ctl::VScroll | Ctl::ExtendedSel | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_GRUPPE_LABEL, ControlKind::Static, "Benutzergruppen:", 7, 7, 130, 8, 0},
    {IDC_GRUPPE, ControlKind::ComboBox, "", 7, 17, 130, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_IN_GRUPPE_LABEL, ControlKind::Static, "Benutzer in dieser Gruppe:", 7, 37, 130, 8, 0},
    {IDC_IN_GRUPPE, ControlKind::ListBox, "", 7, 47, 130, 132, kList},
    {IDC_HINZU, ControlKind::PushButton, "<<", 143, 92, 24, 14, Ctl::TabStop},
    {IDC_ENTFERNEN, ControlKind::PushButton, ">>", 143, 110, 24, 14, Ctl::TabStop},
    {IDC_OHNE_GRUPPE_LABEL, ControlKind::Static, "Benutzer ohne Gruppe:", 173, 37, 130, 8, 0},
    {IDC_OHNE_GRUPPE, ControlKind::ListBox, "", 173, 47, 130, 132, kList},
    {IDOK, ControlKind::PushButton, "Beenden", 253, 186, 50, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    136, "Benutzer/Gruppen-Zuweisung", "Tahoma", 8, 310, 207, kStyle, kControls};

} // namespace GruppenzuweisungTemplate
