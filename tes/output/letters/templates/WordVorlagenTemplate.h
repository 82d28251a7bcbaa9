#pragma once
// Dialog 234, "Word-Vorlage erzeugen": the hint, the recipient and the sender placeholders as
// check-box lists, single or serial template with the file format of the serial data file, and
// the buttons. The texts are set from the text table.

#include "DialogTemplate.h"

namespace WordVorlagenTemplate {

inline constexpr std::uint64_t kTreeStyle =
    Ctl::Border | Ctl::TabStop | Ctl::CheckBoxes | Ctl::ShowSelAlways | Ctl::VScroll;

inline constexpr ControlTemplate kControls[] = {
    {1370, ControlKind::GroupBox, "Hinweis", 7, 4, 336, 62, 0},
    {1371, ControlKind::Static, "", 14, 15, 322, 48, 0},
    {1367, ControlKind::Static, "Empfängerplatzhalter:", 7, 72, 165, 8, 0},
    {1419, ControlKind::TreeView, "", 7, 82, 165, 130, kTreeStyle | Ctl::Group},
    {1368, ControlKind::Static, "Absender Platzhalter:", 178, 72, 165, 8, 0},
    {1420, ControlKind::TreeView, "", 178, 82, 165, 130, kTreeStyle | Ctl::Group},
    {1421, ControlKind::RadioButton, "Einzelvorlage", 7, 220, 80, 10, Ctl::Group | Ctl::TabStop},
    {1422, ControlKind::RadioButton, "Serienvorlage", 7, 234, 80, 10, 0},
    {1369, ControlKind::Static, "Ausgabeformate an Datei:", 92, 218, 150, 8, Ctl::Group},
    {1423, ControlKind::ComboBox, "", 92, 229, 150, 80,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Erzeugen", 256, 218, 87, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 256, 236, 87, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{234,
                                          "Word-Vorlage erzeugen",
                                          "MS Sans Serif",
                                          8,
                                          350,
                                          257,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace WordVorlagenTemplate
