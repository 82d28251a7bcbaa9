#include "UserdeskDialogs.h"

#include "UserdeskCommands.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"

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

namespace {

template <class Dialog>
bool RunDialog(CLogIn* pLogIn, CIOLogIn* pIOLogIn, CTextTable* pTexts,
               const std::function<bool()>& loggedOff) {
    Dialog dlg;
    dlg.m_pLogIn = pLogIn;
    dlg.m_pIOLogIn = pIOLogIn;
    if constexpr (requires { dlg.m_pTexts; })
        dlg.m_pTexts = pTexts;
    if (!loggedOff())
        dlg.DoModal();
    return true;
}

} // namespace

bool Run(int id, CUserdeskDoc*, CLogIn* pLogIn, CIOLogIn* pIOLogIn, CTextTable* pTexts,
         const std::function<bool()>& loggedOff) {
    switch (id) {
    case ID_BENUTZER_VERWALTEN:
        return RunDialog<CDlgBenutzer>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_BENUTZERGRUPPEN:
        return RunDialog<CDlgBenutzergruppen>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_ZUWEISUNGEN:
        return RunDialog<CDlgGruppenzuweisung>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_ADMINISTRATOR:
        return RunDialog<CDlgAdministrator>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_LOGDATEIEN:
        return RunDialog<CDlgLogdateien>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_SQL_SKRIPT:
        return RunDialog<CDlgSqlSkript>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_DATENSCHUTZ:
        // A stock without the privacy table has nothing to release.
        if (pLogIn && pLogIn->Datenschutz == 0) {
            CServices::Messages().Show(pTexts->GetMsgText(1017), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
            return true;
        }
        return RunDialog<CDlgDatenschutz>(pLogIn, pIOLogIn, pTexts, loggedOff);
    case ID_DATENIMPORT: {
        CDlgImport dlg;
        dlg.m_pLogIn = pLogIn;
        dlg.m_pIOLogIn = pIOLogIn;
        // Every step checks the logon again: a forced logoff ends the import.
        dlg.m_loggedOff = loggedOff;
        if (!loggedOff()) {
            CWaitCursor wait;
            dlg.DoModal();
        }
        return true;
    }
    case ID_NEUER_ADRESSENSTAMM:
        return RunDialog<CDlgNeuerAdressenstamm>(pLogIn, pIOLogIn, pTexts, loggedOff);
    default:
        return false;
    }
}

} // namespace UserdeskDialogs
