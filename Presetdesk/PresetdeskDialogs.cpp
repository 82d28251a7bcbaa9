#include "PresetdeskDialogs.h"

#include "PresetdeskCommands.h"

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

using namespace PresetdeskCommands;

namespace PresetdeskDialogs {

namespace {

template <class Dialog>
bool RunDialog(CLogIn* pLogIn, CIOLogIn* pIOLogIn, const std::function<bool()>& loggedOff) {
    Dialog dlg;
    dlg.m_pLogIn = pLogIn;
    dlg.m_pIOLogIn = pIOLogIn;
    if (!loggedOff())
        dlg.DoModal();
    return true;
}

} // namespace

bool Run(int id, CPresetdeskDoc*, CLogIn* pLogIn, CIOLogIn* pIOLogIn,
         const std::function<bool()>& loggedOff) {
    switch (id) {
    case ID_ANREDEN:
        return RunDialog<CDlgAnreden>(pLogIn, pIOLogIn, loggedOff);
    case ID_BRIEFANREDEN:
        return RunDialog<CDlgBriefanreden>(pLogIn, pIOLogIn, loggedOff);
    case ID_BERUFE:
        return RunDialog<CDlgBerufe>(pLogIn, pIOLogIn, loggedOff);
    case ID_POSITIONEN:
        return RunDialog<CDlgPositionen>(pLogIn, pIOLogIn, loggedOff);
    case ID_TITEL:
        return RunDialog<CDlgTitel>(pLogIn, pIOLogIn, loggedOff);
    case ID_NAMENSZUSAETZE:
        return RunDialog<CDlgNamenszusaetze>(pLogIn, pIOLogIn, loggedOff);
    case ID_FELDNAMEN:
        return RunDialog<CDlgFeldnamen>(pLogIn, pIOLogIn, loggedOff);
    case ID_AUSGABEFORMATE:
        return RunDialog<CDlgAusgabeformate>(pLogIn, pIOLogIn, loggedOff);
    case ID_ETIKETTEN:
        return RunDialog<CDlgEtiketten>(pLogIn, pIOLogIn, loggedOff);
    case ID_PELLFORM_VORGABEN:
        return RunDialog<CDlgAbsenderVorgaben>(pLogIn, pIOLogIn, loggedOff);
    case ID_ABSENDERDATEN:
        return RunDialog<CDlgAbsenderdaten>(pLogIn, pIOLogIn, loggedOff);
    case ID_GLOBALE_EINSTELLUNGEN:
        return RunDialog<CDlgGlobalEinst>(pLogIn, pIOLogIn, loggedOff);
    case ID_VORGAENGE:
        return RunDialog<CDlgVorgaenge>(pLogIn, pIOLogIn, loggedOff);
    case ID_GESCHENK_ARTIKEL:
        return RunDialog<CDlgGeschenkartikel>(pLogIn, pIOLogIn, loggedOff);
    case ID_GESCHENK_AKTIONEN:
        return RunDialog<CDlgAktionen>(pLogIn, pIOLogIn, loggedOff);
    case ID_GESCHENK_STATISTIKEN:
        return RunDialog<CDlgStatistiken>(pLogIn, pIOLogIn, loggedOff);
    case ID_QUALITAET:
        return RunDialog<CDlgQualitaet>(pLogIn, pIOLogIn, loggedOff);
    case ID_ATTRIBUTE:
        return RunDialog<CDlgAttribute>(pLogIn, pIOLogIn, loggedOff);
    case ID_KOMMUNIKATION:
        return RunDialog<CDlgKommMedien>(pLogIn, pIOLogIn, loggedOff);
    case ID_LAENDERCODES:
        return RunDialog<CDlgLaendercodes>(pLogIn, pIOLogIn, loggedOff);
    case ID_VERKNUEPFUNGEN:
        return RunDialog<CDlgAnredeVerknuepfung>(pLogIn, pIOLogIn, loggedOff);
    default:
        return false;
    }
}

} // namespace PresetdeskDialogs
