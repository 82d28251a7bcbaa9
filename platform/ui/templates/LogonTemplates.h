#pragma once
// The logon dialog (135) of the three programs: same controls and texts; the administration
// programs have wider fields, narrower labels and identifiers of their own.

#include "DialogTemplate.h"

namespace LogonTemplates {

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kField = Ctl::Border | Ctl::TabStop | Ctl::AutoHScroll;
inline constexpr std::uint64_t kLabel = Ctl::Group;

inline constexpr ControlTemplate kMainControls[] = {
    {IDOK, ControlKind::PushButton, "OK", 69, 66, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 125, 66, 50, 14, Ctl::TabStop},
    {1159, ControlKind::Edit, "", 80, 6, 94, 14, kField},
    {1367, ControlKind::Static, "Adressenstamm:", 5, 8, 70, 10, kLabel},
    {1001, ControlKind::Edit, "", 80, 24, 94, 14, kField},
    {1368, ControlKind::Static, "Benutzername:", 6, 26, 69, 10, kLabel},
    {1002, ControlKind::Edit, "", 80, 43, 94, 14, kField | Ctl::Password},
    {1369, ControlKind::Static, "Passwort:", 5, 44, 70, 10, kLabel},
};

inline constexpr ControlTemplate kUserdeskControls[] = {
    {IDOK, ControlKind::PushButton, "OK", 69, 66, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 125, 66, 50, 14, Ctl::TabStop},
    {1000, ControlKind::Edit, "", 69, 6, 105, 14, kField},
    {1128, ControlKind::Static, "Adressenstamm:", 5, 8, 60, 10, kLabel},
    {1001, ControlKind::Edit, "", 69, 24, 105, 14, kField},
    {1129, ControlKind::Static, "Benutzername:", 6, 26, 59, 10, kLabel},
    {1002, ControlKind::Edit, "", 69, 43, 105, 14, kField | Ctl::Password},
    {1130, ControlKind::Static, "Passwort:", 5, 44, 60, 10, kLabel},
};

inline constexpr ControlTemplate kPresetdeskControls[] = {
    {IDOK, ControlKind::PushButton, "OK", 69, 66, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 125, 66, 50, 14, Ctl::TabStop},
    {1159, ControlKind::Edit, "", 69, 6, 105, 14, kField},
    {1227, ControlKind::Static, "Adressenstamm:", 5, 8, 60, 10, kLabel},
    {1001, ControlKind::Edit, "", 69, 24, 105, 14, kField},
    {1228, ControlKind::Static, "Benutzername:", 6, 26, 59, 10, kLabel},
    {1002, ControlKind::Edit, "", 69, 43, 105, 14, kField | Ctl::Password},
    {1229, ControlKind::Static, "Passwort:", 5, 44, 60, 10, kLabel},
};

inline constexpr DialogTemplate kMain{135,    "Datenbank öffnen", "Tahoma", 8, 177, 86,
                                      kStyle, kMainControls};
inline constexpr DialogTemplate kUserdesk{135,    "Datenbank öffnen", "Tahoma", 8, 177, 87,
                                          kStyle, kUserdeskControls};
inline constexpr DialogTemplate kPresetdesk{135,    "Datenbank öffnen", "Tahoma", 8, 177, 86,
                                            kStyle, kPresetdeskControls};

} // namespace LogonTemplates
