#include "TesDoc.h"

#include "AddressListModel.h"
#include "AddressVariants.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "TesCommands.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "logon/IOLogIn.h"

#include "Ambiente.h"
#include "MessageBox.h"
#include "Services.h"

#include <algorithm>

void CTesDoc::RelabelMenus(int language) {
    CProgramDoc::RelabelMenus(language);
    if (m_pFrame && m_pFrame->Menus())
        RelabelPoolCommand();
    if (m_pReportFrame)
        m_pReportFrame->RelabelSections();

    if (m_bLoggedOn) {
        Layouts().RefillLayoutCombo();
        // The captions are read again in another language only; the logon reads them itself
        // after its first relabel, and its last one finds them in the language in force.
        if (m_nListsLanguage != 0 && m_nListsLanguage != language) {
            LoadFieldLists();
            LoadAttributeLists(false);
        }
        // The formatter names the address kinds in the language in force.
        LoadKindNames();
        m_pListModel->Redraw();
    }

    if (m_pReportFrame) {
        m_pReportFrame->ShowToolBar(true);
        if (m_pReportFrame->HasReportView())
            m_pReportFrame->ShowReport(m_nCurrentTesNr);
    }
    if (m_pInfoFrame && m_pInfoFrame->HasEventView()) {
        m_pInfoFrame->ShowToolBar(true);
        m_pInfoFrame->RefreshEvents(m_nCurrentTesNr);
    }

    // The message pane's message in the language now in force; a free text stays as it is.
    if (m_nStatusMessage > 0)
        SetStatusMessage(m_nStatusMessage, m_strStatusSuffix);

    // The look again, so that the renamed menus are drawn in it.
    Ambiente::Apply(Ambiente::Current());
    if (m_pFrame)
        m_pFrame->update();
}

void CTesDoc::AddToHistory(long tesNr) {
    m_addressHistory.Add(tesNr);
}

void CTesDoc::OnVorherigeBenutzteAdresse() {
    const long tesNr = m_addressHistory.StepBack();
    if (tesNr != 0 && MoveToAddress(tesNr, 0) == 0)
        CServices::Messages().Show(Msg(1063));
}

void CTesDoc::OnNaechsteBenutzteAdresse() {
    const long tesNr = m_addressHistory.StepForward();
    if (tesNr != 0 && MoveToAddress(tesNr, 0) == 0)
        CServices::Messages().Show(Msg(1063));
}

// The document as the variant steps see it: the address table, the list's current row.
class CTesVariantHost : public CVariantHost {
public:
    explicit CTesVariantHost(CTesDoc& doc) : m_doc(doc) {}

    CIOAdressen* AddressTable() const override { return m_doc.m_pIOAdressen.get(); }
    CAdresse* WorkRecord() const override { return m_doc.m_pAdresse1.get(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    long CurrentTesNr() const override { return m_doc.CurrentTesNr(); }
    bool CurrentRowAddress(long* tesNr) const override {
        const CAdressCache* cache = m_doc.Cache();
        if (!cache)
            return false;
        const QList<uint32_t>& ids = cache->Ids();
        const int row = m_doc.CurrentRow();
        *tesNr = row >= 1 && row <= std::min(m_doc.RowCount(), int(ids.size()))
                     ? long(ids.at(row - 1))
                     : m_doc.CurrentTesNr();
        return true;
    }
    int MoveToAddress(long tesNr) override { return m_doc.MoveToAddress(tesNr, 0); }

private:
    CTesDoc& m_doc;
};

void CTesDoc::OnGeheZuOriginal() {
    CTesVariantHost host(*this);
    CAddressVariants(host).GoToOriginal();
}

void CTesDoc::OnNaechsteVariante() {
    CTesVariantHost host(*this);
    CAddressVariants(host).Next();
}

void CTesDoc::OnVorherigeVariante() {
    CTesVariantHost host(*this);
    CAddressVariants(host).Previous();
}

bool CTesDoc::LoadLookupLists() {
    if (!m_pIOLogIn)
        return true;
    // An empty table empties its list; the readers leave a list alone when they find no row.
    CExDatabase* db = m_pIOLogIn->GetDB1();
    SetStatusMessage(245);
    m_lookups.ReadLetterSalutations(db);
    SetStatusMessage(166);
    m_lookups.ReadSalutations(db);
    SetStatusMessage(573);
    m_lookups.ReadPositions(db);
    SetStatusMessage(231);
    m_lookups.ReadProfessions(db);
    SetStatusMessage(649);
    m_lookups.ReadTitles(db);
    SetStatusMessage(514);
    m_lookups.ReadAdditions(db);
    return true;
}
