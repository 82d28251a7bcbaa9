#pragma once
// The command ids of the main program and its one command table, from which the menu bar, the
// two toolbars' buttons and the list's context menus are built.

#include "CommandMenus.h"

#include <span>

namespace TesCommands {

// Category of the text table with the main program's menu texts.
constexpr int kMenuTexts = 2;

enum Id {
    // Datei
    ID_ANMELDEN = 32771,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_SEITENLAYOUT_EINRICHTEN = 33049,
    ID_APP_EXIT = 57665,
    // Bearbeiten
    ID_ALLES_AUSWAEHLEN = 32775,
    ID_MARKIERUNGEN_AUFHEBEN = 33033,
    // Adresse
    ID_ADRESSE_NEU = 32804,
    ID_ADRESSE_AENDERN = 32805,
    ID_ADRESSE_SUCHEN = 32806,
    ID_KOMMUNIKATION = 32809,
    ID_ATTRIBUTE = 32810,
    ID_NOTIZEN = 32811,
    ID_BANK = 32812,
    ID_OBJEKTE = 32813,
    ID_VORHERIGE_ADRESSE = 32818,
    ID_NAECHSTE_ADRESSE = 32819,
    ID_ROTE_ADRESSEN_LOESCHEN = 32847,
    ID_DARSTELLUNG_SPEICHERN = 32849,
    ID_ZUROD_EZAD = 33096,
    // Filtern
    ID_FILTERN_UND_AUSWERTEN = 32829,
    ID_ALLE_FILTER_AUS = 33046,
    ID_AUSWERTUNG_BASE = 34501,
    ID_SUCHFILTER_BASE = 34801,
    ID_SORTFILTER_BASE = 34701,
    ID_BERFILTER_BASE = 34601,
    ID_ATTRFILTER_BASE = 34901,
    ID_DARSTELLUNG_BASE = 34401,
    // Ausgabe
    ID_ETIKETT_BASE = 34301,
    ID_DATEI_BASE = 34201,
    ID_ZWISCHENABLAGE_BASE = 34101,
    ID_AUSGABEFORMAT_BASE = 34001,
    ID_BRIEFE = 33087,
    ID_EMAIL_FAX_SMS = 32867,
    ID_OUTLOOK = 33091,
    ID_MOBIL = 242,
    // Gehe zu
    ID_VORHERIGE_BENUTZTE = 33134,
    ID_NAECHSTE_BENUTZTE = 33136,
    // Ansicht
    ID_AUSWAHL_AKTUALISIEREN = 32788,
    ID_AMBIENTE_XP_KLASSISCH = 33127,
    ID_AMBIENTE_XP = 33126,
    ID_AMBIENTE_EIS = 33130,
    ID_AMBIENTE_XP2003 = 33128,
    ID_AMBIENTE_BUNT = 33132,
    // Anwendungen
    ID_USERDESK = 32796,
    ID_PRESETDESK = 32795,
    // ?
    ID_APP_ABOUT = 57664,
    ID_WEB_PAGE = 32797,
    ID_MAIL_TO_MAKER = 32816,
    // Sprache
    ID_DEUTSCH = 33081,
    ID_ENGLISCH = 33082,
    // The list's context menus
    ID_AUFSTEIGEND = 32851,
    ID_ABSTEIGEND = 32852,
    ID_SPALTE_ENTFERNEN = 32854,
    ID_SPALTE_EINFUEGEN = 32856,
    ID_ANWAEHLEN = 32859,
    ID_INTERNET_SEITE = 32861,
    ID_ADRESSE_IN_SAMMELPOOL = 32865,
    ID_ROTE_IN_SAMMELPOOL = 32866,
    ID_ROTE_BESCHENKEN = 33050,
    ID_LINK_FORMAT_BASE = 35001,
    // The two toolbar combo boxes
    ID_QUICK_SEARCH_COMBO = 33147,
    ID_LAYOUT_COMBO = 33125,
    ID_LAYOUT_COMBO_SEPARATOR = 32779,
};

// Range commands: a base id and the number of ids behind it (the manage item included).
struct Range {
    int base;
    int count;
};
constexpr Range kSavedItemRanges[] = {
    {ID_AUSGABEFORMAT_BASE, 100}, {ID_ZWISCHENABLAGE_BASE, 100}, {ID_DATEI_BASE, 100},
    {ID_ETIKETT_BASE, 100},       {ID_DARSTELLUNG_BASE, 100},    {ID_AUSWERTUNG_BASE, 100},
    {ID_BERFILTER_BASE, 100},     {ID_SORTFILTER_BASE, 100},     {ID_SUCHFILTER_BASE, 100},
    {ID_ATTRFILTER_BASE, 100},    {ID_LINK_FORMAT_BASE, 100},
};

// The main menu bar with its toolbar buttons.
std::span<const CommandItem> Table();
// The context menus of the list: on an address row, on a column header.
std::span<const CommandItem> RowMenu();
std::span<const CommandItem> HeaderMenu();

// The look value (0, 2, 6, 8, 10) of an "Ambiente" command; -1 for other commands.
int LookOf(int id);
// The command's item of the main table; null when it has none.
const CommandItem* Find(int id);

} // namespace TesCommands
