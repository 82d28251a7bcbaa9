/*
 * Holds the program's command table and the handlers that open its dialogs. Rows() hands out the
 * rows with rule and handler, and Table() derives from the same rows the menu lines that the main
 * frame builds its menus from. The order of the rows is the order of the menus, and a popup stays
 * open until its matching End(), so submenus nest by position. The handlers take the logon from
 * the document they are given and ask CheckSession() before a dialog is shown; true from it means
 * that the user is logged off.
 */
#include "UserdeskCommands.h"

#include "UserdeskDoc.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "program/DlgVorgabenImport.h"
#include "program/ProgramCommands.h"
#include "program/ProgramDialog.h"

#include "DlgAdministrator.h"
#include "DlgBenutzer.h"
#include "DlgBenutzergruppen.h"
#include "DlgDatenschutz.h"
#include "DlgGruppenzuweisung.h"
#include "DlgImport.h"
#include "DlgLogdateien.h"
#include "DlgNeuerAdressenstamm.h"
#include "DlgSqlSkript.h"

namespace UserdeskCommands {

namespace {

using namespace ProgramCommands;
using CommandRules::kDefault;
constexpr int M = kMenuTexts;

// The dialog of the command with the logon, shown modally only while the session check finds
// the logon holding.
template <class Dialog> void Open(CProgramDoc& doc, int) {
    // The cast is unchecked and holds because CUserdeskDoc hands out these rows itself; Texts() is
    // reached through it. The lambda keeps a reference, so the document must outlive the modal
    // dialog.
    auto& userdesk = static_cast<CUserdeskDoc&>(doc);
    RunProgramDialog<Dialog>(
        doc.LogIn(), doc.IOLogIn(), [&userdesk] { return userdesk.CheckSession(); },
        userdesk.Texts());
}

void OpenVorgabenImport(CProgramDoc& doc, int) {
    CDlgVorgabenImport dlg;
    dlg.m_pLogIn = doc.LogIn();
    dlg.m_pIOLogIn = doc.IOLogIn();
    // The dialog object already exists here, but after a logoff it is dropped without being shown.
    if (doc.CheckSession())
        return;
    dlg.DoModal();
}

// With nobody logged on LogIn() is null, the privacy test is skipped and the session check in Open
// decides.
void OpenDatenschutz(CProgramDoc& doc, int id) {
    // A stock without the privacy table has nothing to release.
    if (doc.LogIn() && doc.LogIn()->Datenschutz == 0) {
        CServices::Messages().Show(static_cast<CUserdeskDoc&>(doc).Texts()->GetMsgText(1017),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    Open<CDlgDatenschutz>(doc, id);
}

void OpenImport(CProgramDoc& doc, int) {
    CDlgImport dlg;
    dlg.m_pLogIn = doc.LogIn();
    dlg.m_pIOLogIn = doc.IOLogIn();
    // Every step checks the logon again: a forced logoff ends the import.
    dlg.m_loggedOff = [&doc] { return doc.CheckSession(); };
    // The callback is asked once before the dialog opens, so a logoff that has already happened
    // shows nothing.
    if (!dlg.m_loggedOff()) {
        // Lives until DoModal returns, so it spans the whole import.
        CWaitCursor wait;
        dlg.DoModal();
    }
}

// Rights are positions in the group's function string; -1 needs none.
constexpr CommandRow kRows[] = {
    Popup(M, 0),
    Logon(ID_ANMELDEN, M, 1),
    Separator(),
    {{K::Command, ID_ADMINISTRATOR, M, 2, "Ctrl+A", 49, "preferences-system"},
     kDefault,
     &Open<CDlgAdministrator>},
    {{K::Command, ID_BENUTZER_VERWALTEN, M, 3, "Ctrl+B", 58, "avatar-default"},
     kDefault,
     &Open<CDlgBenutzer>},
    {{K::Command, ID_BENUTZERGRUPPEN, M, 4, "Ctrl+G", 60, "system-users"},
     kDefault,
     &Open<CDlgBenutzergruppen>},
    {{K::Command, ID_ZUWEISUNGEN, M, 5, "Alt+Z", 62, "contact-new"},
     kDefault,
     &Open<CDlgGruppenzuweisung>},
    {{K::Command, ID_LOGDATEIEN, M, 6, "Alt+L", 64, "document-open-recent"},
     kDefault,
     &Open<CDlgLogdateien>},
    Separator(),
    Popup(M, 7),
    {{K::Command, ID_DATENIMPORT, M, 8, "Alt+I", 66}, kDefault, &OpenImport},
    {{K::Command, ID_VORGABEN_IMPORTIEREN, M, 9, nullptr, 66}, kDefault, &OpenVorgabenImport},
    {{K::Command, ID_SQL_SKRIPT, M, 32, nullptr, 66}, kDefault, &Open<CDlgSqlSkript>},
    End(),
    {{K::Command, ID_NEUER_ADRESSENSTAMM, M, 31, nullptr, 66},
     kDefault,
     &Open<CDlgNeuerAdressenstamm>},
    {{K::Command, ID_DATENSCHUTZ, M, 33, nullptr, 54}, kDefault, &OpenDatenschutz},
    Separator(),
    Exit(ID_APP_EXIT, M, 10),
    End(),

    Popup(M, 11),
    Undo(ID_EDIT_UNDO, M, 12),
    Separator(),
    Cut(ID_EDIT_CUT, M, 13),
    Copy(ID_EDIT_COPY, M, 14),
    Paste(ID_EDIT_PASTE, M, 15),
    End(),

    Popup(M, 16),
    {{K::Command, ID_PRESETDESK, M, 17, "Alt+V", -1, "accessories-text-editor"},
     kDefault,
     &StartPresetdesk},
    {{K::Command, ID_TESSARO, M, 18, "Alt+A", -1, "x-office-address-book"}, kDefault, &StartTes},
    End(),

    Popup(M, 19),
    ToolBar(ID_VIEW_TOOLBAR, M, 20),
    StatusBar(ID_VIEW_STATUS_BAR, M, 21),
    LookMenu(),
    LookRow(ID_AMBIENTE_XP2003, Look::Xp2003),
    LookRow(ID_AMBIENTE_XP, Look::Xp),
    LookRow(ID_AMBIENTE_XP_KLASSISCH, Look::XpClassic),
    LookRow(ID_AMBIENTE_EIS, Look::Ice),
    LookRow(ID_AMBIENTE_BUNT, Look::Colourful),
    End(),
    End(),

    Popup(M, 22),
    Help(ID_HELP_FINDER, M, 23),
    Separator(),
    About(ID_APP_ABOUT, M, 25),
    WebPage(ID_WEB_PAGE, M, 26),
    MailToMaker(ID_MAIL_TO_MAKER, M, 27),
    End(),

    Popup(M, 28),
    German(ID_DEUTSCH, M, 29),
    English(ID_ENGLISCH, M, 30),
    End(),
};

} // namespace

std::span<const CommandRow> Rows() {
    return kRows;
}

std::span<const CommandItem> Table() {
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid for callers that hold on to it.
    static const std::vector<CommandItem> lines = CommandRules::Lines(kRows);
    return lines;
}

} // namespace UserdeskCommands
