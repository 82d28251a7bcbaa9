#pragma once
// The command ids of the main program and its one command table, from which the menu bar, the
// two toolbars' buttons and the list's context menus are built and by which the document enables
// and carries out every command.

#include "CommandMenus.h"
#include "program/CommandRules.h"

#include <QString>

#include <span>

class CTextTable;

namespace TesCommands {

// Category of the text table with the main program's menu texts.
constexpr int kMenuTexts = 2;
// Category of the messages: the tips of the toolbar buttons that have no menu text.
constexpr int kMessageTexts = 8;

enum Id {
    // Datei
    ID_ANMELDEN = 32771,
    ID_PERSOENLICHE_EINSTELLUNGEN = 32773,
    ID_EIGENSCHAFTEN = 32774,
    ID_SEITENLAYOUT_EINRICHTEN = 33049,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_SEITENANSICHT_BERICHTE = 33065,
    ID_DRUCKEN_BERICHTE = 33069,
    ID_DRUCKEN_ATTRIBUTSLISTE = 33080,
    ID_APP_EXIT = 57665,
    // Bearbeiten
    ID_EDIT_UNDO = 57643,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_ZUROD_EZAD = 33096,
    ID_ALLES_AUSWAEHLEN = 32775,
    ID_MARKIERUNGEN_AUFHEBEN = 33033,
    ID_ADRESSE_NEU = 32804,
    ID_ADRESSE_AENDERN = 32805,
    ID_ADRESSE_SUCHEN = 32806,
    ID_IN_SAMMELPOOL_AUFNEHMEN = 32807,
    ID_ANSCHRIFT = 32808,
    ID_KOMMUNIKATION = 32809,
    ID_ATTRIBUTE = 32810,
    ID_NOTIZEN = 32811,
    ID_BANK = 32812,
    ID_OBJEKTE = 32813,
    ID_ATTRIBUTSVERTEILUNG = 32777,
    ID_EINZELSUCHE = 32778,
    ID_NOTIZSUCHE = 32779,
    ID_DUBLETTEN = 33095,
    ID_WIEDERVORLAGE = 32781,
    ID_GESCHENKEVERWALTUNG = 32814,
    ID_TELEFONANRUFE = 33084,
    ID_SUCHEN_UND_ERSETZEN = 32782,
    ID_ROTE_IN_SAMMELPOOL = 32866,
    ID_ROTE_BESCHENKEN = 33050,
    ID_WORD_VORLAGEN = 33088,
    // Toolbar only
    ID_ROTE_ADRESSEN_LOESCHEN = 32847,
    ID_DARSTELLUNG_SPEICHERN = 32849,
    ID_FILTERN_UND_AUSWERTEN = 32829,
    // Filtern: the saved-item submenus (base id: the manage item of the filter kinds, the
    // first name of the output kinds) and "Alle Filter ausschalten"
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
    ID_EMAIL_FAX_SMS = 32867,
    ID_BRIEFE = 33087,
    ID_OUTLOOK = 33091,
    ID_MOBIL = 242,
    // Gehe zu
    ID_GEHE_ZU_ORIGINAL = 32784,
    ID_VORHERIGE_VARIANTE = 32785,
    ID_NAECHSTE_VARIANTE = 32786,
    ID_ERSTE_ADRESSE = 32817,
    ID_VORHERIGE_ADRESSE = 32818,
    ID_NAECHSTE_ADRESSE = 32819,
    ID_LETZTE_ADRESSE = 32820,
    ID_VORHERIGE_BENUTZTE = 33134,
    ID_NAECHSTE_BENUTZTE = 33136,
    // Ansicht
    ID_AUSWAHL_AKTUALISIEREN = 32788,
    ID_SAMMELPOOL_LEEREN = 32791,
    ID_UEBERBLICKSLISTE = 32789,
    ID_UEBERBLICKSLISTE_EINGERUECKT = 33048,
    ID_SAMMELPOOL = 32790,
    ID_LISTE_UND_BERICHT = 32792,
    ID_NUR_LISTE = 32793,
    ID_NUR_BERICHT = 32794,
    ID_DIN5008_WIE_IN_ADRESSE = 33075,
    ID_DIN5008_IMMER_PERSOENLICH = 33077,
    ID_DIN5008_IMMER_GESCHAEFTLICH = 33076,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_AMBIENTE_XP_KLASSISCH = 33127,
    ID_AMBIENTE_XP = 33126,
    ID_AMBIENTE_EIS = 33130,
    ID_AMBIENTE_XP2003 = 33128,
    ID_AMBIENTE_BUNT = 33132,
    // Anwendungen
    ID_USERDESK = 32796,
    ID_PRESETDESK = 32795,
    // ?
    ID_HILFETHEMEN = 57670,
    ID_APP_ABOUT = 57664,
    ID_WEB_PAGE = 32797,
    ID_MAIL_TO_MAKER = 32816,
    // The handbook of salutations and titles has no command of its own yet.
    ID_HANDBUCH_ANREDEN = 33160,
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
    ID_LINK_FORMAT_BASE = 35001,
    // The two toolbar combo boxes. In the button lists the frame puts its combo in place of
    // these markers; no command has their values, so AddToToolBar leaves them out.
    ID_QUICK_SEARCH_COMBO = 33147,
    ID_LAYOUT_COMBO = 33125,
    // The layouts bar's combo stood over button 32779, which is also "Notizsuche": hence a
    // marker of its own.
    ID_LAYOUT_COMBO_SEPARATOR = -32779,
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
// The base id of the range that holds the id; 0 for any other id.
int RangeBase(int id);

// The saved-item submenus of the menu bar, filled by the frame when they open. The submenu is
// CCommandMenus::Popup(kMenuTexts, textNumber). For the six filter, evaluation and layout
// kinds the manage item is the table's own action Action(baseId) (text "verwalten...", key
// F4 to F10, state by the document): it goes first, the names follow from base + 1. The output
// kinds have no manage item: their first name has the base id.
struct SavedItemMenu {
    int baseId;
    int menuBarPosition;
    int itemPosition;
    int textNumber;
    bool hasManageItem;
};
std::span<const SavedItemMenu> SavedItemMenus();
// The entry of a base id; null for other ids.
const SavedItemMenu* SavedItemMenuOf(int baseId);

// The main menu bar. Commands outside every popup are toolbar buttons only, or the manage
// items of the saved-item submenus. Build it without a toolbar (the icons also mark menu
// items) and put the buttons on with AddToToolBar. Add the actions of the commands outside
// every popup to the main window as well, so that their keys (F4 to F10) work before their
// submenu was first opened. A command id may stand in two places (print list, print reports,
// clear marks, all filters off): Action(id) is the later item, which carries no key.
std::span<const CommandItem> Table();
// Every command's row: the menu bar's, the context menus' and those no menu shows.
std::span<const CommandRow> Rows();
// The buttons of the main toolbar and of the layouts bar in order; 0 is a separator, the
// combo markers stand where the combos go.
std::span<const int> MainToolBarButtons();
std::span<const int> LayoutBarButtons();
// The context menus of the list: on an address row, on a column header. Flat lists of
// commands and separators; the view appends the link formats (ID_LINK_FORMAT_BASE + i) to the
// row menu.
std::span<const CommandItem> RowMenu();
std::span<const CommandItem> HeaderMenu();
// Texts of the row menu's pool items while the list shows the collection pool.
constexpr int kPoolRowText = 123;
constexpr int kPoolRedRowsText = 124;

// A menu or toolbar text as the menus show it (category 2 menu texts, category 8 messages),
// with its access key in Qt's form.
QString Text(CTextTable& texts, int category, int number);

// Commands whose dialogs or views come with later work: present in the menus and disabled.
std::span<const int> NotYetAvailable();
bool IsNotYetAvailable(int id);

// The look value (0, 2, 6, 8, 10) of an "Ambiente" command; -1 for other commands.
int LookOf(int id);
// The command's first row; null when it has none.
const CommandItem* Find(int id);

} // namespace TesCommands
