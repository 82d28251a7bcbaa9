#include "PresetdeskCommands.h"

namespace PresetdeskCommands {

namespace {

using K = CommandItem;

// Rights are positions in the group's function string; -1 needs none.
constexpr CommandItem kTable[] = {
    {K::Popup, 0, kMenuTexts, 0},
    {K::Command, ID_ANMELDEN, kMenuTexts, 1, "Ctrl+L", -1, "dialog-password"},
    {K::Separator},
    {K::Command, ID_ATTRIBUTE, kMenuTexts, 2, "Alt+T", 1, "document-properties"},
    {K::Command, ID_KOMMUNIKATION, kMenuTexts, 3, "Alt+K", 8, "call-start"},
    {K::Command, ID_GLOBALE_EINSTELLUNGEN, kMenuTexts, 4, "Alt+U", 15, "preferences-desktop"},
    {K::Command, ID_ETIKETTEN, kMenuTexts, 5, "Alt+E", 18, "printer"},
    {K::Command, ID_FELDNAMEN, kMenuTexts, 6, "Alt+F", 20, "format-text-bold"},
    {K::Popup, 0, kMenuTexts, 7},
    {K::Command, ID_BRIEFANREDEN, kMenuTexts, 8, "Ctrl+B", 25},
    {K::Command, ID_ANREDEN, kMenuTexts, 9, "Ctrl+A", 26},
    {K::Command, ID_BERUFE, kMenuTexts, 10, "Ctrl+F", 27},
    {K::Command, ID_TITEL, kMenuTexts, 11, "Ctrl+T", 28},
    {K::Command, ID_POSITIONEN, kMenuTexts, 12, "Ctrl+P", 29},
    {K::Command, ID_NAMENSZUSAETZE, kMenuTexts, 13, "Ctrl+N", 30},
    {K::Separator},
    {K::Command, ID_VERKNUEPFUNGEN, kMenuTexts, 14, "Ctrl+K", 31, "insert-link"},
    {K::End},
    {K::Command, ID_LAENDERCODES, kMenuTexts, 15, "Alt+L", 22, "applications-internet"},
    {K::Command, ID_AUSGABEFORMATE, kMenuTexts, 17, "Alt+O", 38, "document-page-setup"},
    {K::Popup, 0, kMenuTexts, 18},
    {K::Command, ID_PELLFORM_VORGABEN, kMenuTexts, 19, "Alt+C", 34},
    {K::Command, ID_ABSENDERDATEN, kMenuTexts, 20, nullptr, 118, "mail-send"},
    {K::End},
    {K::Popup, 0, kMenuTexts, 21},
    {K::Command, ID_GESCHENK_ARTIKEL, kMenuTexts, 22, "Alt+P", 118, "package-x-generic"},
    {K::Command, ID_GESCHENK_AKTIONEN, kMenuTexts, 23, "Alt+N", 118, "appointment-new"},
    {K::Command, ID_GESCHENK_STATISTIKEN, kMenuTexts, 24, "Alt+S", 118},
    {K::End},
    {K::Command, ID_PLZ_AKTUALISIEREN, kMenuTexts, 46, nullptr, 158},
    {K::Command, ID_QUALITAET, kMenuTexts, 47, nullptr, 159},
    {K::Command, ID_VORGAENGE, kMenuTexts, 48, nullptr, 159},
    {K::Separator},
    {K::Command, ID_APP_EXIT, kMenuTexts, 25},
    {K::End},

    {K::Popup, 0, kMenuTexts, 26},
    {K::Command, ID_EDIT_UNDO, kMenuTexts, 27, "Ctrl+Z;Alt+Backspace"},
    {K::Separator},
    {K::Command, ID_EDIT_CUT, kMenuTexts, 28, "Ctrl+X;Shift+Del", -1, "edit-cut"},
    {K::Command, ID_EDIT_COPY, kMenuTexts, 29, "Ctrl+C;Ctrl+Ins", -1, "edit-copy"},
    {K::Command, ID_EDIT_PASTE, kMenuTexts, 30, "Ctrl+V;Shift+Ins", -1, "edit-paste"},
    {K::End},

    {K::Popup, 0, kMenuTexts, 31},
    {K::Command, ID_USERDESK, kMenuTexts, 32, nullptr, -1, "system-users"},
    {K::Command, ID_TESSARO, kMenuTexts, 33, nullptr, -1, "x-office-address-book"},
    {K::End},

    {K::Popup, 0, kMenuTexts, 34},
    {K::Command, ID_VIEW_TOOLBAR, kMenuTexts, 35, nullptr, -1, nullptr, true},
    {K::Command, ID_VIEW_STATUS_BAR, kMenuTexts, 36, nullptr, -1, nullptr, true},
    {K::Separator},
    {K::Popup, 0, kMainMenuTexts, 132},
    {K::Command, ID_AMBIENTE_XP2003, kMainMenuTexts, 133, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_XP, kMainMenuTexts, 134, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_XP_KLASSISCH, kMainMenuTexts, 135, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_EIS, kMainMenuTexts, 136, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_BUNT, kMainMenuTexts, 137, nullptr, -1, nullptr, true},
    {K::End},
    {K::End},

    {K::Popup, 0, kMenuTexts, 37},
    {K::Command, ID_HELP_FINDER, kMenuTexts, 38, "F1", -1, "help-browser"},
    {K::Separator},
    {K::Command, ID_APP_ABOUT, kMenuTexts, 40, nullptr, -1, "help-about"},
    {K::Command, ID_WEB_PAGE, kMenuTexts, 41, nullptr, -1, "web-browser"},
    {K::Command, ID_MAIL_TO_MAKER, kMenuTexts, 42, nullptr, -1, "mail-message-new"},
    {K::End},

    {K::Popup, 0, kMenuTexts, 43},
    {K::Command, ID_DEUTSCH, kMenuTexts, 44, nullptr, -1, nullptr, true},
    {K::Command, ID_ENGLISCH, kMenuTexts, 45, nullptr, -1, nullptr, true},
    {K::End},
};

constexpr int kToolBar[] = {
    ID_ANMELDEN,
    0,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    0,
    ID_ATTRIBUTE,
    ID_KOMMUNIKATION,
    ID_GLOBALE_EINSTELLUNGEN,
    ID_ETIKETTEN,
    ID_FELDNAMEN,
    ID_VERKNUEPFUNGEN,
    ID_LAENDERCODES,
    ID_AUSGABEFORMATE,
    0,
    ID_ABSENDERDATEN,
    ID_GESCHENK_ARTIKEL,
    ID_GESCHENK_AKTIONEN,
    0,
    ID_TESSARO,
    ID_USERDESK,
    0,
    ID_APP_ABOUT,
    ID_WEB_PAGE,
    ID_MAIL_TO_MAKER,
};

// The edit commands belong to the focused control.
// clang-format off
constexpr CommandRules::Rule kRules[] = {
    {ID_EDIT_UNDO, CommandRules::kNever},             {ID_EDIT_CUT, CommandRules::kNever},
    {ID_EDIT_COPY, CommandRules::kNever},             {ID_EDIT_PASTE, CommandRules::kNever},
    {ID_WEB_PAGE, CommandRules::kLoggedOn},           {ID_DEUTSCH, CommandRules::kLoggedOn},
    {ID_ENGLISCH, CommandRules::kLoggedOn},
};
// clang-format on

} // namespace

unsigned ModesOf(const CommandItem& item) {
    return CommandRules::ModesOf(kRules, item);
}

int LookOf(int id) {
    return CommandRules::LookOf(id, {ID_AMBIENTE_XP2003, ID_AMBIENTE_XP, ID_AMBIENTE_XP_KLASSISCH,
                                     ID_AMBIENTE_EIS, ID_AMBIENTE_BUNT});
}

std::span<const CommandItem> Table() {
    return kTable;
}

std::span<const int> ToolBar() {
    return kToolBar;
}

} // namespace PresetdeskCommands
