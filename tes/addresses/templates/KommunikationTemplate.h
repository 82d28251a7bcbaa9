#pragma once
// Dialog 154: the communication page of the address sheet. The medium and its number stand side
// by side at the top with the buttons that insert, change and delete the number below them; the
// list of the address's entries fills the page, a note box and the previous, next and save
// buttons close it at the bottom.

#include "DialogTemplate.h"

namespace KommunikationTemplate {

enum Control {
    IDC_EINFUEGEN = 2,
    IDC_LOESCHEN = 3,
    IDC_LISTE = 1093,
    IDC_MEDIUM = 1094,
    IDC_NUMMER = 1095,
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
    IDC_LABEL_NUMMER = 1269,
    IDC_HINWEIS = 1367,
    IDC_HINWEIS_TEXT = 1368,
    IDC_LABEL_MEDIUM = 1369,
};

namespace Layout {
// The size of the address page, so that the sheet keeps its size from page to page.
inline constexpr int kLeft = 6, kFull = 450, kWidth = kFull + 12, kHeight = 282;
inline constexpr int kMedium = 150, kNumber = kLeft + kMedium + 6,
                     kNumberWidth = kFull - kMedium - 6;
inline constexpr int kButton = 62, kButtonHeight = 14, kLabel = 9, kField = 12;
inline constexpr int kListTop = 50, kListHeight = 170;
inline constexpr int kNoteTop = kListTop + kListHeight + 4, kNoteHeight = 30;
inline constexpr int kBottom = kNoteTop + kNoteHeight + 6, kIcon = 16;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_LABEL_MEDIUM, C::Static, "Kommunikationsmedium:", kLeft, 4, kMedium, kLabel, Ctl::NoWordWrap | Ctl::NoPrefix},
    {IDC_MEDIUM, C::ComboBox, "", kLeft, 4 + kLabel, kMedium, 150, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_LABEL_NUMMER, C::Static, "Nummer:", kNumber, 4, kNumberWidth, kLabel, Ctl::NoWordWrap | Ctl::NoPrefix},
    {IDC_NUMMER, C::Edit, "", kNumber, 4 + kLabel, kNumberWidth, kField, Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop},
    {IDC_EINFUEGEN, C::PushButton, "Ändern", kLeft + kFull - 2 * kButton - 4, 30, kButton, kButtonHeight, Ctl::TabStop},
    {IDC_LOESCHEN, C::PushButton, "Löschen", kLeft + kFull - kButton, 30, kButton, kButtonHeight, Ctl::TabStop},
    {IDC_LISTE, C::ListBox, "", kLeft, kListTop, kFull, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::UseTabStops | Ctl::TabStop},
    {IDC_HINWEIS, C::GroupBox, "Hinweis", kLeft, kNoteTop, kFull, kNoteHeight, 0},
    {IDC_HINWEIS_TEXT, C::Static, "", kLeft + 6, kNoteTop + 12, kFull - 12, kField, Ctl::NoPrefix},
    {IDC_VORHERIGE, C::PushButton, "", kLeft, kBottom, kIcon, kIcon, Ctl::Icon | Ctl::TabStop | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", kLeft + 18, kBottom, kIcon, kIcon, Ctl::Icon | Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kLeft + kFull - kButton, kBottom + 1, kButton, kButtonHeight, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{154,    "Kommunikation", "MS Sans Serif", 8,
                                          kWidth, kHeight,         Dlg::Child,      kControls};

} // namespace KommunikationTemplate
