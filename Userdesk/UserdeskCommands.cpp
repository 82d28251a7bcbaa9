#include "UserdeskCommands.h"

namespace UserdeskCommands {

namespace {

using K = CommandItem;

// Rights are positions in the group's function string; -1 needs none.
constexpr CommandItem kTable[] = {
    {K::Popup, 0, kMenuTexts, 0},
    {K::Command, ID_ANMELDEN, kMenuTexts, 1, "Ctrl+L", -1, "dialog-password"},
    {K::Separator},
    {K::Command, ID_ADMINISTRATOR, kMenuTexts, 2, "Ctrl+A", 49, "preferences-system"},
    {K::Command, ID_BENUTZER_VERWALTEN, kMenuTexts, 3, "Ctrl+B", 58, "avatar-default"},
    {K::Command, ID_BENUTZERGRUPPEN, kMenuTexts, 4, "Ctrl+G", 60, "system-users"},
    {K::Command, ID_ZUWEISUNGEN, kMenuTexts, 5, "Alt+Z", 62, "contact-new"},
    {K::Command, ID_LOGDATEIEN, kMenuTexts, 6, "Alt+L", 64, "document-open-recent"},
    {K::Separator},
    {K::Popup, 0, kMenuTexts, 7},
    {K::Command, ID_DATENIMPORT, kMenuTexts, 8, "Alt+I", 66},
    {K::Command, ID_VORGABEN_IMPORTIEREN, kMenuTexts, 9, nullptr, 66},
    {K::Command, ID_SQL_SKRIPT, kMenuTexts, 32, nullptr, 66},
    {K::End},
    {K::Command, ID_NEUER_ADRESSENSTAMM, kMenuTexts, 31, nullptr, 66},
    {K::Command, ID_DATENSCHUTZ, kMenuTexts, 33, nullptr, 54},
    {K::Separator},
    {K::Command, ID_APP_EXIT, kMenuTexts, 10},
    {K::End},

    {K::Popup, 0, kMenuTexts, 11},
    {K::Command, ID_EDIT_UNDO, kMenuTexts, 12, "Ctrl+Z;Alt+Backspace"},
    {K::Separator},
    {K::Command, ID_EDIT_CUT, kMenuTexts, 13, "Ctrl+X;Shift+Del", -1, "edit-cut"},
    {K::Command, ID_EDIT_COPY, kMenuTexts, 14, "Ctrl+C;Ctrl+Ins", -1, "edit-copy"},
    {K::Command, ID_EDIT_PASTE, kMenuTexts, 15, "Ctrl+V;Shift+Ins", -1, "edit-paste"},
    {K::End},

    {K::Popup, 0, kMenuTexts, 16},
    {K::Command, ID_PRESETDESK, kMenuTexts, 17, "Alt+V", -1, "accessories-text-editor"},
    {K::Command, ID_TESSARO, kMenuTexts, 18, "Alt+A", -1, "x-office-address-book"},
    {K::End},

    {K::Popup, 0, kMenuTexts, 19},
    {K::Command, ID_VIEW_TOOLBAR, kMenuTexts, 20, nullptr, -1, nullptr, true},
    {K::Command, ID_VIEW_STATUS_BAR, kMenuTexts, 21, nullptr, -1, nullptr, true},
    {K::Popup, 0, kMainMenuTexts, 132},
    {K::Command, ID_AMBIENTE_XP2003, kMainMenuTexts, 133, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_XP, kMainMenuTexts, 134, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_XP_KLASSISCH, kMainMenuTexts, 135, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_EIS, kMainMenuTexts, 136, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_BUNT, kMainMenuTexts, 137, nullptr, -1, nullptr, true},
    {K::End},
    {K::End},

    {K::Popup, 0, kMenuTexts, 22},
    {K::Command, ID_HELP_FINDER, kMenuTexts, 23, "F1", -1, "help-browser"},
    {K::Separator},
    {K::Command, ID_APP_ABOUT, kMenuTexts, 25, nullptr, -1, "help-about"},
    {K::Command, ID_WEB_PAGE, kMenuTexts, 26},
    {K::Command, ID_MAIL_TO_MAKER, kMenuTexts, 27},
    {K::End},

    {K::Popup, 0, kMenuTexts, 28},
    {K::Command, ID_DEUTSCH, kMenuTexts, 29, nullptr, -1, nullptr, true},
    {K::Command, ID_ENGLISCH, kMenuTexts, 30, nullptr, -1, nullptr, true},
    {K::End},
};

// The edit commands belong to the focused control.
// clang-format off
constexpr CommandRules::Rule kRules[] = {
    {ID_EDIT_UNDO, CommandRules::kNever},           {ID_EDIT_CUT, CommandRules::kNever},
    {ID_EDIT_COPY, CommandRules::kNever},           {ID_EDIT_PASTE, CommandRules::kNever},
    {ID_WEB_PAGE, CommandRules::kLoggedOn},         {ID_DEUTSCH, CommandRules::kLoggedOn},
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

} // namespace UserdeskCommands
