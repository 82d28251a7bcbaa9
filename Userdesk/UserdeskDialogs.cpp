#include "UserdeskDialogs.h"

#include "UserdeskCommands.h"

#include "DlgBenutzer.h"
#include "DlgBenutzergruppen.h"
#include "DlgGruppenzuweisung.h"
#include "DlgNeuerAdressenstamm.h"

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
    case ID_NEUER_ADRESSENSTAMM:
        return RunDialog<CDlgNeuerAdressenstamm>(pLogIn, pIOLogIn, pTexts, loggedOff);
    default:
        return false;
    }
}

} // namespace UserdeskDialogs
