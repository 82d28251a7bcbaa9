#pragma once
// Dialog 199: one step a frame from top to bottom, the campaign, the article with its quantity
// and the sender for every red-marked address, a note on changing each gift later, and the
// button that stores them. Caption and texts are set by the dialog in the user's language.

#include "DialogTemplate.h"

namespace GeschenkAktionTemplate {

inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::GroupBox, "1. Aktion aussuchen", 7, 5, 246, 56, 0},
    {1368, ControlKind::Static,
     "Die markierten Adressen müssen einer Geschenk- aktion als Anlass zugewiesen werden.", 14, 17,
     232, 18, 0},
    {1221, ControlKind::ComboBox, "", 14, 39, 232, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1369, ControlKind::GroupBox, "2. Geschenk vorgeben (optional)", 7, 66, 246, 56, 0},
    {1370, ControlKind::Static,
     "Sie können für alle markierten Empfänger - zunächst einheitlich - Geschenk und Anzahl "
     "vorgeben.",
     14, 78, 232, 18, 0},
    {1146, ControlKind::ComboBox, "", 14, 100, 184, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1144, ControlKind::Edit, "", 204, 100, 42, 13,
     Ctl::Border | Ctl::Number | Ctl::Right | Ctl::AutoHScroll | Ctl::TabStop},
    {1371, ControlKind::GroupBox, "3. Absender vorgeben (optional)", 7, 127, 246, 56, 0},
    {1372, ControlKind::Static,
     "Sie können für alle markierten Empfänger - zunächst einheitlich - einen Absender vorgeben.",
     14, 139, 232, 18, 0},
    {1222, ControlKind::ComboBox, "", 14, 161, 232, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {1373, ControlKind::Static,
     "Anschliessend können Sie das Geschenk, Menge etc., im Menüpunkt 'Geschenkeverwaltung' für "
     "jeden Empfänger individuell einstellen.",
     7, 189, 246, 26, 0},
    {IDOK, ControlKind::PushButton, "Übernehmen", 193, 219, 60, 14, Ctl::Default | Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{199,
                                          "Geschenkeverwaltung",
                                          "MS Sans Serif",
                                          8,
                                          260,
                                          240,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace GeschenkAktionTemplate
