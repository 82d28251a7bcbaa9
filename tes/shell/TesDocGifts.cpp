// The document's gift commands: the gift management of the campaigns running today, whose
// recipients can become the address list, and one gift for every red-marked address.

#include "TesDoc.h"

#include "DlgGeschenkAktion.h"
#include "DlgGeschenke.h"
#include "MainFrame.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

// The document as the gift management sees it: a campaign's recipients become the list, and
// "Überblicksliste" returns to the base set before.
class CTesGiftsHost : public CGeschenkeDocument {
public:
    explicit CTesGiftsHost(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    void ApplyFilterArt(int filterArt) override;

private:
    CTesDoc& m_doc;
};

void CTesDoc::OnGeschenkeverwaltung() {
    if (WasLoggedOff())
        return;
    CTesGiftsHost gifts(*this);
    CDlgGeschenke dialog(m_pWindows->Frame());
    dialog.m_pDoc = &gifts;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pDB = m_pLogon->FirstConnection();
    dialog.DoModal();
}

void CTesDoc::OnRoteAdressenBeschenken() {
    if (WasLoggedOff() || !m_pList->TakeMarkedNumbers(614))
        return;
    const QList<int32_t> marked(m_pList->MarkedNumbers().cbegin(), m_pList->MarkedNumbers().cend());
    CDlgGeschenkAktion dialog(m_pWindows->Frame());
    dialog.m_pTexts = m_pTexts;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    dialog.m_pMarked = &marked;
    dialog.DoModal();
}

void CTesGiftsHost::ApplyFilterArt(int filterArt) {
    CAuswertung* evaluation = m_doc.Layouts().Evaluation();
    if (!evaluation || m_doc.WasLoggedOff())
        return;
    // The base set of the list is kept for "Überblicksliste"; coming from the collection pool or
    // from another campaign's recipients, the one kept before stays.
    if (evaluation->FILTERART >= 0)
        m_doc.List().ViewState().RememberBaseSet(evaluation->FILTERART);
    evaluation->FILTERART = filterArt;
    if (m_doc.List().ShowsCollectionPool()) {
        m_doc.List().SetPoolView(false);
        m_doc.List().RelabelPoolCommand();
    }
    m_doc.Layouts().ApplyEvaluation(*evaluation);
}
