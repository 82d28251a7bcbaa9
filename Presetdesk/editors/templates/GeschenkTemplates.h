/*
 * Describes three dialogs as constant data over one shared enum and one window style. The first
 * two are built alike, with a list, a line of edits and the same four buttons, which come from the
 * macro TES_GIFT_BUTTONS with only the caption of the first one passed in. The third has its own
 * rows. The macro is removed again at the end, so it must stay defined until the last table that
 * uses it.
 */
#pragma once
// The gift dialogs: the articles (176) and the campaigns (177), each a list above a name edit
// and two value fields with the buttons beside the list, and the statistics (178), a campaign
// choice, a note and one button per evaluation.

#include "DialogTemplate.h"

namespace GeschenkTemplates {

// Numbers from one enum serve several windows, and not every number exists in each: IDC_NETTO and
// IDC_UST belong to the articles, IDC_VON and IDC_BIS to the campaigns.
enum Control {
    IDC_NAME = 1000,
    // Because IDC_WER_AN_WEN has the same value, 1053, code must know which dialog sent it, and
    // one switch cannot have a case for both names.
    IDC_NEU = 1053,
    IDC_WER_VON_WEM = 1054,
    IDC_AKTION = 1154,
    IDC_LOESCHEN = 1184,
    IDC_AENDERN = 1206,
    IDC_LISTE = 1211,
    IDC_ARTIKEL_KOSTEN = 1216,
    IDC_NETTO = 1217,
    IDC_UST = 1218,
    IDC_VON = 1219,
    IDC_BIS = 1220,
    IDC_HINWEIS = 1227,
    IDC_HINWEIS_TEXT = 1228,
    IDC_AKTION_LABEL = 1229,
    // The statistics' first evaluation shares the number of "Neu".
    IDC_WER_AN_WEN = IDC_NEU,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
inline constexpr std::uint64_t kList = Ctl::Border | Ctl::TabStop | Ctl::SingleSel |
                                       Ctl::ShowSelAlways | Ctl::NoSortHeader | Ctl::FullRowSelect |
                                       Ctl::Group;
// The price fields add Ctl::Right to align their digits at the right edge.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;

// clang-format off
#define TES_GIFT_BUTTONS(neu)                                                                 \
    {IDC_NEU, ControlKind::PushButton, neu, 306, 7, 50, 14, Ctl::TabStop | Ctl::Group},        \
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", 306, 25, 50, 14,                          \
     Ctl::Default | Ctl::TabStop},                                                             \
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", 306, 43, 50, 14, Ctl::TabStop},         \
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 306, 61, 50, 14, Ctl::TabStop}

// The line of edits fills the list's width exactly: 196 + 4 + 50 + 4 + 38 = 292. Widening one
// field means narrowing another. The macro ends without a comma, so the table supplies it.
inline constexpr ControlTemplate kArtikelControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 292, 130, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 142, 196, 13, kEdit | Ctl::Group},
    {IDC_NETTO, ControlKind::Edit, "", 207, 142, 50, 13, kEdit | Ctl::Right},
    {IDC_UST, ControlKind::Edit, "", 261, 142, 38, 13, kEdit | Ctl::Right},
    TES_GIFT_BUTTONS("Neuer Artikel"),
};
// The size is the outer edge of the rows plus 7: 306 + 50 + 7 = 363 and 142 + 13 + 7 = 162. The
// campaigns reuse it.
inline constexpr DialogTemplate kArtikel{176, "Artikel", "MS Sans Serif", 8, 363, 162, kStyle,
                                         kArtikelControls};

// The date fields are the shared date control; Ctl::Right opens its calendar to the right.
inline constexpr ControlTemplate kAktionenControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 292, 130, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 142, 180, 13, kEdit | Ctl::Group},
    {IDC_VON, ControlKind::Custom, "", 191, 142, 52, 13, Ctl::TabStop | Ctl::Right},
    {IDC_BIS, ControlKind::Custom, "", 247, 142, 52, 13, Ctl::TabStop | Ctl::Right},
    TES_GIFT_BUTTONS("Neue Aktion"),
};
inline constexpr DialogTemplate kAktionen{177, "Aktionen", "MS Sans Serif", 8, 363, 162, kStyle,
                                          kAktionenControls};

// Beenden is the default button, so Enter closes the dialog unless another button has the focus.
inline constexpr ControlTemplate kStatistikenControls[] = {
    {IDC_AKTION_LABEL, ControlKind::Static, "Auszuwertende Aktion:", 7, 9, 90, 8, 0},
    {IDC_AKTION, ControlKind::ComboBox, "", 100, 7, 200, 100,
     Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop | Ctl::Group},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 26, 293, 48, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 37, 279, 32, 0},
    {IDC_WER_AN_WEN, ControlKind::PushButton, "Wer hat wen beschenkt?", 7, 82, 140, 14,
     Ctl::TabStop | Ctl::Group},
    {IDC_WER_VON_WEM, ControlKind::PushButton, "Wer wurde von wem beschenkt?", 7, 100, 140, 14,
     Ctl::TabStop},
    {IDC_ARTIKEL_KOSTEN, ControlKind::PushButton, "Aufstellung der Artikel und Kosten", 7, 118,
     140, 14, Ctl::TabStop},
    {IDOK, ControlKind::PushButton, "Beenden", 250, 118, 50, 14, Ctl::Default | Ctl::TabStop},
};
inline constexpr DialogTemplate kStatistiken{178, "Statistiken", "MS Sans Serif", 8, 307, 139,
                                             kStyle, kStatistikenControls};
// clang-format on

#undef TES_GIFT_BUTTONS

} // namespace GeschenkTemplates
