/*
 * Defines seven similar dialogs as constant tables, each a control array followed by the
 * DialogTemplate that uses it. Because a control keeps its number in all of them, one piece of
 * code can serve the whole family. TES_LOOKUP_BUTTONS adds the four button rows at a given column
 * and leaves the last comma to its caller; it is undefined again at the end so that it does not
 * reach including files. The column is the right edge of the list plus 7, and the dialog is 57
 * wider than the column: for a list of 196, 7 + 196 + 7 = 210 and 210 + 57 = 267.
 */
#pragma once
// The lookup-table editors, dialogs 143 to 148 and 251: the list of entries, one or two edits,
// the letter-salutation or title-status combo where the table has one, notes, and the buttons
// Neu, Ändern, Löschen and Beenden. The controls carry the same identifiers in every editor.

#include "DialogTemplate.h"

namespace LookupTemplates {

// A dialog has only some of these controls, so shared code must not expect the second text, the
// combo or the hint in each of them.
enum Control {
    IDC_NAME = 1090,
    IDC_NEU = 1091,
    IDC_AENDERN = 1092,
    IDC_LOESCHEN = 1093,
    // Present in Positionen, Titel, Zusaetze and Vorgaenge; in the last it is a multi-line edit.
    IDC_ZWEITER_TEXT = 1094,
    // Present only in Anreden and Titel.
    IDC_AUSWAHL = 1154,
    IDC_LISTE = 1156,
    IDC_HINWEIS = 1227,
    IDC_HINWEIS_TEXT = 1228,
    // Only Vorgaenge has this label, where the second edit stands below the first instead of
    // beside it.
    IDC_ZWEITER_TEXT_LABEL = 1229,
};

inline constexpr std::uint32_t kStyle =
    Dlg::Popup | Dlg::Caption | Dlg::SysMenu | Dlg::ModalFrame | Dlg::ContextHelp;
// ShowSelAlways keeps the chosen entry marked while the focus is in the edits below, and
// NoSortHeader makes the column heads plain titles that cannot be clicked. Group is already
// included here, unlike in kEdit.
inline constexpr std::uint64_t kList = Ctl::Border | Ctl::TabStop | Ctl::SingleSel |
                                       Ctl::ShowSelAlways | Ctl::NoSortHeader | Ctl::FullRowSelect |
                                       Ctl::Group;
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// Rows with this style give the height with the list opened, so 100 or 60 does not enlarge the
// closed field.
inline constexpr std::uint64_t kDrop = Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop;

// clang-format off
#define TES_LOOKUP_BUTTONS(x)                                                              \
    {IDC_NEU, ControlKind::PushButton, "Neu", x, 7, 50, 14, Ctl::TabStop | Ctl::Group},     \
    {IDC_AENDERN, ControlKind::PushButton, "Ändern", x, 25, 50, 14, Ctl::TabStop},          \
    {IDC_LOESCHEN, ControlKind::PushButton, "Löschen", x, 43, 50, 14, Ctl::TabStop},        \
    {IDOK, ControlKind::PushButton, "Beenden", x, 61, 50, 14, Ctl::Default | Ctl::TabStop}

// Name and combo share the width of the list: 96 + 4 + 96 = 196.
inline constexpr ControlTemplate kAnredenControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 196, 150, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 96, 13, kEdit | Ctl::Group},
    {IDC_AUSWAHL, ControlKind::ComboBox, "", 107, 162, 96, 100, kDrop},
    TES_LOOKUP_BUTTONS(210),
};
inline constexpr DialogTemplate kAnreden{146, "Anreden", "MS Sans Serif", 8, 267, 182, kStyle,
                                         kAnredenControls};

inline constexpr ControlTemplate kBriefanredenControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 196, 150, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 196, 13, kEdit | Ctl::Group},
    TES_LOOKUP_BUTTONS(210),
};
inline constexpr DialogTemplate kBriefanreden{143, "Briefanreden", "MS Sans Serif", 8, 267, 182,
                                              kStyle, kBriefanredenControls};

// The list is wider than in Anreden, so the buttons move to 7 + 212 + 7 = 226. The hint below ends
// at 216, which with the margin gives the height of 223.
inline constexpr ControlTemplate kBerufeControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 212, 150, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 212, 13, kEdit | Ctl::Group},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 182, 212, 34, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 193, 198, 18, 0},
    TES_LOOKUP_BUTTONS(226),
};
inline constexpr DialogTemplate kBerufe{144, "Berufe", "MS Sans Serif", 8, 283, 223, kStyle,
                                        kBerufeControls};

inline constexpr ControlTemplate kPositionenControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 196, 150, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 96, 13, kEdit | Ctl::Group},
    {IDC_ZWEITER_TEXT, ControlKind::Edit, "", 107, 162, 96, 13, kEdit},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 182, 196, 42, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 193, 182, 26, 0},
    TES_LOOKUP_BUTTONS(210),
};
inline constexpr DialogTemplate kPositionen{145, "Positionen", "MS Sans Serif", 8, 267, 231,
                                            kStyle, kPositionenControls};

inline constexpr ControlTemplate kTitelControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 286, 150, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 70, 13, kEdit | Ctl::Group},
    {IDC_ZWEITER_TEXT, ControlKind::Edit, "", 81, 162, 120, 13, kEdit},
    {IDC_AUSWAHL, ControlKind::ComboBox, "", 205, 162, 88, 60, kDrop},
    TES_LOOKUP_BUTTONS(300),
};
inline constexpr DialogTemplate kTitel{147, "Akademische Titel", "MS Sans Serif", 8, 357, 182,
                                       kStyle, kTitelControls};

// The hint is 214 wide against 160 for the list. It can run beneath the button column because the
// last button ends at 75 and the hint starts at 182.
inline constexpr ControlTemplate kZusaetzeControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 160, 150, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 162, 100, 13, kEdit | Ctl::Group},
    {IDC_ZWEITER_TEXT, ControlKind::Edit, "", 111, 162, 56, 13, kEdit},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 182, 214, 42, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 193, 200, 26, 0},
    TES_LOOKUP_BUTTONS(174),
};
inline constexpr DialogTemplate kZusaetze{148, "Namenszusätze", "MS Sans Serif", 8, 231, 231,
                                          kStyle, kZusaetzeControls};

// The list is 120 high instead of 150 to make room for the description. That edit does not use
// kEdit: without AutoHScroll its lines wrap at the border, and it scrolls vertically instead.
inline constexpr ControlTemplate kVorgaengeControls[] = {
    {IDC_LISTE, ControlKind::ListView, "", 7, 7, 212, 120, kList},
    {IDC_NAME, ControlKind::Edit, "", 7, 132, 212, 13, kEdit | Ctl::Group},
    {IDC_ZWEITER_TEXT_LABEL, ControlKind::Static, "Beschreibung des Vorgangs", 7, 150, 212, 8, 0},
    {IDC_ZWEITER_TEXT, ControlKind::Edit, "", 7, 160, 212, 40,
     Ctl::Border | Ctl::MultiLine | Ctl::AutoVScroll | Ctl::VScroll | Ctl::TabStop},
    {IDC_HINWEIS, ControlKind::GroupBox, "Hinweis", 7, 206, 212, 34, 0},
    {IDC_HINWEIS_TEXT, ControlKind::Static, "", 14, 217, 198, 18, 0},
    TES_LOOKUP_BUTTONS(226),
};
inline constexpr DialogTemplate kVorgaenge{251, "Vorgänge verwalten", "MS Sans Serif", 8, 283,
                                           247, kStyle, kVorgaengeControls};

#undef TES_LOOKUP_BUTTONS
// clang-format on

} // namespace LookupTemplates
