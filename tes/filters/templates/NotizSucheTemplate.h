/*
 * Describes the note search dialog as constant data: Layout computes the coordinates, kControls
 * places the controls with them, and kTemplate adds caption, font and size. "Suchen" is the
 * default button, so Enter in the search box starts the search. The header is one static text
 * whose columns are spaced with blanks, while the list below uses tab stops, so a change to font
 * or columns has to keep the two aligned by hand.
 */
#pragma once
// Dialog 151, "Notizsuche": the search term with "Suchen" above, the column header and the
// found notes below it, the two ways out of a result and "Beenden" along the bottom edge.

#include "DialogTemplate.h"

namespace NotizSucheTemplate {

// Numbers are reused between dialogs: 1223 opens a note here but is "Wiedervorlageliste" in dialog
// 152. The enclosing namespace keeps the equal names apart.
enum Control {
    IDC_BEGRIFF_LABEL = 1367,
    IDC_KOPF = 1368,
    IDC_BEGRIFF = 1224,
    IDC_SUCHEN = 1073,
    IDC_LISTE = 1221,
    IDC_NOTIZ_OEFFNEN = 1223,
    IDC_NOTIZLISTE = 1225,
};

namespace Layout {
// kList also sets the width of the search row: the edit box gets 290 - 58 - 60 - 6 = 166 and so
// ends 6 before "Suchen".
inline constexpr int kMargin = 7, kList = 290, kButton = 60;
// The header occupies 27 to 35, so a list top below 35 would overlap it.
inline constexpr int kListTop = 38, kListHeight = 140;
inline constexpr int kButtons = kListTop + kListHeight + 6;
// The height is 184 + 14 + 7 = 205: button top, button height and bottom margin.
inline constexpr int kWidth = kMargin + kList + kMargin, kHeight = kButtons + 14 + kMargin;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_BEGRIFF_LABEL, C::Static, "Suchbegriff", kMargin, 9, 56, 8, 0},
    {IDC_BEGRIFF, C::Edit, "", kMargin + 58, 7, kList - 58 - kButton - 6, 12, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop | Ctl::Group},
    {IDC_SUCHEN, C::PushButton, "Suchen", kWidth - kMargin - kButton, 6, kButton, 14, Ctl::Default | Ctl::TabStop},
    {IDC_KOPF, C::Static, "Erstellt           von                                      an", kMargin + 2, 27, kList - 2, 8, Ctl::NoPrefix | Ctl::NoWordWrap},
    {IDC_LISTE, C::ListBox, "", kMargin, kListTop, kList, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::UseTabStops | Ctl::TabStop | Ctl::Group},
    {IDC_NOTIZ_OEFFNEN, C::PushButton, "Notiz öffnen", kMargin, kButtons, kButton, 14, Ctl::TabStop | Ctl::Group},
    {IDC_NOTIZLISTE, C::PushButton, "Notizliste", kMargin + kButton + 6, kButtons, kButton, 14, Ctl::TabStop},
    {IDCANCEL, C::PushButton, "Beenden", kWidth - kMargin - kButton, kButtons, kButton, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{151,
                                          "Notizsuche",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace NotizSucheTemplate
