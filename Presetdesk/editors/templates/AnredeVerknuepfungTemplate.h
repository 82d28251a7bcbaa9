#pragma once
// Dialog 149, the salutation links: the positions grid, the letter-salutation grid, the six
// sample choosers of fields 1 to 6 and the preview of the letter salutation. No OK button: the
// dialog is closed with Escape or the close box.

#include "DialogTemplate.h"

namespace AnredeVerknuepfungTemplate {

enum Control {
    IDC_FELD1 = 1105,
    IDC_FELD2 = 1108,
    IDC_FELD3 = 1109,
    IDC_FELD4 = 1110,
    IDC_FELD5 = 1114,
    IDC_FELD6 = 1115,
    IDC_POSITIONEN = 1164,
    IDC_BRIEFANREDEN = 1165,
    IDC_VORSCHAU = 1166,
    IDC_VORSCHAU_GRUPPE = 1227,
};

// The sample choosers of fields 1 to 6, in field order.
inline constexpr int kChoosers[6] = {IDC_FELD1, IDC_FELD2, IDC_FELD3,
                                     IDC_FELD4, IDC_FELD5, IDC_FELD6};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kDrop = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_POSITIONEN, ControlKind::Custom, "", 7, 7, 510, 96, Ctl::Border | Ctl::TabStop},
    {IDC_BRIEFANREDEN, ControlKind::Custom, "", 7, 108, 510, 96, Ctl::Border | Ctl::TabStop},
    {IDC_FELD1, ControlKind::ComboBox, "", 7, 209, 81, 100, kDrop | Ctl::Group},
    {IDC_FELD2, ControlKind::ComboBox, "", 93, 209, 81, 100, kDrop},
    {IDC_FELD3, ControlKind::ComboBox, "", 179, 209, 81, 100, kDrop},
    {IDC_FELD4, ControlKind::ComboBox, "", 265, 209, 81, 100, kDrop},
    {IDC_FELD5, ControlKind::ComboBox, "", 351, 209, 81, 100, kDrop},
    {IDC_FELD6, ControlKind::ComboBox, "", 436, 209, 81, 100, kDrop},
    {IDC_VORSCHAU_GRUPPE, ControlKind::GroupBox, "Vorschau auf die Briefanrede", 7, 228, 510, 30,
     0},
    {IDC_VORSCHAU, ControlKind::Static,
     "Sehr geehrter Herr Direktor Prof. Dr. Hans Müller-Lüdenscheidt,", 14, 241, 496, 10, 0},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{149, "Verknüpfungen", "MS Sans Serif", 8, 524,
                                          265, kStyle,          kControls};

} // namespace AnredeVerknuepfungTemplate
