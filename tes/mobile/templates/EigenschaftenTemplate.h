/*
 * Lays out, as constant data only, a fixed dialog of eight rows and one OK button. Each row pairs
 * a label that has a German default text with an empty field the dialog fills at run time.
 * kTemplate carries the frame and refers to kControls, whose positions come from the shared column
 * constants.
 */
#pragma once
// Dialog 130: the figures of the logon, a label and its value per line, and OK. Caption and
// texts are set by the dialog in the user's language.

#include "DialogTemplate.h"

namespace EigenschaftenTemplate {

// The label column runs from 7 to 135 and the value column from 138 to 278. OK ends at 228 + 50 =
// 278 too, so widening the values means moving the button and the dialog's width of 285.
inline constexpr int kLabelX = 7, kLabelWidth = 128, kValueX = 138, kValueWidth = 140;

// Rows are 14 units apart, from y = 9 to y = 107. The value ids skip 1177 and the last label is
// 1385, so a row's id can't be computed from its position. NoPrefix on the values keeps an
// ampersand in the data visible instead of turning it into a shortcut mark.
inline constexpr ControlTemplate kControls[] = {
    {1367, ControlKind::Static, "Adressenstamm:", kLabelX, 9, kLabelWidth, 8, 0},
    {1176, ControlKind::Static, "", kValueX, 9, kValueWidth, 8, Ctl::NoPrefix},
    {1368, ControlKind::Static, "ODBC-Quelle:", kLabelX, 23, kLabelWidth, 8, 0},
    {1178, ControlKind::Static, "", kValueX, 23, kValueWidth, 8, Ctl::NoPrefix},
    {1369, ControlKind::Static, "Ihr Anwendername:", kLabelX, 37, kLabelWidth, 8, 0},
    {1179, ControlKind::Static, "", kValueX, 37, kValueWidth, 8, Ctl::NoPrefix},
    {1370, ControlKind::Static, "Aktive Anwender insgesamt:", kLabelX, 51, kLabelWidth, 8, 0},
    {1180, ControlKind::Static, "", kValueX, 51, kValueWidth, 8, Ctl::NoPrefix},
    {1371, ControlKind::Static, "Aktives Anwenderattribut:", kLabelX, 65, kLabelWidth, 8, 0},
    {1181, ControlKind::Static, "", kValueX, 65, kValueWidth, 8, Ctl::NoPrefix},
    {1372, ControlKind::Static, "Anzahl Adressen im Stamm:", kLabelX, 79, kLabelWidth, 8, 0},
    {1182, ControlKind::Static, "", kValueX, 79, kValueWidth, 8, Ctl::NoPrefix},
    {1373, ControlKind::Static, "Anzahl nicht zugänglicher Adressen:", kLabelX, 93, kLabelWidth, 8,
     0},
    {1183, ControlKind::Static, "", kValueX, 93, kValueWidth, 8, Ctl::NoPrefix},
    {1385, ControlKind::Static, "Anzahl selektierter Adressen:", kLabelX, 107, kLabelWidth, 8, 0},
    {1184, ControlKind::Static, "", kValueX, 107, kValueWidth, 8, Ctl::NoPrefix},
    {IDOK, ControlKind::PushButton, "OK", 228, 124, 50, 14, Ctl::Default | Ctl::TabStop},
};

// OK ends at 124 + 14 = 138, which leaves a bottom margin of 7 in the height of 145.
inline constexpr DialogTemplate kTemplate{130,
                                          "Eigenschaften",
                                          "MS Sans Serif",
                                          8,
                                          285,
                                          145,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace EigenschaftenTemplate
