#pragma once
// The command ids of the defaults program and its one command table, from which the menu bar
// and the toolbar are built and by which its commands are enabled and carried out.

#include "program/CommandRules.h"

#include "CommandMenus.h"

#include <span>

namespace PresetdeskCommands {

enum Id {
    ID_ANMELDEN = 32783,
    ID_ATTRIBUTE = 32791,
    ID_KOMMUNIKATION = 32787,
    ID_GLOBALE_EINSTELLUNGEN = 32788,
    ID_ETIKETTEN = 32789,
    ID_FELDNAMEN = 32790,
    ID_BRIEFANREDEN = 32792,
    ID_ANREDEN = 32794,
    ID_BERUFE = 32796,
    ID_TITEL = 32798,
    ID_POSITIONEN = 32800,
    ID_NAMENSZUSAETZE = 32802,
    ID_VERKNUEPFUNGEN = 32804,
    ID_LAENDERCODES = 32779,
    ID_AUSGABEFORMATE = 32784,
    ID_PELLFORM_VORGABEN = 32820,
    ID_ABSENDERDATEN = 32833,
    ID_GESCHENK_ARTIKEL = 32821,
    ID_GESCHENK_AKTIONEN = 32829,
    ID_GESCHENK_STATISTIKEN = 32832,
    ID_PLZ_AKTUALISIEREN = 32838,
    ID_QUALITAET = 32840,
    ID_VORGAENGE = 32841,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_USERDESK = 32777,
    ID_TESSARO = 32778,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_AMBIENTE_XP2003 = 33128,
    ID_AMBIENTE_XP = 33126,
    ID_AMBIENTE_XP_KLASSISCH = 33127,
    ID_AMBIENTE_EIS = 33130,
    ID_AMBIENTE_BUNT = 33132,
    ID_HELP_FINDER = 57670,
    ID_APP_ABOUT = 57664,
    ID_WEB_PAGE = 32780,
    ID_MAIL_TO_MAKER = 32817,
    ID_DEUTSCH = 32835,
    ID_ENGLISCH = 32836,
};

// Text categories of the items: the program's own menu texts and the main program's, whose
// look names the look menu shares.
enum { kMenuTexts = 1, kMainMenuTexts = 2 };

// The rows of the commands; a row without modes of its own is usable while someone is logged
// on when it names a right, and always when not.
std::span<const CommandRow> Rows();
// Their menu lines.
std::span<const CommandItem> Table();
// The toolbar's commands in their order; 0 is a separator.
std::span<const int> ToolBar();

} // namespace PresetdeskCommands
