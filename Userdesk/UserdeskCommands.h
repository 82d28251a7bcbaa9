#pragma once
// The command ids of the user-management program and its one command table, from which the
// menu bar and the toolbar are built and by which its commands are enabled and carried out.

#include "program/CommandRules.h"

#include "CommandMenus.h"

#include <span>

namespace UserdeskCommands {

enum Id {
    ID_ANMELDEN = 32783,
    ID_ADMINISTRATOR = 32771,
    ID_BENUTZER_VERWALTEN = 32772,
    ID_BENUTZERGRUPPEN = 32773,
    ID_ZUWEISUNGEN = 32774,
    ID_LOGDATEIEN = 32775,
    ID_DATENIMPORT = 32776,
    ID_VORGABEN_IMPORTIEREN = 32788,
    ID_SQL_SKRIPT = 32794,
    ID_NEUER_ADRESSENSTAMM = 32793,
    ID_DATENSCHUTZ = 32800,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_PRESETDESK = 32777,
    ID_TESSARO = 32778,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_AMBIENTE_XP2003 = 32795,
    ID_AMBIENTE_XP = 32796,
    ID_AMBIENTE_XP_KLASSISCH = 32797,
    ID_AMBIENTE_EIS = 32798,
    ID_AMBIENTE_BUNT = 32799,
    ID_HELP_FINDER = 57670,
    ID_APP_ABOUT = 57664,
    ID_WEB_PAGE = 32780,
    ID_MAIL_TO_MAKER = 32784,
    ID_DEUTSCH = 32791,
    ID_ENGLISCH = 32792,
};

// Text categories of the items: the program's own menu texts and the main program's, whose
// look names the look menu shares.
enum { kMenuTexts = 0, kMainMenuTexts = 2 };

// The rows of the commands; a row without modes of its own is usable while someone is logged
// on when it names a right, and always when not.
std::span<const CommandRow> Rows();
// Their menu lines.
std::span<const CommandItem> Table();

} // namespace UserdeskCommands
