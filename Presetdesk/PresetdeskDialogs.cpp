/*
 * Chooses the editor class for a command id and leaves building, checking and showing it to
 * RunProgramDialog. The choice has to be a switch with one call per case, because the class is a
 * template argument and must be known at compile time. The handlers in the command table pair the
 * same ids with the same editors, so a changed or added pair belongs in both places to keep them
 * in step.
 */
#include "PresetdeskDialogs.h"

#include "PresetdeskCommands.h"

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

using namespace PresetdeskCommands;

namespace PresetdeskDialogs {

// The document parameter has no name because nothing here uses it; the editors get only the two
// logon objects and the session check. The check is passed on uncalled, so the moment of asking is
// left to RunProgramDialog, and its result goes back to the caller unchanged.
bool Run(int id, CPresetdeskDoc*, CLogIn* pLogIn, CIOLogIn* pIOLogIn,
         const std::function<bool()>& loggedOff) {
    switch (id) {
    case ID_ANREDEN:
        return RunProgramDialog<CDlgAnreden>(pLogIn, pIOLogIn, loggedOff);
    case ID_BRIEFANREDEN:
        return RunProgramDialog<CDlgBriefanreden>(pLogIn, pIOLogIn, loggedOff);
    case ID_BERUFE:
        return RunProgramDialog<CDlgBerufe>(pLogIn, pIOLogIn, loggedOff);
    case ID_POSITIONEN:
        return RunProgramDialog<CDlgPositionen>(pLogIn, pIOLogIn, loggedOff);
    case ID_TITEL:
        return RunProgramDialog<CDlgTitel>(pLogIn, pIOLogIn, loggedOff);
    case ID_NAMENSZUSAETZE:
        return RunProgramDialog<CDlgNamenszusaetze>(pLogIn, pIOLogIn, loggedOff);
    case ID_FELDNAMEN:
        return RunProgramDialog<CDlgFeldnamen>(pLogIn, pIOLogIn, loggedOff);
    case ID_AUSGABEFORMATE:
        return RunProgramDialog<CDlgAusgabeformate>(pLogIn, pIOLogIn, loggedOff);
    case ID_ETIKETTEN:
        return RunProgramDialog<CDlgEtiketten>(pLogIn, pIOLogIn, loggedOff);
    case ID_PELLFORM_VORGABEN:
        return RunProgramDialog<CDlgAbsenderVorgaben>(pLogIn, pIOLogIn, loggedOff);
    case ID_ABSENDERDATEN:
        return RunProgramDialog<CDlgAbsenderdaten>(pLogIn, pIOLogIn, loggedOff);
    case ID_GLOBALE_EINSTELLUNGEN:
        return RunProgramDialog<CDlgGlobalEinst>(pLogIn, pIOLogIn, loggedOff);
    case ID_VORGAENGE:
        return RunProgramDialog<CDlgVorgaenge>(pLogIn, pIOLogIn, loggedOff);
    case ID_GESCHENK_ARTIKEL:
        return RunProgramDialog<CDlgGeschenkartikel>(pLogIn, pIOLogIn, loggedOff);
    case ID_GESCHENK_AKTIONEN:
        return RunProgramDialog<CDlgAktionen>(pLogIn, pIOLogIn, loggedOff);
    case ID_GESCHENK_STATISTIKEN:
        return RunProgramDialog<CDlgStatistiken>(pLogIn, pIOLogIn, loggedOff);
    case ID_QUALITAET:
        return RunProgramDialog<CDlgQualitaet>(pLogIn, pIOLogIn, loggedOff);
    case ID_ATTRIBUTE:
        return RunProgramDialog<CDlgAttribute>(pLogIn, pIOLogIn, loggedOff);
    case ID_KOMMUNIKATION:
        return RunProgramDialog<CDlgKommMedien>(pLogIn, pIOLogIn, loggedOff);
    case ID_LAENDERCODES:
        return RunProgramDialog<CDlgLaendercodes>(pLogIn, pIOLogIn, loggedOff);
    case ID_VERKNUEPFUNGEN:
        return RunProgramDialog<CDlgAnredeVerknuepfung>(pLogIn, pIOLogIn, loggedOff);
    default:
        // Commands without an editor end here, for example ID_PLZ_AKTUALISIEREN, whose table row
        // calls a document method, or the clipboard commands. No dialog has been built and the
        // session check has not been called.
        return false;
    }
}

} // namespace PresetdeskDialogs
