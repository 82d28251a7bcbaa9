#pragma once
// Dialog 157: the notes page of the address sheet. The list of the address's notes fills the
// left column with the note's position and the count below it; the right column edits one
// note: its text, the private mark, the level, the user it is meant for and its three dates,
// with the buttons that keep a change for the next save. The step buttons and the save button
// close the page at the bottom, as on the address page.

#include "DialogTemplate.h"

namespace NotizenTemplate {

enum Control {
    IDC_AENDERN = 2,
    IDC_LOESCHEN = 3,
    IDC_NEU = 4,
    IDC_NOTIZ = 1099,
    IDC_PRIVAT = 1107,
    IDC_STUFE = 1108,
    IDC_TAGDATUM = 1110,
    IDC_VORLAGE = 1111,
    IDC_WVENDE = 1112,
    IDC_BENUTZER = 1113,
    IDC_VORHERIGE = 1151,
    IDC_NAECHSTE = 1152,
    IDC_SPEICHERN = 1187,
    IDC_LISTE = 1216,
    IDC_POSITION = 1220,
    IDC_ANZAHL = 1221,
    IDC_LABEL_LISTE = 1367,
    IDC_LABEL_NOTIZ = 1368,
    IDC_LABEL_STUFE = 1369,
    IDC_LABEL_TAGDATUM = 1370,
    IDC_LABEL_VORLAGE = 1371,
    IDC_LABEL_WVENDE = 1372,
    IDC_LABEL_BENUTZER = 1373,
};

namespace Layout {
// The same size as the address page: the list on the left, the note on the right.
inline constexpr int kWidth = 462, kHeight = 282;
inline constexpr int kLeft = 6, kListWidth = 176;
inline constexpr int kRight = kLeft + kListWidth + 10, kRightWidth = kWidth - 6 - kRight;
inline constexpr int kLabel = 9, kField = 12;
inline constexpr int kTop = 4, kBody = kTop + kLabel + 1;
// The note's fields: a caption on the left of each, one row apart.
inline constexpr int kCaptionWidth = 84, kFieldLeft = kRight + kCaptionWidth + 4;
inline constexpr int kTextHeight = 118, kCheck = kBody + kTextHeight + 4;
inline constexpr int kRow = 16;
constexpr int Row(int n) {
    return kCheck + kLabel + 6 + n * kRow;
}
constexpr int Caption(int n) {
    return Row(n) + 2;
}
inline constexpr int kDate = 64;
inline constexpr int kButton = 50, kButtonHeight = 14;
inline constexpr int kNoteButtons = Row(5) + 4;
inline constexpr int kBottom = 260, kIcon = 16;
inline constexpr int kListHeight = kBottom - 8 - kLabel - 2 - kBody;
inline constexpr int kCount = kBody + kListHeight + 2;
} // namespace Layout

using namespace Layout;
using C = ControlKind;

inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;
inline constexpr std::uint64_t kCombo = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    // The notes of the address.
    {IDC_LABEL_LISTE, C::Static, "Abgelegte Notizen", kLeft, kTop, kListWidth, kLabel, kLabelStyle},
    {IDC_LISTE, C::Custom, "", kLeft, kBody, kListWidth, kListHeight, Ctl::Border | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_POSITION, C::Static, "Keine Notiz ausgewählt", kLeft, kCount, kListWidth / 2 + 16, kLabel, kLabelStyle},
    {IDC_ANZAHL, C::Static, "von 0 Notizen", kLeft + kListWidth / 2 + 20, kCount, kListWidth / 2 - 20, kLabel, kLabelStyle | Ctl::Right},
    // The note.
    {IDC_LABEL_NOTIZ, C::Static, "Notiz", kRight, kTop, kRightWidth, kLabel, kLabelStyle},
    {IDC_NOTIZ, C::Edit, "", kRight, kBody, kRightWidth, kTextHeight, Ctl::Border | Ctl::MultiLine | Ctl::WantReturn | Ctl::AutoVScroll | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_PRIVAT, C::CheckBox, "private Notiz", kRight, kCheck, kRightWidth, kLabel + 1, Ctl::Auto | Ctl::TabStop},
    {IDC_LABEL_STUFE, C::Static, "Sicherheitsstufe:", kRight, Caption(0), kCaptionWidth, kLabel, kLabelStyle},
    {IDC_STUFE, C::ComboBox, "", kFieldLeft, Row(0), 32, 90, kCombo},
    {IDC_LABEL_BENUTZER, C::Static, "Für Benutzer:", kRight, Caption(1), kCaptionWidth, kLabel, kLabelStyle},
    {IDC_BENUTZER, C::ComboBox, "", kFieldLeft, Row(1), kWidth - 6 - kFieldLeft, 120, kCombo},
    {IDC_LABEL_TAGDATUM, C::Static, "Tagesdatum:", kRight, Caption(2), kCaptionWidth, kLabel, kLabelStyle},
    {IDC_TAGDATUM, C::Custom, "", kFieldLeft, Row(2), kDate, kField, Ctl::TabStop},
    {IDC_LABEL_VORLAGE, C::Static, "Wiedervorlegen am:", kRight, Caption(3), kCaptionWidth, kLabel, kLabelStyle},
    {IDC_VORLAGE, C::Custom, "", kFieldLeft, Row(3), kDate, kField, Ctl::TabStop},
    {IDC_LABEL_WVENDE, C::Static, "Verfallsdatum:", kRight, Caption(4), kCaptionWidth, kLabel, kLabelStyle},
    {IDC_WVENDE, C::Custom, "", kFieldLeft, Row(4), kDate, kField, Ctl::TabStop},
    {IDC_NEU, C::PushButton, "Neu", kWidth - 6 - 3 * kButton - 8, kNoteButtons, kButton, kButtonHeight, Ctl::TabStop | Ctl::Group},
    {IDC_AENDERN, C::PushButton, "Ändern", kWidth - 6 - 2 * kButton - 4, kNoteButtons, kButton, kButtonHeight, Ctl::TabStop},
    {IDC_LOESCHEN, C::PushButton, "Löschen", kWidth - 6 - kButton, kNoteButtons, kButton, kButtonHeight, Ctl::TabStop},
    // Stepping through the list and saving.
    {IDC_VORHERIGE, C::PushButton, "", kLeft, kBottom, kIcon, kIcon, Ctl::Icon | Ctl::TabStop | Ctl::Group},
    {IDC_NAECHSTE, C::PushButton, "", kLeft + 18, kBottom, kIcon, kIcon, Ctl::Icon | Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kWidth - 6 - 62, kBottom + 1, 62, 14, Ctl::Default | Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{157,    "Notizen", "MS Sans Serif", 8,
                                          kWidth, kHeight,   Dlg::Child,      kControls};

} // namespace NotizenTemplate
