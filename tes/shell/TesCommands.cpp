#include "TesCommands.h"

#include "TextTable.h"

#include <algorithm>
#include <array>

namespace TesCommands {

namespace TesCommandsLocal {

using K = CommandItem;
constexpr int M = kMenuTexts;

// Positions in the menus count separators as the menus always did: the document and the frame
// find popups and renamed items by them. Where two items share a key, the key goes to one.
// Rights are positions in the group's function string; -1 needs none.
constexpr CommandItem kTable[] = {
    {K::Popup, 0, M, 0}, // Datei
    {K::Command, ID_ANMELDEN, M, 1, "Ctrl+L", -1, "dialog-password"},
    {K::Separator},
    {K::Command, ID_PERSOENLICHE_EINSTELLUNGEN, M, 2},
    {K::Command, ID_EIGENSCHAFTEN, M, 3},
    {K::Separator},
    {K::Command, ID_SEITENLAYOUT_EINRICHTEN, M, 4},
    {K::Command, ID_FILE_PRINT_SETUP, M, 5},
    {K::Command, ID_FILE_PRINT_PREVIEW, M, 6, nullptr, -1, "document-print-preview"},
    {K::Command, ID_SEITENANSICHT_BERICHTE, M, 7},
    {K::Command, ID_FILE_PRINT, M, 8, "Ctrl+P", -1, "document-print"},
    {K::Command, ID_DRUCKEN_BERICHTE, M, 9},
    {K::Command, ID_DRUCKEN_ATTRIBUTSLISTE, M, 10},
    {K::Separator},
    {K::Command, ID_APP_EXIT, M, 11, nullptr, -1, "application-exit"},
    {K::End},

    {K::Popup, 0, M, 12}, // Bearbeiten
    {K::Command, ID_EDIT_UNDO, M, 13, "Ctrl+Z;Alt+Backspace", -1, "edit-undo"},
    {K::Separator},
    {K::Command, ID_EDIT_CUT, M, 14, "Ctrl+X;Shift+Del", -1, "edit-cut"},
    {K::Command, ID_EDIT_COPY, M, 15, "Ctrl+C;Ctrl+Ins", -1, "edit-copy"},
    {K::Command, ID_EDIT_PASTE, M, 16, "Ctrl+V;Shift+Ins", -1, "edit-paste"},
    {K::Command, ID_ZUROD_EZAD, M, 131, "Ctrl+Q", 70, "document-new"},
    {K::Separator},
    {K::Command, ID_ALLES_AUSWAEHLEN, M, 17, "Ctrl+A", -1, "edit-select-all"},
    {K::Command, ID_MARKIERUNGEN_AUFHEBEN, M, 18, "Ctrl+Del", -1, "edit-clear"},
    {K::Separator},
    {K::Popup, 0, M, 19}, // Adresse
    {K::Command, ID_ADRESSE_NEU, M, 20, "Alt+Ins", 70, "contact-new"},
    // "Alt+A" belongs to "Anschrift...", which does the same.
    {K::Command, ID_ADRESSE_AENDERN, M, 21, nullptr, -1, "document-properties"},
    {K::Command, ID_ADRESSE_SUCHEN, M, 22, "Ctrl+F", -1, "edit-find"},
    {K::Command, ID_IN_SAMMELPOOL_AUFNEHMEN, M, 23, "F2"},
    {K::End},
    {K::Popup, 0, M, 24}, // Adressenteile
    {K::Command, ID_ANSCHRIFT, M, 25, "Alt+A"},
    {K::Command, ID_KOMMUNIKATION, M, 26, "Alt+K", -1, "call-start"},
    {K::Command, ID_ATTRIBUTE, M, 27, "Alt+T", -1, "bookmark-new"},
    {K::Command, ID_NOTIZEN, M, 28, "Alt+N", -1, "accessories-text-editor"},
    {K::Command, ID_BANK, M, 29, "Alt+B", -1, "accessories-calculator"},
    {K::Command, ID_OBJEKTE, M, 30, "Alt+O", -1, "folder"},
    {K::End},
    {K::Separator},
    {K::Command, ID_ATTRIBUTSVERTEILUNG, M, 31, nullptr, 116},
    {K::Separator},
    // "Ctrl+F" belongs to the address search.
    {K::Command, ID_EINZELSUCHE, M, 32},
    {K::Command, ID_NOTIZSUCHE, M, 33, "Ctrl+N"},
    {K::Command, ID_DUBLETTEN, M, 130, "Ctrl+D", 156},
    {K::Separator},
    {K::Command, ID_WIEDERVORLAGE, M, 34, "Ctrl+W"},
    {K::Command, ID_GESCHENKEVERWALTUNG, M, 35, "Ctrl+G", 117},
    {K::Command, ID_TELEFONANRUFE, M, 126, "Ctrl+T"},
    {K::Separator},
    {K::Command, ID_SUCHEN_UND_ERSETZEN, M, 36, nullptr, 112},
    {K::Separator},
    {K::Command, ID_ROTE_IN_SAMMELPOOL, M, 121},
    {K::Command, ID_ROTE_BESCHENKEN, M, 122, nullptr, 118},
    {K::Separator},
    {K::Command, ID_WORD_VORLAGEN, M, 125, nullptr, 149},
    {K::End},

    {K::Popup, 0, M, 37}, // Filtern
    {K::Popup, 0, M, 38}, // Suchfilter
    {K::End},
    {K::Popup, 0, M, 40}, // Sortierfilter
    {K::End},
    {K::Popup, 0, M, 42}, // Bereichsfilter
    {K::End},
    {K::Popup, 0, M, 44}, // Attributsfilter
    {K::End},
    {K::Separator},
    {K::Popup, 0, M, 46}, // Auswertungen
    {K::End},
    {K::Popup, 0, M, 48}, // Darstellungen
    {K::End},
    {K::Separator},
    {K::Command, ID_ALLE_FILTER_AUS, M, 50, "Alt+R"},
    {K::End},

    {K::Popup, 0, M, 51}, // Ausgabe
    {K::Command, ID_FILE_PRINT, M, 52},
    {K::Command, ID_DRUCKEN_BERICHTE, M, 53},
    {K::Popup, 0, M, 54}, // Etikettendruck
    {K::End},
    {K::Separator},
    {K::Popup, 0, M, 55}, // Datei
    {K::End},
    {K::Popup, 0, M, 56}, // Zwischenablage
    {K::End},
    {K::Separator},
    {K::Popup, 0, M, 57}, // Ausgabeformate
    {K::End},
    {K::Separator},
    {K::Command, ID_EMAIL_FAX_SMS, M, 118, "F11", 151, "mail-message-new"},
    {K::Command, ID_BRIEFE, M, 127, "F12", 150, "x-office-document"},
    {K::Command, ID_OUTLOOK, M, 128, nullptr, 152, "x-office-calendar"},
    {K::Command, ID_MOBIL, M, 129, nullptr, -1, "phone"},
    {K::End},

    {K::Popup, 0, M, 58}, // Gehe zu
    {K::Command, ID_GEHE_ZU_ORIGINAL, M, 59, "Ctrl+Home"},
    {K::Command, ID_VORHERIGE_VARIANTE, M, 60, "Ctrl+PgUp"},
    {K::Command, ID_NAECHSTE_VARIANTE, M, 61, "Ctrl+PgDown"},
    {K::Separator},
    {K::Command, ID_ERSTE_ADRESSE, M, 62, "Home", -1, "go-top"},
    {K::Command, ID_VORHERIGE_ADRESSE, M, 63, "PgUp", -1, "go-up"},
    {K::Command, ID_NAECHSTE_ADRESSE, M, 64, "PgDown", -1, "go-down"},
    {K::Command, ID_LETZTE_ADRESSE, M, 65, "End", -1, "go-bottom"},
    {K::Separator},
    // The menu text names Alt, the accelerator table had Shift: both work.
    {K::Command, ID_VORHERIGE_BENUTZTE, M, 138, "Shift+PgUp;Alt+PgUp", -1, "go-previous"},
    {K::Command, ID_NAECHSTE_BENUTZTE, M, 139, "Shift+PgDown;Alt+PgDown", -1, "go-next"},
    {K::End},

    {K::Popup, 0, M, 66}, // Ansicht
    {K::Command, ID_MARKIERUNGEN_AUFHEBEN, M, 67},
    {K::Command, ID_ALLE_FILTER_AUS, M, 68},
    {K::Command, ID_AUSWAHL_AKTUALISIEREN, M, 69, "F5", -1, "view-refresh"},
    {K::Command, ID_SAMMELPOOL_LEEREN, M, 70, "Ctrl+S"},
    {K::Separator},
    {K::Command, ID_UEBERBLICKSLISTE, M, 71, "Alt+L", -1, nullptr, true},
    {K::Command, ID_UEBERBLICKSLISTE_EINGERUECKT, M, 72, "Alt+E", -1, nullptr, true},
    {K::Command, ID_SAMMELPOOL, M, 73, "Alt+S", -1, nullptr, true},
    {K::Separator},
    {K::Command, ID_LISTE_UND_BERICHT, M, 74, nullptr, -1, nullptr, true},
    {K::Command, ID_NUR_LISTE, M, 75, nullptr, -1, nullptr, true},
    {K::Command, ID_NUR_BERICHT, M, 76, nullptr, -1, nullptr, true},
    {K::Separator},
    {K::Popup, 0, M, 77}, // DIN 5008
    {K::Command, ID_DIN5008_WIE_IN_ADRESSE, M, 78, nullptr, -1, nullptr, true},
    {K::Command, ID_DIN5008_IMMER_PERSOENLICH, M, 79, nullptr, -1, nullptr, true},
    {K::Command, ID_DIN5008_IMMER_GESCHAEFTLICH, M, 80, nullptr, -1, nullptr, true},
    {K::End},
    {K::Separator},
    {K::Command, ID_VIEW_TOOLBAR, M, 81, nullptr, -1, nullptr, true},
    {K::Command, ID_VIEW_STATUS_BAR, M, 82, nullptr, -1, nullptr, true},
    {K::Separator},
    {K::Popup, 0, M, 132}, // Ambiente
    {K::Command, ID_AMBIENTE_XP2003, M, 133, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_XP, M, 134, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_XP_KLASSISCH, M, 135, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_EIS, M, 136, nullptr, -1, nullptr, true},
    {K::Command, ID_AMBIENTE_BUNT, M, 137, nullptr, -1, nullptr, true},
    {K::End},
    {K::End},

    {K::Popup, 0, M, 83}, // Anwendungen
    // "Alt+B" belongs to "Bank etc...".
    {K::Command, ID_USERDESK, M, 84, nullptr, -1, "system-users"},
    {K::Command, ID_PRESETDESK, M, 85, "Alt+V", -1, "preferences-desktop"},
    {K::End},

    {K::Popup, 0, M, 86}, // ?
    {K::Command, ID_HILFETHEMEN, M, 87, "F1", -1, "help-browser"},
    {K::Separator},
    // The item of text 88 has no text and no command left: it stays as a separator, which the
    // menu folds into its neighbours.
    {K::Separator},
    {K::Separator},
    {K::Command, ID_APP_ABOUT, M, 89, nullptr, -1, "help-about"},
    {K::Command, ID_WEB_PAGE, M, 90, nullptr, -1, "web-browser"},
    {K::Command, ID_MAIL_TO_MAKER, M, 91, nullptr, -1, "mail-send"},
    {K::Separator},
    {K::Command, ID_HANDBUCH_ANREDEN, M, 92},
    {K::End},

    {K::Popup, 0, M, 93}, // Sprache
    {K::Command, ID_DEUTSCH, M, 94, nullptr, -1, nullptr, true},
    {K::Command, ID_ENGLISCH, M, 95, nullptr, -1, nullptr, true},
    {K::End},

    // Toolbar buttons without a menu item.
    {K::Command, ID_FILTERN_UND_AUSWERTEN, M, 104, nullptr, -1, "system-search"},
    {K::Command, ID_ROTE_ADRESSEN_LOESCHEN, kMessageTexts, 135, nullptr, 148, "edit-delete"},
    {K::Command, ID_DARSTELLUNG_SPEICHERN, kMessageTexts, 254, nullptr, 122, "document-save"},
    // The manage items of the six filter, evaluation and layout submenus with their keys.
    {K::Command, ID_SUCHFILTER_BASE, M, 39, "F4"},
    {K::Command, ID_SORTFILTER_BASE, M, 41, "F6"},
    {K::Command, ID_BERFILTER_BASE, M, 43, "F7"},
    {K::Command, ID_ATTRFILTER_BASE, M, 45, "F8"},
    {K::Command, ID_AUSWERTUNG_BASE, M, 47, "F9"},
    {K::Command, ID_DARSTELLUNG_BASE, M, 49, "F10"},
};

constexpr int kMainToolBar[] = {
    ID_ANMELDEN,
    0,
    ID_ADRESSE_NEU,
    ID_ADRESSE_AENDERN,
    ID_QUICK_SEARCH_COMBO,
    ID_ADRESSE_SUCHEN,
    ID_KOMMUNIKATION,
    ID_ATTRIBUTE,
    ID_NOTIZEN,
    ID_BANK,
    ID_OBJEKTE,
    0,
    ID_VORHERIGE_BENUTZTE,
    ID_NAECHSTE_BENUTZTE,
    0,
    ID_FILTERN_UND_AUSWERTEN,
    0,
    ID_BRIEFE,
    ID_EMAIL_FAX_SMS,
    ID_OUTLOOK,
    0,
    ID_ZUROD_EZAD,
    0,
    ID_VORHERIGE_ADRESSE,
    ID_NAECHSTE_ADRESSE,
    0,
    ID_ROTE_ADRESSEN_LOESCHEN,
    0,
    ID_DARSTELLUNG_SPEICHERN,
};

constexpr int kLayoutBar[] = {
    ID_LAYOUT_COMBO_SEPARATOR,
    0,
    ID_USERDESK,
    ID_PRESETDESK,
    0,
    ID_MOBIL,
    0,
    ID_APP_ABOUT,
    ID_WEB_PAGE,
    ID_MAIL_TO_MAKER,
};

constexpr CommandItem kRowMenu[] = {
    {K::Command, ID_ANWAEHLEN, M, 117},
    {K::Command, ID_EMAIL_FAX_SMS, M, 118, nullptr, 151},
    {K::Command, ID_INTERNET_SEITE, M, 119},
    {K::Command, ID_ADRESSE_IN_SAMMELPOOL, M, 120},
    {K::Command, ID_ROTE_IN_SAMMELPOOL, M, 121},
    {K::Command, ID_ROTE_BESCHENKEN, M, 122, nullptr, 118},
};

constexpr CommandItem kHeaderMenu[] = {
    {K::Command, ID_AUFSTEIGEND, M, 112},
    {K::Command, ID_ABSTEIGEND, M, 113},
    {K::Separator},
    {K::Command, ID_SPALTE_EINFUEGEN, M, 114},
    {K::Command, ID_SPALTE_ENTFERNEN, M, 115},
};

constexpr SavedItemMenu kSavedItemMenus[] = {
    {ID_SUCHFILTER_BASE, 2, 0, 38, true},      {ID_SORTFILTER_BASE, 2, 1, 40, true},
    {ID_BERFILTER_BASE, 2, 2, 42, true},       {ID_ATTRFILTER_BASE, 2, 3, 44, true},
    {ID_AUSWERTUNG_BASE, 2, 5, 46, true},      {ID_DARSTELLUNG_BASE, 2, 6, 48, true},
    {ID_ETIKETT_BASE, 3, 2, 54, false},        {ID_DATEI_BASE, 3, 4, 55, false},
    {ID_ZWISCHENABLAGE_BASE, 3, 5, 56, false}, {ID_AUSGABEFORMAT_BASE, 3, 7, 57, false},
};

// The dialogs, views and operations behind these commands come with later work.
// None at present.
constexpr std::array<int, 0> kNotYetAvailable{};

} // namespace TesCommandsLocal

int RangeBase(int id) {
    for (const Range& range : kSavedItemRanges) {
        if (id >= range.base && id < range.base + range.count)
            return range.base;
    }
    return 0;
}

std::span<const SavedItemMenu> SavedItemMenus() {
    return TesCommandsLocal::kSavedItemMenus;
}

const SavedItemMenu* SavedItemMenuOf(int baseId) {
    for (const SavedItemMenu& menu : TesCommandsLocal::kSavedItemMenus) {
        if (menu.baseId == baseId)
            return &menu;
    }
    return nullptr;
}

std::span<const CommandItem> Table() {
    return TesCommandsLocal::kTable;
}
std::span<const int> MainToolBarButtons() {
    return TesCommandsLocal::kMainToolBar;
}
std::span<const int> LayoutBarButtons() {
    return TesCommandsLocal::kLayoutBar;
}
std::span<const CommandItem> RowMenu() {
    return TesCommandsLocal::kRowMenu;
}
std::span<const CommandItem> HeaderMenu() {
    return TesCommandsLocal::kHeaderMenu;
}

QString Text(CTextTable& texts, int category, int number) {
    if (number < 0)
        return QString();
    const QString text =
        category == kMessageTexts ? texts.GetMsgText(number) : texts.GetMenuText(number);
    return CTextTable::ToWidgetCaption(text);
}

std::span<const int> NotYetAvailable() {
    return TesCommandsLocal::kNotYetAvailable;
}

bool IsNotYetAvailable(int id) {
    return std::find(std::begin(TesCommandsLocal::kNotYetAvailable),
                     std::end(TesCommandsLocal::kNotYetAvailable),
                     id) != std::end(TesCommandsLocal::kNotYetAvailable);
}

int LookOf(int id) {
    switch (id) {
    case ID_AMBIENTE_XP_KLASSISCH:
        return 0;
    case ID_AMBIENTE_XP:
        return 2;
    case ID_AMBIENTE_EIS:
        return 6;
    case ID_AMBIENTE_XP2003:
        return 8;
    case ID_AMBIENTE_BUNT:
        return 10;
    default:
        return -1;
    }
}

const CommandItem* Find(int id) {
    for (const CommandItem& item : TesCommandsLocal::kTable) {
        if (item.kind == CommandItem::Command && item.id == id)
            return &item;
    }
    for (const CommandItem& item : TesCommandsLocal::kRowMenu) {
        if (item.kind == CommandItem::Command && item.id == id)
            return &item;
    }
    for (const CommandItem& item : TesCommandsLocal::kHeaderMenu) {
        if (item.kind == CommandItem::Command && item.id == id)
            return &item;
    }
    return nullptr;
}

} // namespace TesCommands
