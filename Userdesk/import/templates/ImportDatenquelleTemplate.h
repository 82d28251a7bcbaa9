/*
 * Describes the dialog that opens a text file as import source, as constant data: control numbers,
 * styles and the table of controls. File name, preview and notes take the full width from 7 to
 * 393; below them stand the switches on the left and the three lists for character set and
 * separators on the right. The lists, the preview and the notes start empty and are filled by the
 * dialog.
 */
#pragma once
// Dialog 143, the text-file source: the file's name above, the preview of its first records,
// under it what the import will leave out or take with a doubtful mark, and below that the
// header switch, the two text delimiters, the character set and the record and field
// separators.

#include "DialogTemplate.h"

namespace ImportDatenquelleTemplate {

// Has NoPrefix in the table, so an "&" in a file name is shown as such and does not underline the
// next letter.
inline constexpr int IDC_DATENQUELLE = 1064;
inline constexpr int IDC_VORSCHAU = 1050;
inline constexpr int IDC_ZEICHENSATZ = 1051;
// Only 14 high and without a scroll bar, unlike the two other lists: it has room for very few
// entries.
inline constexpr int IDC_SATZTRENNER = 1052;
inline constexpr int IDC_FELDTRENNER = 1053;
inline constexpr int IDC_KOPFZEILE = 1057;
inline constexpr int IDC_HOCHKOMMA = 1060;
inline constexpr int IDC_ANFUEHRUNG = 1061;
// The check boxes have empty captions; their texts are separate labels to the left, so a
// translated text has to be set on the label's number and not on the box's.
inline constexpr int IDC_KOPFZEILE_LABEL = 1128;
inline constexpr int IDC_ZEICHENSATZ_LABEL = 1129;
inline constexpr int IDC_SATZTRENNER_LABEL = 1130;
inline constexpr int IDC_FELDTRENNER_LABEL = 1131;
inline constexpr int IDC_HOCHKOMMA_LABEL = 1132;
inline constexpr int IDC_ANFUEHRUNG_LABEL = 1133;
// Empty at first. The height of 26 gives room for about three lines and ends at 144, just above
// the lists at 146.
inline constexpr int IDC_HINWEIS = 1134;

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    {IDC_DATENQUELLE, ControlKind::Static, "Datenquelle: <keine>", 7, 7, 386, 8, Ctl::NoPrefix},
    {IDC_VORSCHAU, ControlKind::ListView, "", 7, 19, 386, 96,
     Ctl::Border | Ctl::NoSortHeader | Ctl::TabStop | Ctl::Group},
    {IDC_HINWEIS, ControlKind::Static, "", 7, 118, 386, 26, Ctl::NoPrefix},

    {IDC_KOPFZEILE_LABEL, ControlKind::Static, "Kopfzeile", 7, 148, 66, 8, 0},
    {IDC_KOPFZEILE, ControlKind::CheckBox, "", 76, 147, 10, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_HOCHKOMMA_LABEL, ControlKind::Static, "Hochkomma", 7, 163, 66, 8, 0},
    {IDC_HOCHKOMMA, ControlKind::CheckBox, "", 76, 162, 10, 10, Ctl::Auto | Ctl::TabStop},
    {IDC_ANFUEHRUNG_LABEL, ControlKind::Static, "Anführungszeichen", 7, 178, 66, 8, 0},
    {IDC_ANFUEHRUNG, ControlKind::CheckBox, "", 76, 177, 10, 10, Ctl::Auto | Ctl::TabStop},

    {IDC_ZEICHENSATZ_LABEL, ControlKind::Static, "Zeichensatz:", 100, 148, 50, 8, 0},
    {IDC_ZEICHENSATZ, ControlKind::ListBox, "", 152, 146, 56, 24,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop},
    {IDC_SATZTRENNER_LABEL, ControlKind::Static, "Satztrenner:", 222, 148, 50, 8, 0},
    {IDC_SATZTRENNER, ControlKind::ListBox, "", 274, 146, 60, 14,
     Ctl::Border | Ctl::TabStop},
    {IDC_FELDTRENNER_LABEL, ControlKind::Static, "Feldtrenner:", 222, 166, 50, 8, 0},
    {IDC_FELDTRENNER, ControlKind::ListBox, "", 274, 164, 60, 32,
     Ctl::Border | Ctl::VScroll | Ctl::TabStop},

    {IDOK, ControlKind::PushButton, "Übernehmen", 285, 201, 52, 14,
     Ctl::Default | Ctl::TabStop | Ctl::Group},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 341, 201, 52, 14, Ctl::TabStop},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{
    143, "Import: Datenquelle öffnen", "Tahoma", 8, 400, 222, kStyle, kControls};

} // namespace ImportDatenquelleTemplate
