/*
 * Builds the dialog description from named ids and computed positions instead of literal
 * coordinates. The layout constants derive from a few base sizes, the control table places each
 * control by them, and the dialog record takes its width and height from the same constants. A
 * changed base size therefore moves the frames, the middle column and the bottom row together. The
 * order of declarations matters, as each constant uses those before it.
 */
#pragma once
// Dialog 147: the attribute filter. The available attributes on the left, the required ("Mit")
// and excluded ("Ohne") ones stacked on the right; between them the move buttons with the
// choice of how each set combines, beside the tree it belongs to. Every radio button is a
// group of its own: the dialog keeps the two of a pair opposite itself.

#include "DialogTemplate.h"

namespace AttrFilterTemplate {

// Each value is written out, so adding or reordering names shifts no other id. The enum is
// unscoped because its names go straight into the integer id field of the control table. An id has
// to be unique only within its dialog; 1367 to 1369 serve other dialogs as well.
enum Control {
    IDC_BOX_VERFUEGBAR = 1367,
    IDC_VERFUEGBAR = 1023,
    IDC_LABEL_MUSS = 1369,
    IDC_ALLE_MIT = 1025,
    IDC_EINES_MIT = 1027,
    IDC_LABEL_MIT_ENDE = 1370,
    IDC_MIT = 1032,
    IDC_MIT_ZURUECK = 1034,
    IDC_BAEUME_OFFEN = 1441,
    IDC_OHNE = 1033,
    IDC_OHNE_ZURUECK = 1037,
    IDC_LABEL_DARF = 1371,
    IDC_EINES_OHNE = 1028,
    IDC_GRUPPE_OHNE = 1029,
    IDC_LABEL_OHNE_ENDE = 1372,
    IDC_BOX_EINSCHRAENKEN = 1368,
    IDC_MIT_BAUM = 1024,
    IDC_OHNE_BAUM = 1026,
    IDC_FILTERN = 1030,
    IDC_ZURUECKSETZEN = 1031,
    IDC_ARCHIV = 1035,
    IDC_BERICHT = 1036,
};

namespace Layout {
// Two frames of trees with a middle column of 120 units between them.
inline constexpr int kMargin = 7, kFrame = 132, kGap = 6;
// The columns run from left to right: the middle starts at 7 + 132 + 6 = 145, the right frame at
// 145 + 120 + 6 = 271, and the dialog is 271 + 132 + 7 = 410 wide.
inline constexpr int kMiddle = kMargin + kFrame + kGap, kMiddleWidth = 120;
inline constexpr int kRight = kMiddle + kMiddleWidth + kGap;
inline constexpr int kWidth = kRight + kFrame + kMargin;
inline constexpr int kFrameHeight = 224, kTreeTop = kMargin + 12;
// A tree is inset by 6 on both sides of its frame, giving 120. Its height of 206 starts 12 below
// the frame's top and leaves 6 free at the bottom.
inline constexpr int kTree = kFrame - 12, kTreeHeight = kFrameHeight - 18;
// The "Mit" tree takes the upper part of the right frame, the "Ohne" tree the lower one.
inline constexpr int kMitHeight = 98, kOhneTop = kTreeTop + kMitHeight + 6;
// What remains after the upper tree and the gap of 6: 206 - 98 - 6 = 102. Both right trees thus
// end level with the left one, at 123 + 102 = 19 + 206 = 225.
inline constexpr int kOhneHeight = kTreeHeight - kMitHeight - 6;
inline constexpr int kBottom = kMargin + kFrameHeight + 7;
// The bottom row is 20 high because of the two-line check box, so the dialog is 238 + 20 + 7 = 265
// high. The buttons, 14 high, are placed 3 lower to sit centred beside it.
inline constexpr int kHeight = kBottom + 20 + kMargin;
// The two move buttons and the gap of 4 between them take 56 + 4 + 30 = 90 of the 120 units of the
// middle column.
inline constexpr int kMove = 56, kBack = 30;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

inline constexpr std::uint64_t kTreeStyle = Ctl::HasLines | Ctl::HasButtons | Ctl::LinesAtRoot |
                                            Ctl::ShowSelAlways | Ctl::Border | Ctl::TabStop |
                                            Ctl::Group;
// Auto clears other buttons only within the same group, and here each button starts its own.
// TabStop lets the keyboard reach each one, since arrow keys stay inside a group.
inline constexpr std::uint64_t kRadio = Ctl::Auto | Ctl::Group | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_BOX_VERFUEGBAR, C::GroupBox, "Verfügbare Attribute", kMargin, kMargin, kFrame, kFrameHeight, 0},
    {IDC_VERFUEGBAR, C::TreeView, "", kMargin + 6, kTreeTop, kTree, kTreeHeight, kTreeStyle},
    {IDC_LABEL_MUSS, C::Static, "Eine Adresse muss", kMiddle, kTreeTop + 2, kMiddleWidth, 9, Ctl::NoWordWrap | Ctl::Group},
    {IDC_ALLE_MIT, C::RadioButton, "all diese", kMiddle + 6, kTreeTop + 13, kMiddleWidth - 6, 10, kRadio},
    {IDC_EINES_MIT, C::RadioButton, "mindestens eines dieser", kMiddle + 6, kTreeTop + 25, kMiddleWidth - 6, 10, kRadio},
    {IDC_LABEL_MIT_ENDE, C::Static, "Attribute aufweisen", kMiddle, kTreeTop + 38, kMiddleWidth, 9, Ctl::NoWordWrap | Ctl::Group},
    {IDC_MIT, C::PushButton, "Mit >>", kMiddle, kTreeTop + 56, kMove, 14, Ctl::TabStop | Ctl::Group},
    {IDC_MIT_ZURUECK, C::PushButton, "<<", kMiddle + kMove + 4, kTreeTop + 56, kBack, 14, Ctl::TabStop},
    {IDC_BAEUME_OFFEN, C::CheckBox, "Bäume offen halten", kMiddle, kTreeTop + 97, kMiddleWidth, 10, Ctl::TabStop | Ctl::Group},
    {IDC_OHNE, C::PushButton, "Ohne >>", kMiddle, kOhneTop + 6, kMove, 14, Ctl::TabStop | Ctl::Group},
    {IDC_OHNE_ZURUECK, C::PushButton, "<<", kMiddle + kMove + 4, kOhneTop + 6, kBack, 14, Ctl::TabStop},
    {IDC_LABEL_DARF, C::Static, "Eine Adresse darf keinesfalls", kMiddle, kOhneTop + 30, kMiddleWidth, 9, Ctl::NoWordWrap | Ctl::Group},
    {IDC_EINES_OHNE, C::RadioButton, "eines dieser", kMiddle + 6, kOhneTop + 41, kMiddleWidth - 6, 10, kRadio},
    {IDC_GRUPPE_OHNE, C::RadioButton, "als Gesamtgruppe diese", kMiddle + 6, kOhneTop + 53, kMiddleWidth - 6, 10, kRadio},
    {IDC_LABEL_OHNE_ENDE, C::Static, "Attribute aufweisen", kMiddle, kOhneTop + 66, kMiddleWidth, 9, Ctl::NoWordWrap | Ctl::Group},
    {IDC_BOX_EINSCHRAENKEN, C::GroupBox, "Einschränken nach", kRight, kMargin, kFrame, kFrameHeight, Ctl::Group},
    {IDC_MIT_BAUM, C::TreeView, "", kRight + 6, kTreeTop, kTree, kMitHeight, kTreeStyle},
    {IDC_OHNE_BAUM, C::TreeView, "", kRight + 6, kOhneTop, kTree, kOhneHeight, kTreeStyle},
    {IDC_FILTERN, C::PushButton, "Filtern", kMargin, kBottom + 3, 50, 14, Ctl::TabStop | Ctl::Group},
    {IDC_ZURUECKSETZEN, C::CheckBox, "Alle aktiven Bereichs-/\nSuchfilter zurücksetzen", kMargin + 56, kBottom, 150, 20, Ctl::Auto | Ctl::TabStop},
    {IDC_ARCHIV, C::PushButton, "Archiv...", kWidth - kMargin - 186, kBottom + 3, 56, 14, Ctl::TabStop},
    {IDC_BERICHT, C::PushButton, "Bericht kopieren", kWidth - kMargin - 126, kBottom + 3, 66, 14, Ctl::TabStop},
    {IDOK, C::PushButton, "Beenden", kWidth - kMargin - 54, kBottom + 3, 54, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{147,
                                          "Attributsfilter erstellen",
                                          "MS Sans Serif",
                                          8,
                                          kWidth,
                                          kHeight,
                                          Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                              Dlg::ModalFrame | Dlg::ContextHelp,
                                          kControls};

} // namespace AttrFilterTemplate
