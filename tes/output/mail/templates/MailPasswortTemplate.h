#pragma once
// Dialog 162, "E-Mail Passwort": the password edit and OK, no Cancel. Its texts are its own,
// not the text table's.

#include "DialogTemplate.h"

namespace MailPasswortTemplate {

inline constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "Passwort:", 7, 9, 36, 8, 0},
    {1111, ControlKind::Edit, "", 45, 7, 100, 12,
     Ctl::Password | Ctl::AutoHScroll | Ctl::Border | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 151, 6, 44, 14, Ctl::Default | Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{162,
                                          "E-Mail Passwort",
                                          "MS Sans Serif",
                                          8,
                                          202,
                                          27,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame,
                                          kControls};

} // namespace MailPasswortTemplate
