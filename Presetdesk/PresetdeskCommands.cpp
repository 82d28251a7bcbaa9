/*
 * Turns one constant table into what the menus, the toolbar and the command handling work from. A
 * row ties a command id to its text, shortcut, right and handler, and the order of the rows, with
 * Popup and End as opening and closing brackets, is the menu structure itself. The editor rows
 * point at instances of Open, which hands the document's logon to the editor; other rows call a
 * document method or start another program. Rows() gives out the table, Table() the menu lines
 * derived from it, and ToolBar() a separate list of ids that refers back to it.
 */
#include "PresetdeskCommands.h"

#include "PresetdeskDoc.h"

#include "program/ProgramCommands.h"
#include "program/ProgramDialog.h"

#include "DlgAbsenderVorgaben.h"
#include "DlgAbsenderdaten.h"
#include "DlgAktionen.h"
#include "DlgAnredeVerknuepfung.h"
#include "DlgAttribute.h"
#include "DlgAusgabeformate.h"
#include "DlgEtiketten.h"
#include "DlgFeldnamen.h"
#include "DlgGeschenkartikel.h"
#include "DlgGlobalEinst.h"
#include "DlgKommMedien.h"
#include "DlgLaendercodes.h"
#include "DlgLookupEditor.h"
#include "DlgQualitaet.h"
#include "DlgStatistiken.h"

namespace PresetdeskCommands {

namespace {

using namespace ProgramCommands;
using CommandRules::kDefault;
// Text category put in front of the text numbers in the rows below, so that a number there counts
// within the program's own menu texts. The look rows go without it.
constexpr int M = kMenuTexts;

// The editor of the command with the logon, shown modally only while the session check finds
// the logon holding.
template <class Editor> void Open(CProgramDoc& doc, int) {
    // An instance per editor class has a plain function address, which the constexpr table can
    // store; the id argument is ignored because the class already fixes the editor. The session
    // check travels as a function, so it is put when RunProgramDialog calls it and not when the
    // command is chosen. The lambda holds the document by reference, so the document must live
    // until the call returns.
    RunProgramDialog<Editor>(doc.LogIn(), doc.IOLogIn(), [&doc] { return doc.CheckSession(); });
}

// Rights are positions in the group's function string; -1 needs none.
constexpr CommandRow kRows[] = {
    Popup(M, 0),
    Logon(ID_ANMELDEN, M, 1),
    Separator(),
    {{K::Command, ID_ATTRIBUTE, M, 2, "Alt+T", 1, "document-properties"},
     kDefault,
     &Open<CDlgAttribute>},
    {{K::Command, ID_KOMMUNIKATION, M, 3, "Alt+K", 8, "call-start"},
     kDefault,
     &Open<CDlgKommMedien>},
    {{K::Command, ID_GLOBALE_EINSTELLUNGEN, M, 4, "Alt+U", 15, "preferences-desktop"},
     kDefault,
     &Open<CDlgGlobalEinst>},
    {{K::Command, ID_ETIKETTEN, M, 5, "Alt+E", 18, "printer"}, kDefault, &Open<CDlgEtiketten>},
    {{K::Command, ID_FELDNAMEN, M, 6, "Alt+F", 20, "format-text-bold"},
     kDefault,
     &Open<CDlgFeldnamen>},
    Popup(M, 7),
    {{K::Command, ID_BRIEFANREDEN, M, 8, "Ctrl+B", 25}, kDefault, &Open<CDlgBriefanreden>},
    {{K::Command, ID_ANREDEN, M, 9, "Ctrl+A", 26}, kDefault, &Open<CDlgAnreden>},
    {{K::Command, ID_BERUFE, M, 10, "Ctrl+F", 27}, kDefault, &Open<CDlgBerufe>},
    {{K::Command, ID_TITEL, M, 11, "Ctrl+T", 28}, kDefault, &Open<CDlgTitel>},
    {{K::Command, ID_POSITIONEN, M, 12, "Ctrl+P", 29}, kDefault, &Open<CDlgPositionen>},
    {{K::Command, ID_NAMENSZUSAETZE, M, 13, "Ctrl+N", 30}, kDefault, &Open<CDlgNamenszusaetze>},
    Separator(),
    {{K::Command, ID_VERKNUEPFUNGEN, M, 14, "Ctrl+K", 31, "insert-link"},
     kDefault,
     &Open<CDlgAnredeVerknuepfung>},
    End(),
    {{K::Command, ID_LAENDERCODES, M, 15, "Alt+L", 22, "applications-internet"},
     kDefault,
     &Open<CDlgLaendercodes>},
    {{K::Command, ID_AUSGABEFORMATE, M, 17, "Alt+O", 38, "document-page-setup"},
     kDefault,
     &Open<CDlgAusgabeformate>},
    Popup(M, 18),
    {{K::Command, ID_PELLFORM_VORGABEN, M, 19, "Alt+C", 34}, kDefault, &Open<CDlgAbsenderVorgaben>},
    {{K::Command, ID_ABSENDERDATEN, M, 20, nullptr, 118, "mail-send"},
     kDefault,
     &Open<CDlgAbsenderdaten>},
    End(),
    Popup(M, 21),
    {{K::Command, ID_GESCHENK_ARTIKEL, M, 22, "Alt+P", 118, "package-x-generic"},
     kDefault,
     &Open<CDlgGeschenkartikel>},
    {{K::Command, ID_GESCHENK_AKTIONEN, M, 23, "Alt+N", 118, "appointment-new"},
     kDefault,
     &Open<CDlgAktionen>},
    {{K::Command, ID_GESCHENK_STATISTIKEN, M, 24, "Alt+S", 118}, kDefault, &Open<CDlgStatistiken>},
    End(),
    {{K::Command, ID_PLZ_AKTUALISIEREN, M, 46, nullptr, 158},
     kDefault,
     Call<&CPresetdeskDoc::OnPlzAktualisieren>},
    {{K::Command, ID_QUALITAET, M, 47, nullptr, 159}, kDefault, &Open<CDlgQualitaet>},
    {{K::Command, ID_VORGAENGE, M, 48, nullptr, 159}, kDefault, &Open<CDlgVorgaenge>},
    Separator(),
    Exit(ID_APP_EXIT, M, 25),
    End(),

    Popup(M, 26),
    Undo(ID_EDIT_UNDO, M, 27),
    Separator(),
    Cut(ID_EDIT_CUT, M, 28),
    Copy(ID_EDIT_COPY, M, 29),
    Paste(ID_EDIT_PASTE, M, 30),
    End(),

    Popup(M, 31),
    {{K::Command, ID_USERDESK, M, 32, nullptr, -1, "system-users"}, kDefault, &StartUserdesk},
    {{K::Command, ID_TESSARO, M, 33, nullptr, -1, "x-office-address-book"}, kDefault, &StartTes},
    End(),

    Popup(M, 34),
    ProgramCommands::ToolBar(ID_VIEW_TOOLBAR, M, 35),
    StatusBar(ID_VIEW_STATUS_BAR, M, 36),
    Separator(),
    LookMenu(),
    LookRow(ID_AMBIENTE_XP2003, Look::Xp2003),
    LookRow(ID_AMBIENTE_XP, Look::Xp),
    LookRow(ID_AMBIENTE_XP_KLASSISCH, Look::XpClassic),
    LookRow(ID_AMBIENTE_EIS, Look::Ice),
    LookRow(ID_AMBIENTE_BUNT, Look::Colourful),
    End(),
    End(),

    Popup(M, 37),
    Help(ID_HELP_FINDER, M, 38),
    Separator(),
    About(ID_APP_ABOUT, M, 40),
    WebPage(ID_WEB_PAGE, M, 41, "web-browser"),
    MailToMaker(ID_MAIL_TO_MAKER, M, 42, "mail-message-new"),
    End(),

    Popup(M, 43),
    German(ID_DEUTSCH, M, 44),
    English(ID_ENGLISCH, M, 45),
    End(),
};

// The buttons follow this order, not that of kRows: the clipboard commands come second here,
// though they belong to the second menu. Each id listed also has its row in kRows, so a new button
// takes an entry in both. ID_VERKNUEPFUNGEN shows that a command from a submenu may stand here
// beside those of the level above.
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

} // namespace

// The span refers to the constant array itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const CommandRow> Rows() {
    return kRows;
}

std::span<const CommandItem> Table() {
    // Built from the rows on the first call and kept from then on. The span returned owns nothing,
    // so with an ordinary local vector the caller would read freed memory.
    static const std::vector<CommandItem> lines = CommandRules::Lines(kRows);
    return lines;
}

std::span<const int> ToolBar() {
    return kToolBar;
}

} // namespace PresetdeskCommands
