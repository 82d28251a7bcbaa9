#pragma once
// Dialog 207: what to do when a changed address number is already taken, or the changed
// address has variants, or both. Its texts are German in every language.

#include "DialogTemplate.h"

namespace NummerAenderungTemplate {

// Every option is a group of its own: the dialog keeps the two of a box opposite itself.
inline constexpr ControlTemplate kControls[] = {
    {1278, ControlKind::GroupBox, "AdressNr bereits belegt", 7, 7, 306, 74, 0},
    {1272, ControlKind::Static,
     "Ihre geänderte AdressNr wird bereits von einer anderen Adresse belegt. Wählen Sie "
     "deshalb bitte eine Option:",
     15, 20, 290, 20, 0},
    {1273, ControlKind::RadioButton, "Geänderte Adresse zur Variante der vorhandenen machen", 15,
     45, 290, 10, Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1274, ControlKind::RadioButton, "Eine freie AdressNr für die geänderte Adresse vergeben", 15,
     61, 290, 10, Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1277, ControlKind::GroupBox, "Ihre geänderte Adresse ist eine Variante", 7, 88, 306, 74,
     Ctl::Group},
    {1271, ControlKind::Static,
     "Wie soll Tessaro mit den anderen Adressen mit derselben AdressNr verfahren? Bitte wählen "
     "Sie eine Option:",
     15, 101, 290, 20, 0},
    {1275, ControlKind::RadioButton, "Die geänderte Adresse aus dem Variantenverbund lösen", 15,
     126, 290, 10, Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1276, ControlKind::RadioButton,
     "Bei allen Varianten der geänderten Adresse die AdressNr mit ändern", 15, 142, 290, 10,
     Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "OK", 263, 170, 50, 14,
     Ctl::Default | Ctl::Group | Ctl::TabStop},
};

inline constexpr DialogTemplate kTemplate{207,
                                          "Änderung der Adressnummer",
                                          "MS Sans Serif",
                                          8,
                                          320,
                                          191,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame,
                                          kControls};

} // namespace NummerAenderungTemplate
