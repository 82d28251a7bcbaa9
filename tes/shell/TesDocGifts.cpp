// The document's gift commands: the gift management of the campaigns running today, whose
// recipients can become the address list, and one gift for every red-marked address.

#include "TesDoc.h"

#include "DlgGeschenkAktion.h"
#include "DlgGeschenke.h"
#include "MainFrame.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

void CTesDoc::OnGeschenkeverwaltung() {
    if (WasLoggedOff())
        return;
    CDlgGeschenke dialog(m_pFrame);
    dialog.m_pDoc = this;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pDB = FirstConnection();
    dialog.DoModal();
}

void CTesDoc::OnRoteAdressenBeschenken() {
    if (WasLoggedOff() || !TakeMarkedNumbers(614))
        return;
    const QList<int32_t> marked(m_markedNumbers.cbegin(), m_markedNumbers.cend());
    CDlgGeschenkAktion dialog(m_pFrame);
    dialog.m_pTexts = m_pTexts;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    dialog.m_pMarked = &marked;
    dialog.DoModal();
}

void CTesDoc::ApplyFilterArt(int filterArt) {
    if (!m_pAuswertung || WasLoggedOff())
        return;
    // The base set of the list is kept for "Überblicksliste"; coming from the collection pool or
    // from another campaign's recipients, the one kept before stays.
    if (m_pAuswertung->FILTERART >= 0)
        m_nRememberedBaseSet = m_pAuswertung->FILTERART;
    m_pAuswertung->FILTERART = filterArt;
    if (m_bPoolView) {
        m_bPoolView = false;
        RelabelPoolCommand();
    }
    ApplyEvaluation(*m_pAuswertung);
}
