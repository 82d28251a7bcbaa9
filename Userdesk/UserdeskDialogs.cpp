/*
 * Maps a command id to its dialog and runs it with the logon, the texts and the logoff check that
 * the caller supplies. Most dialogs go through RunProgramDialog, whose answer is passed on; the
 * privacy and import commands have steps of their own first.
 */
#include "UserdeskDialogs.h"

#include "UserdeskCommands.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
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

using namespace UserdeskCommands;

namespace UserdeskDialogs {

bool Run(int id, CUserdeskDoc*, CLogIn* pLogIn, CIOLogIn* pIOLogIn, CTextTable* pTexts,
         const std::function<bool()>& loggedOff) {
    switch (id) {
    case ID_BENUTZER_VERWALTEN:
        return RunProgramDialog<CDlgBenutzer>(pLogIn, pIOLogIn, loggedOff, pTexts);
    case ID_BENUTZERGRUPPEN:
        return RunProgramDialog<CDlgBenutzergruppen>(pLogIn, pIOLogIn, loggedOff, pTexts);
    case ID_ZUWEISUNGEN:
        return RunProgramDialog<CDlgGruppenzuweisung>(pLogIn, pIOLogIn, loggedOff, pTexts);
    case ID_ADMINISTRATOR:
        return RunProgramDialog<CDlgAdministrator>(pLogIn, pIOLogIn, loggedOff, pTexts);
    case ID_LOGDATEIEN:
        return RunProgramDialog<CDlgLogdateien>(pLogIn, pIOLogIn, loggedOff, pTexts);
    case ID_SQL_SKRIPT:
        return RunProgramDialog<CDlgSqlSkript>(pLogIn, pIOLogIn, loggedOff, pTexts);
    case ID_DATENSCHUTZ:
        // A stock without the privacy table has nothing to release.
        if (pLogIn && pLogIn->Datenschutz == 0) {
            // Here pTexts is dereferenced, so it must not be null. The command counts as handled
            // although no dialog opens, hence true.
            CServices::Messages().Show(pTexts->GetMsgText(1017), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
            return true;
        }
        return RunProgramDialog<CDlgDatenschutz>(pLogIn, pIOLogIn, loggedOff, pTexts);
    // The braces are needed: without them the jump to a later case would cross the initialisation
    // of dlg.
    case ID_DATENIMPORT: {
        CDlgImport dlg;
        dlg.m_pLogIn = pLogIn;
        dlg.m_pIOLogIn = pIOLogIn;
        // Every step checks the logon again: a forced logoff ends the import.
        dlg.m_loggedOff = loggedOff;
        // An empty loggedOff would throw std::bad_function_call here. True from it skips the
        // dialog, yet Run still answers true.
        if (!loggedOff()) {
            CWaitCursor wait;
            dlg.DoModal();
        }
        return true;
    }
    case ID_NEUER_ADRESSENSTAMM:
        return RunProgramDialog<CDlgNeuerAdressenstamm>(pLogIn, pIOLogIn, loggedOff, pTexts);
    default:
        return false;
    }
}

} // namespace UserdeskDialogs
