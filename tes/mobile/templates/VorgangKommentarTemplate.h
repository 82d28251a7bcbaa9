#pragma once
// Dialog 268: the comment of one of the user's own contact-history events on top, the process
// it belongs to below it, and the address's personal text for that process at the bottom.
// Caption, group titles and button texts are set by the dialog in the user's language.

#include "DialogTemplate.h"

namespace VorgangKommentarTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::GroupBox, "Geben Sie hier einen Kommentar zu Ihrem Eintrag ein", 7, 5, 266,
     78, 0},
    {1438, ControlKind::Edit, "", 14, 17, 252, 58,
     Ctl::Border | Ctl::MultiLine | Ctl::AutoVScroll | Ctl::VScroll | Ctl::WantReturn |
         Ctl::TabStop},
    {1368, ControlKind::GroupBox, "Ordnen Sie Ihren Eintrag einem Vorgang zu", 7, 87, 266, 32, 0},
    {1439, ControlKind::ComboBox, "", 14, 99, 252, 120,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1369, ControlKind::GroupBox, "Persönlicher Vorgang", 7, 123, 266, 32, 0},
    {1440, ControlKind::Edit, "", 14, 135, 252, 14, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 163, 162, 52, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 221, 162, 52, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{
    268, "Info-Eintrag kommentieren und Vorgang zuweisen",           "MS Sans Serif", 8, 280,
    183, Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame, kControls};

} // namespace VorgangKommentarTemplate
