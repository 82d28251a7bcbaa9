/*
 * Holds the command rows of the main program with the small functions they point to, and hands
 * them to the parts that build menus and toolbars or run commands. A row joins an id and its text,
 * key, right and icon with the modes in which it is usable, the function that carries it out and,
 * where needed, one that adjusts its state. The rows of the menu bar, of the two context menus and
 * of the command without an item are joined at compile time into one array, in which a command's
 * full row must come before its short repeats. Lookups by id search that array, while the menus
 * are made from their separate arrays on first use. The functions in the rows take the general
 * program document and cast it to CTesDoc, so the table serves that document alone.
 */
#include "TesCommands.h"

#include "MainFrame.h"
#include "TesDoc.h"
#include "TesView.h"

#include "DlgPartnerInfo.h"
#include "LogIn.h"
#include "SheetPages.h"
#include "TextTable.h"
#include "program/ProgramCommands.h"

#include <algorithm>
#include <array>

namespace TesCommands {

namespace TesCommandsLocal {

using namespace ProgramCommands;
using CommandRules::kDefault;
// The category of nearly all row texts. The two toolbar buttons whose tips are messages,
// ID_ROTE_ADRESSEN_LOESCHEN and ID_DARSTELLUNG_SPEICHERN, write kMessageTexts instead, so their
// numbers 135 and 254 are looked up in the other category.
constexpr int M = kMenuTexts;
// The sheet answers the same keys with its pages.
constexpr const auto& kPageKeys = CSheetPages::kKeys;
// While logged on and the list does not show the collection pool, or while it shows it.
constexpr unsigned kNotInPool = CommandRules::Normal;
// Carried by ID_ATTRIBUTSVERTEILUNG and ID_SUCHEN_UND_ERSETZEN, which work on the collected
// addresses and stay disabled while the ordinary list is shown.
constexpr unsigned kInPool = CommandRules::Other;

using State = CCommandMenus::State;

// The cast is not checked at run time. The functions below may therefore run only for a document
// that really is a CTesDoc; any other type would be undefined behaviour.
CTesDoc& Tes(CProgramDoc& doc) {
    return static_cast<CTesDoc&>(doc);
}
// For the state functions, which get a const document: they can read what they need for a check
// mark or an enabled state but cannot call the document's changing methods.
const CTesDoc& Tes(const CProgramDoc& doc) {
    return static_cast<const CTesDoc&>(doc);
}
// The list prints, its own or the frame's.
CTesView* PrintView(CTesDoc& doc) {
    // The document's own list view goes first, the frame's view is the fallback. The result is
    // null when there is neither a list view nor a frame, or when the frame has no view, so each
    // caller tests it before use.
    if (doc.Windows().ListView())
        return doc.Windows().ListView();
    return doc.Windows().Frame() ? doc.Windows().Frame()->View() : nullptr;
}
// The rows fix the signature, hence the int for the command id, left unnamed where a function
// serves a single command. Without a view the command ends here quietly, with no message.
void PrintList(CProgramDoc& doc, int) {
    if (CTesView* view = PrintView(Tes(doc)))
        view->OnFilePrint();
}
void PrintListDirect(CProgramDoc& doc, int) {
    if (CTesView* view = PrintView(Tes(doc)))
        view->OnFilePrintDirect();
}
void PreviewList(CProgramDoc& doc, int) {
    if (CTesView* view = PrintView(Tes(doc)))
        view->OnFilePrintPreview();
}
// Stands in three rows: the preview of reports, the printing of reports and the printing of the
// attribute list. The id is passed on because it is all that tells the document which of them was
// chosen.
void PrintReports(CProgramDoc& doc, int id) {
    Tes(doc).OnReportPrint(id);
}
// The page is a template argument, so each page yields a plain function that a constexpr row can
// hold. It is also the index of the page's key: ID_BANK has AddressPage<4> and kPageKeys[4], and
// the two must change together. Page 0 is not made here, as ID_ANSCHRIFT calls OnAnschrift.
template <int kPage> void AddressPage(CProgramDoc& doc, int) {
    Tes(doc).OnAddressPage(kPage);
}
// The mode is written in the row and cannot be reckoned from the id: modes 0, 1 and 2 belong to
// the ids 33075, 33077 and 33076, which are not in the same order.
template <int kMode> void Din5008(CProgramDoc& doc, int) {
    Tes(doc).OnDin5008(kMode);
}
// The mode the address's own letter salutation gives holds without a logon, too.
template <int kMode> void Din5008Checked(const CProgramDoc& doc, int, State& state) {
    const CLogIn* logIn = Tes(doc).LogIn();
    // Without a login record mode 0 is checked and modes 1 and 2 are not, so one item of the
    // submenu still carries the mark. With a record its DinModus decides, and a value outside 0 to
    // 2 would leave all three unchecked.
    state.checked = logIn ? logIn->DinModus == kMode : kMode == 0;
}
void Division(CProgramDoc& doc, int id) {
    Tes(doc).OnFensterteilung(id);
}
// CheckedDivision answers with a command id, not with an index, so one function serves all three
// division items and at most one of them is checked.
void DivisionChecked(const CProgramDoc& doc, int id, State& state) {
    state.checked = id == Tes(doc).List().CheckedDivision();
}
template <bool kIndented> void OverviewList(CProgramDoc& doc, int) {
    Tes(doc).OnUeberblicksliste(kIndented);
}
template <bool kIndented> void OverviewListChecked(const CProgramDoc& doc, int, State& state) {
    // While the pool is shown neither overview item is checked, whatever the indentation setting
    // says, and PoolChecked marks its own item instead. Otherwise the setting matches just one of
    // the two instances, so the three view items act as a group with one mark.
    state.checked =
        !Tes(doc).List().ShowsCollectionPool() && Tes(doc).List().ShowsIndentedList() == kIndented;
}
void PoolChecked(const CProgramDoc& doc, int, State& state) {
    state.checked = Tes(doc).List().ShowsCollectionPool();
}
void FirstAddress(CProgramDoc& doc, int) {
    CTesDoc& tes = Tes(doc);
    // The second argument is a distance from the current row, not a row number, and rows count
    // from 1: from row 7 the distance is 1 - 7 = -6, which leads to row 1. An empty list has no
    // row to go to and is left alone.
    if (tes.List().RowCount() > 0)
        tes.List().MoveToAddress(-1, 1 - tes.List().CurrentRow());
}
// The row count is also the number of the last row: with 10 rows and the current row 7 the
// distance is 3. On the last row it is 0, and the call is still made.
void LastAddress(CProgramDoc& doc, int) {
    CTesDoc& tes = Tes(doc);
    if (tes.List().RowCount() > 0)
        tes.List().MoveToAddress(-1, tes.List().RowCount() - tes.List().CurrentRow());
}
// A distance of one row, passed on without a look at the row count; at the end of the list or in
// an empty one the outcome rests with MoveToAddress.
void NextAddress(CProgramDoc& doc, int) {
    Tes(doc).List().MoveToAddress(-1, 1);
}
void PreviousAddress(CProgramDoc& doc, int) {
    Tes(doc).List().MoveToAddress(-1, -1);
}
void PreviousUsedUsable(const CProgramDoc& doc, int, State& state) {
    const CTesDoc& tes = Tes(doc);
    const CAddressHistory& history = tes.List().AddressHistory();
    // The value that comes in is kept in the condition, so this can only disable the command
    // further and never enables what the mode or the right has ruled out. Position is an index
    // from 0: at 0 nothing lies before the current entry.
    state.enabled = state.enabled && !history.Numbers().isEmpty() && history.Position() > 0;
}
void NextUsedUsable(const CProgramDoc& doc, int, State& state) {
    const CTesDoc& tes = Tes(doc);
    const CAddressHistory& history = tes.List().AddressHistory();
    // The last index is size - 1: with three numbers, positions 0 and 1 still have a next address
    // and position 2 has none.
    state.enabled = state.enabled && !history.Numbers().isEmpty() &&
                    history.Position() < history.Numbers().size() - 1;
}
void MobilUsable(const CProgramDoc& doc, int, State& state) {
    const CTesDoc& tes = Tes(doc);
    // As above, this only narrows the state. The reason below is set apart from it, on the login
    // record alone, and needs the text table; in other cases why stays as it came in.
    state.enabled = state.enabled && tes.MobilCommandUsable();
    // The one case a user would not guess: an administrator takes no copy.
    if (tes.IsLoggedOn() && tes.LogIn() && tes.LogIn()->Admin == 1 && tes.Texts())
        state.why = tes.Texts()->GetMsgText(1399);
}
// Passes the base id of the evaluations instead of the button's own id, so the button runs the
// same manage item as F9.
void FilterButton(CProgramDoc& doc, int) {
    Tes(doc).OnSavedItem(ID_AUSWERTUNG_BASE);
}
// The texts are handed over after construction and must be set before DoModal shows the dialog.
// The result is not used, as the handbook is only read.
void SalutationsHandbook(CProgramDoc& doc, int) {
    CDlgPartnerInfo dlg(Tes(doc).Windows().Frame());
    dlg.m_pTexts = Tes(doc).Texts();
    dlg.DoModal();
}

// Positions in the menus count separators as the menus always did: the document and the frame
// find popups and renamed items by them. Where two items share a key, the key goes to one.
// Rights are positions in the group's function string; -1 needs none. A command without modes
// of its own is usable while someone is logged on.
constexpr CommandRow kMenuBar[] = {
    Popup(M, 0), // Datei
    Logon(ID_ANMELDEN, M, 1),
    Separator(),
    {{K::Command, ID_PERSOENLICHE_EINSTELLUNGEN, M, 2},
     kDefault,
     Call<&CTesDoc::OnPersoenlicheEinstellungen>},
    {{K::Command, ID_EIGENSCHAFTEN, M, 3}, kDefault, Call<&CTesDoc::OnEigenschaften>},
    Separator(),
    {{K::Command, ID_SEITENLAYOUT_EINRICHTEN, M, 4},
     kDefault,
     Call<&CTesDoc::OnSeitenlayoutEinrichten>},
    {{K::Command, ID_FILE_PRINT_SETUP, M, 5}, kDefault, Call<&CTesDoc::OnDruckereinrichtung>},
    {{K::Command, ID_FILE_PRINT_PREVIEW, M, 6, nullptr, -1, "document-print-preview"},
     kDefault,
     PreviewList},
    {{K::Command, ID_SEITENANSICHT_BERICHTE, M, 7}, kDefault, PrintReports},
    {{K::Command, ID_FILE_PRINT, M, 8, "Ctrl+P", -1, "document-print"}, kDefault, PrintList},
    {{K::Command, ID_DRUCKEN_BERICHTE, M, 9}, kDefault, PrintReports},
    {{K::Command, ID_DRUCKEN_ATTRIBUTSLISTE, M, 10}, kDefault, PrintReports},
    Separator(),
    Exit(ID_APP_EXIT, M, 11, "application-exit"),
    End(),

    Popup(M, 12), // Bearbeiten
    Undo(ID_EDIT_UNDO, M, 13, "edit-undo"),
    Separator(),
    Cut(ID_EDIT_CUT, M, 14),
    Copy(ID_EDIT_COPY, M, 15),
    Paste(ID_EDIT_PASTE, M, 16),
    {{K::Command, ID_ZUROD_EZAD, M, 131, "Ctrl+Q", 70, "document-new"},
     kDefault,
     Call<&CTesDoc::OnZurodEzad>},
    Separator(),
    {{K::Command, ID_ALLES_AUSWAEHLEN, M, 17, "Ctrl+A", -1, "edit-select-all"},
     kDefault,
     Call<&CTesDoc::OnAllesAuswaehlen>},
    {{K::Command, ID_MARKIERUNGEN_AUFHEBEN, M, 18, "Ctrl+Del", -1, "edit-clear"},
     kDefault,
     Call<&CTesDoc::OnMarkierungenAufheben>},
    Separator(),
    Popup(M, 19), // Adresse
    {{K::Command, ID_ADRESSE_NEU, M, 20, "Alt+Ins", 70, "contact-new"},
     kDefault,
     Call<&CTesDoc::OnAdresseNeu>},
    // "Alt+A" belongs to "Anschrift...", which does the same.
    {{K::Command, ID_ADRESSE_AENDERN, M, 21, nullptr, -1, "document-properties"},
     kDefault,
     Call<&CTesDoc::OnAnschrift>},
    {{K::Command, ID_ADRESSE_SUCHEN, M, 22, "Ctrl+F", -1, "edit-find"},
     kDefault,
     Call<&CTesDoc::OnAdresseSuchen>},
    {{K::Command, ID_IN_SAMMELPOOL_AUFNEHMEN, M, 23, "F2"},
     kNotInPool,
     Call<&CTesDoc::OnInSammelpoolAufnehmen>},
    End(),
    Popup(M, 24), // Adressenteile
    {{K::Command, ID_ANSCHRIFT, M, 25, kPageKeys[0]}, kDefault, Call<&CTesDoc::OnAnschrift>},
    {{K::Command, ID_KOMMUNIKATION, M, 26, kPageKeys[1], -1, "call-start"},
     kDefault,
     AddressPage<1>},
    {{K::Command, ID_ATTRIBUTE, M, 27, kPageKeys[2], -1, "bookmark-new"}, kDefault, AddressPage<2>},
    {{K::Command, ID_NOTIZEN, M, 28, kPageKeys[3], -1, "accessories-text-editor"},
     kDefault,
     AddressPage<3>},
    {{K::Command, ID_BANK, M, 29, kPageKeys[4], -1, "accessories-calculator"},
     kDefault,
     AddressPage<4>},
    {{K::Command, ID_OBJEKTE, M, 30, kPageKeys[5], -1, "folder"}, kDefault, AddressPage<5>},
    End(),
    Separator(),
    {{K::Command, ID_ATTRIBUTSVERTEILUNG, M, 31, nullptr, 116},
     kInPool,
     Call<&CTesDoc::OnAttributsverteilung>},
    Separator(),
    // "Ctrl+F" belongs to the address search.
    {{K::Command, ID_EINZELSUCHE, M, 32}, kDefault, Call<&CTesDoc::OnAdresseSuchen>},
    {{K::Command, ID_NOTIZSUCHE, M, 33, "Ctrl+N"}, kDefault, Call<&CTesDoc::OnNotizsuche>},
    {{K::Command, ID_DUBLETTEN, M, 130, "Ctrl+D", 156}, kDefault, Call<&CTesDoc::OnDubletten>},
    Separator(),
    {{K::Command, ID_WIEDERVORLAGE, M, 34, "Ctrl+W"}, kDefault, Call<&CTesDoc::OnWiedervorlage>},
    {{K::Command, ID_GESCHENKEVERWALTUNG, M, 35, "Ctrl+G", 117},
     kDefault,
     Call<&CTesDoc::OnGeschenkeverwaltung>},
    {{K::Command, ID_TELEFONANRUFE, M, 126, "Ctrl+T"}, kAlways, Call<&CTesDoc::OnTelefonanrufe>},
    Separator(),
    {{K::Command, ID_SUCHEN_UND_ERSETZEN, M, 36, nullptr, 112},
     kInPool,
     Call<&CTesDoc::OnSuchenUndErsetzen>},
    Separator(),
    {{K::Command, ID_ROTE_IN_SAMMELPOOL, M, 121},
     kDefault,
     Call<&CTesDoc::OnInSammelpoolAufnehmen>},
    {{K::Command, ID_ROTE_BESCHENKEN, M, 122, nullptr, 118},
     kDefault,
     Call<&CTesDoc::OnRoteAdressenBeschenken>},
    Separator(),
    {{K::Command, ID_WORD_VORLAGEN, M, 125, nullptr, 149},
     kDefault,
     Call<&CTesDoc::OnWordVorlagen>},
    End(),

    Popup(M, 37), // Filtern
    Popup(M, 38), // Suchfilter
    End(),
    Popup(M, 40), // Sortierfilter
    End(),
    Popup(M, 42), // Bereichsfilter
    End(),
    Popup(M, 44), // Attributsfilter
    End(),
    Separator(),
    Popup(M, 46), // Auswertungen
    End(),
    Popup(M, 48), // Darstellungen
    End(),
    Separator(),
    {{K::Command, ID_ALLE_FILTER_AUS, M, 50, "Alt+R"},
     kNotInPool,
     Call<&CTesDoc::OnAlleFilterAusschalten>},
    End(),

    Popup(M, 51), // Ausgabe
    {{K::Command, ID_FILE_PRINT, M, 52}},
    {{K::Command, ID_DRUCKEN_BERICHTE, M, 53}},
    Popup(M, 54), // Etikettendruck
    End(),
    Separator(),
    Popup(M, 55), // Datei
    End(),
    Popup(M, 56), // Zwischenablage
    End(),
    Separator(),
    Popup(M, 57), // Ausgabeformate
    End(),
    Separator(),
    {{K::Command, ID_EMAIL_FAX_SMS, M, 118, "F11", 151, "mail-message-new"},
     kDefault,
     Call<&CTesDoc::OnAusgabeEmailFaxSmsWap>},
    {{K::Command, ID_BRIEFE, M, 127, "F12", 150, "x-office-document"},
     kDefault,
     Call<&CTesDoc::OnBriefe>},
    {{K::Command, ID_OUTLOOK, M, 128, nullptr, 152, "x-office-calendar"},
     kDefault,
     Call<&CTesDoc::OnOutlook>},
    {{K::Command, ID_MOBIL, M, 129, nullptr, -1, "phone"},
     kDefault,
     Call<&CTesDoc::OnMobil>,
     MobilUsable},
    End(),

    Popup(M, 58), // Gehe zu
    {{K::Command, ID_GEHE_ZU_ORIGINAL, M, 59, "Ctrl+Home"},
     kDefault,
     Call<&CTesDoc::OnGeheZuOriginal>},
    {{K::Command, ID_VORHERIGE_VARIANTE, M, 60, "Ctrl+PgUp"},
     kDefault,
     Call<&CTesDoc::OnVorherigeVariante>},
    {{K::Command, ID_NAECHSTE_VARIANTE, M, 61, "Ctrl+PgDown"},
     kDefault,
     Call<&CTesDoc::OnNaechsteVariante>},
    Separator(),
    {{K::Command, ID_ERSTE_ADRESSE, M, 62, "Home", -1, "go-top"}, kDefault, FirstAddress},
    {{K::Command, ID_VORHERIGE_ADRESSE, M, 63, "PgUp", -1, "go-up"}, kDefault, PreviousAddress},
    {{K::Command, ID_NAECHSTE_ADRESSE, M, 64, "PgDown", -1, "go-down"}, kDefault, NextAddress},
    {{K::Command, ID_LETZTE_ADRESSE, M, 65, "End", -1, "go-bottom"}, kDefault, LastAddress},
    Separator(),
    // The menu text names Alt, the accelerator table had Shift: both work.
    {{K::Command, ID_VORHERIGE_BENUTZTE, M, 138, "Shift+PgUp;Alt+PgUp", -1, "go-previous"},
     kDefault,
     Call<&CTesDoc::OnVorherigeBenutzteAdresse>,
     PreviousUsedUsable},
    {{K::Command, ID_NAECHSTE_BENUTZTE, M, 139, "Shift+PgDown;Alt+PgDown", -1, "go-next"},
     kDefault,
     Call<&CTesDoc::OnNaechsteBenutzteAdresse>,
     NextUsedUsable},
    End(),

    Popup(M, 66), // Ansicht
    {{K::Command, ID_MARKIERUNGEN_AUFHEBEN, M, 67}},
    {{K::Command, ID_ALLE_FILTER_AUS, M, 68}},
    {{K::Command, ID_AUSWAHL_AKTUALISIEREN, M, 69, "F5", -1, "view-refresh"},
     kNotInPool,
     Call<&CTesDoc::OnAuswahlAktualisieren>},
    {{K::Command, ID_SAMMELPOOL_LEEREN, M, 70, "Ctrl+S"},
     kNotInPool,
     Call<&CTesDoc::OnSammelpoolLeeren>},
    Separator(),
    {{K::Command, ID_UEBERBLICKSLISTE, M, 71, "Alt+L", -1, nullptr, true},
     kDefault,
     OverviewList<false>,
     OverviewListChecked<false>},
    {{K::Command, ID_UEBERBLICKSLISTE_EINGERUECKT, M, 72, "Alt+E", -1, nullptr, true},
     kDefault,
     OverviewList<true>,
     OverviewListChecked<true>},
    {{K::Command, ID_SAMMELPOOL, M, 73, "Alt+S", -1, nullptr, true},
     kDefault,
     Call<&CTesDoc::OnSammelpool>,
     PoolChecked},
    Separator(),
    {{K::Command, ID_LISTE_UND_BERICHT, M, 74, nullptr, -1, nullptr, true},
     kDefault,
     Division,
     DivisionChecked},
    {{K::Command, ID_NUR_LISTE, M, 75, nullptr, -1, nullptr, true},
     kDefault,
     Division,
     DivisionChecked},
    {{K::Command, ID_NUR_BERICHT, M, 76, nullptr, -1, nullptr, true},
     kDefault,
     Division,
     DivisionChecked},
    Separator(),
    Popup(M, 77), // DIN 5008
    {{K::Command, ID_DIN5008_WIE_IN_ADRESSE, M, 78, nullptr, -1, nullptr, true},
     kDefault,
     Din5008<0>,
     Din5008Checked<0>},
    {{K::Command, ID_DIN5008_IMMER_PERSOENLICH, M, 79, nullptr, -1, nullptr, true},
     kDefault,
     Din5008<1>,
     Din5008Checked<1>},
    {{K::Command, ID_DIN5008_IMMER_GESCHAEFTLICH, M, 80, nullptr, -1, nullptr, true},
     kDefault,
     Din5008<2>,
     Din5008Checked<2>},
    End(),
    Separator(),
    ToolBar(ID_VIEW_TOOLBAR, M, 81),
    StatusBar(ID_VIEW_STATUS_BAR, M, 82),
    Separator(),
    LookMenu(), // Ambiente
    LookRow(ID_AMBIENTE_XP2003, Look::Xp2003),
    LookRow(ID_AMBIENTE_XP, Look::Xp),
    LookRow(ID_AMBIENTE_XP_KLASSISCH, Look::XpClassic),
    LookRow(ID_AMBIENTE_EIS, Look::Ice),
    LookRow(ID_AMBIENTE_BUNT, Look::Colourful),
    End(),
    End(),

    Popup(M, 83), // Anwendungen
    // "Alt+B" belongs to "Bank etc...".
    {{K::Command, ID_USERDESK, M, 84, nullptr, -1, "system-users"}, kAlways, StartUserdesk},
    {{K::Command, ID_PRESETDESK, M, 85, "Alt+V", -1, "preferences-desktop"},
     kAlways,
     StartPresetdesk},
    End(),

    Popup(M, 86), // ?
    Help(ID_HILFETHEMEN, M, 87),
    Separator(),
    // The item of text 88 has no text and no command left: it stays as a separator, which the
    // menu folds into its neighbours.
    Separator(),
    Separator(),
    About(ID_APP_ABOUT, M, 89),
    WebPage(ID_WEB_PAGE, M, 90, "web-browser"),
    MailToMaker(ID_MAIL_TO_MAKER, M, 91, "mail-send"),
    Separator(),
    {{K::Command, ID_HANDBUCH_ANREDEN, M, 92}, kDefault, SalutationsHandbook},
    End(),

    Popup(M, 93), // Sprache
    German(ID_DEUTSCH, M, 94),
    English(ID_ENGLISCH, M, 95),
    End(),

    // Toolbar buttons without a menu item.
    {{K::Command, ID_FILTERN_UND_AUSWERTEN, M, 104, nullptr, -1, "system-search"},
     kDefault,
     FilterButton},
    {{K::Command, ID_ROTE_ADRESSEN_LOESCHEN, kMessageTexts, 135, nullptr, 148, "edit-delete"},
     kNotInPool,
     Call<&CTesDoc::OnRoteAdressenLoeschen>},
    {{K::Command, ID_DARSTELLUNG_SPEICHERN, kMessageTexts, 254, nullptr, 122, "document-save"},
     kDefault,
     Call<&CTesDoc::OnDarstellungSpeichern>},
    // The manage items of the six filter, evaluation and layout submenus with their keys. Their
    // modes hold for the names of their submenus, too; the document runs every id of a
    // saved-item range as that item.
    {{K::Command, ID_SUCHFILTER_BASE, M, 39, "F4"}, kNotInPool},
    {{K::Command, ID_SORTFILTER_BASE, M, 41, "F6"}, kDefault},
    {{K::Command, ID_BERFILTER_BASE, M, 43, "F7"}, kNotInPool},
    {{K::Command, ID_ATTRFILTER_BASE, M, 45, "F8"}, kNotInPool},
    {{K::Command, ID_AUSWERTUNG_BASE, M, 47, "F9"}, kNotInPool},
    {{K::Command, ID_DARSTELLUNG_BASE, M, 49, "F10"}, kNotInPool},
};

// A row with nothing behind its item repeats a command whose mode and function stand in the menu
// bar's row. It gives the text and the right again but no key, so that F11, for example, stays
// with one item.
constexpr CommandRow kRowMenu[] = {
    {{K::Command, ID_ANWAEHLEN, M, 117}, kDefault, Call<&CTesDoc::OnAnwaehlen>},
    {{K::Command, ID_EMAIL_FAX_SMS, M, 118, nullptr, 151}},
    {{K::Command, ID_INTERNET_SEITE, M, 119}, kDefault, Call<&CTesDoc::OnInternetSeiteOeffnen>},
    {{K::Command, ID_ADRESSE_IN_SAMMELPOOL, M, 120},
     kDefault,
     Call<&CTesDoc::OnAdresseInSammelpool>},
    {{K::Command, ID_ROTE_IN_SAMMELPOOL, M, 121}},
    {{K::Command, ID_ROTE_BESCHENKEN, M, 122, nullptr, 118}},
};

// None of these commands stands in another array, so each brings its own mode and function.
constexpr CommandRow kHeaderMenu[] = {
    {{K::Command, ID_AUFSTEIGEND, M, 112}, kDefault, Call<&CTesDoc::OnAufsteigend>},
    {{K::Command, ID_ABSTEIGEND, M, 113}, kDefault, Call<&CTesDoc::OnAbsteigend>},
    Separator(),
    {{K::Command, ID_SPALTE_EINFUEGEN, M, 114}, kDefault, Call<&CTesDoc::OnSpalteEinfuegen>},
    {{K::Command, ID_SPALTE_ENTFERNEN, M, 115}, kDefault, Call<&CTesDoc::OnSpalteEntfernen>},
};

// Commands that no menu shows.
constexpr CommandRow kWithoutItem[] = {
    {{K::Command, ID_FILE_PRINT_DIRECT}, kDefault, PrintListDirect},
};

// Takes the arrays by reference so that their lengths are known to the compiler and the result
// gets exactly the right size, with no count to maintain by hand. The arguments' order is the
// order of the rows: the menu bar must come first, because a search by id takes the first match
// and the short repeats in the row menu have no function.
template <std::size_t... N> constexpr auto Join(const CommandRow (&... parts)[N]) {
    // The fold adds the lengths: the row menu, the header menu and the command without an item put
    // 6 + 5 + 1 = 12 rows behind those of the menu bar.
    std::array<CommandRow, (N + ...)> rows{};
    // Each copy returns the place behind its last row, where the next array begins. The comma fold
    // runs from left to right, which keeps the arrays in order.
    auto at = rows.begin();
    ((at = std::copy(std::begin(parts), std::end(parts), at)), ...);
    return rows;
}
// The one table: the rules and the dispatch read it whole.
constexpr auto kRows = Join(kMenuBar, kRowMenu, kHeaderMenu, kWithoutItem);

// Apart from the separators and the combo marker each id has a row in kMenuBar. A new button needs
// a row there first, since an id that no command has is left out of the toolbar.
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

// The first entry is the marker with the negative value. With the plain 32779 the lookup would
// find "Notizsuche" and put its button here.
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

// The two positions must follow kMenuBar, with menus and items counted from 0 and separators
// included. Filtern is menu 2; its four filters are items 0 to 3, the separator is 4, so
// Auswertungen is 5. In Ausgabe, menu 3, Etikettendruck is item 2 behind the two print items. The
// text number repeats that of the Popup row. Inserting or moving an item in either menu means
// changing the numbers here, too.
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
        // The upper end is excluded: the range from 34801 with 100 ids ends at 34900, and 34901
        // already starts the next one. The bases lie 100 apart, so a larger count would make
        // ranges overlap and the order of the list decide.
        if (id >= range.base && id < range.base + range.count)
            return range.base;
    }
    // Can stand for "no range", as the lowest base is 34001.
    return 0;
}

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const SavedItemMenu> SavedItemMenus() {
    return TesCommandsLocal::kSavedItemMenus;
}

// Matches the base id alone. For the id of a single name, such as 34805, take RangeBase first,
// which gives 34801. The link formats have a range but no submenu here, so their base gives null.
const SavedItemMenu* SavedItemMenuOf(int baseId) {
    for (const SavedItemMenu& menu : TesCommandsLocal::kSavedItemMenus) {
        if (menu.baseId == baseId)
            return &menu;
    }
    return nullptr;
}

// Includes popups, separators and the repeated rows; whoever looks for a command must expect its
// id more than once.
std::span<const CommandRow> Rows() {
    return TesCommandsLocal::kRows;
}
// Made from the menu bar's rows only, as the joined table would add the context menus' items to
// the bar. The list is built at the first call and not changed afterwards, so the span stays valid
// between calls.
std::span<const CommandItem> Table() {
    static const std::vector<CommandItem> lines = CommandRules::Lines(TesCommandsLocal::kMenuBar);
    return lines;
}
std::span<const int> MainToolBarButtons() {
    return TesCommandsLocal::kMainToolBar;
}
std::span<const int> LayoutBarButtons() {
    return TesCommandsLocal::kLayoutBar;
}
// Callers get a read-only view of the shared list. The link formats must therefore be appended to
// the menu that is built from it, not to the list.
std::span<const CommandItem> RowMenu() {
    static const std::vector<CommandItem> lines = CommandRules::Lines(TesCommandsLocal::kRowMenu);
    return lines;
}
std::span<const CommandItem> HeaderMenu() {
    static const std::vector<CommandItem> lines =
        CommandRules::Lines(TesCommandsLocal::kHeaderMenu);
    return lines;
}

QString Text(CTextTable& texts, int category, int number) {
    // A negative number means that there is no text; the tables are not asked then.
    if (number < 0)
        return QString();
    // Any category other than the messages is read as menu text: category 8 with number 135 asks
    // for message 135, category 2 with the same number for menu text 135.
    const QString text =
        category == kMessageTexts ? texts.GetMsgText(number) : texts.GetMenuText(number);
    return CTextTable::ToWidgetCaption(text);
}

// The span is empty while the array has no entries. An id added there needs the array's size
// raised with it, as the size is part of the type.
std::span<const int> NotYetAvailable() {
    return TesCommandsLocal::kNotYetAvailable;
}

// With an empty array the search returns the end at once, so the answer is false for every id.
bool IsNotYetAvailable(int id) {
    return std::find(std::begin(TesCommandsLocal::kNotYetAvailable),
                     std::end(TesCommandsLocal::kNotYetAvailable),
                     id) != std::end(TesCommandsLocal::kNotYetAvailable);
}

int LookOf(int id) {
    // The namespace is written out because this function bears the same name. The search covers
    // the joined table, where the LookRow entries hold the look values.
    return ProgramCommands::LookOf(TesCommandsLocal::kRows, id);
}

// For a command in two places this gives the earlier row, the full one: ID_FILE_PRINT yields the
// item with text 8 and "Ctrl+P", not the repeat with text 52.
const CommandItem* Find(int id) {
    return CommandRules::RowOf(TesCommandsLocal::kRows, id);
}

} // namespace TesCommands
