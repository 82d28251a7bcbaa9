#include "TesDoc.h"

#include "AddressListModel.h"
#include "AddressVariants.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "StatusPanes.h"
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
    if (m_pWindows->Frame() && m_pWindows->Frame()->Menus())
        m_pList->RelabelPoolCommand();
    if (m_pWindows->ReportFrame())
        m_pWindows->ReportFrame()->RelabelSections();

    if (m_bLoggedOn) {
        Layouts().RefillLayoutCombo();
        // The captions are read again in another language only; the logon reads them itself
        // after its first relabel, and its last one finds them in the language in force.
        m_pLogon->RelabelLists(language);
        m_pList->ListModel()->Redraw();
    }

    if (m_pWindows->ReportFrame()) {
        m_pWindows->ReportFrame()->ShowToolBar(true);
        if (m_pWindows->ReportFrame()->HasReportView())
            m_pWindows->ReportFrame()->ShowReport(m_pList->CurrentTesNr());
    }
    if (m_pWindows->InfoFrame() && m_pWindows->InfoFrame()->HasEventView()) {
        m_pWindows->InfoFrame()->ShowToolBar(true);
        m_pWindows->InfoFrame()->RefreshEvents(m_pList->CurrentTesNr());
    }

    // The message pane's message in the language now in force; a free text stays as it is.
    m_pStatusPanes->ShowMessageAgain();

    // The look again, so that the renamed menus are drawn in it.
    Ambiente::Apply(Ambiente::Current());
    if (m_pWindows->Frame())
        m_pWindows->Frame()->update();
}

void CTesDoc::OnVorherigeBenutzteAdresse() {
    const long tesNr = m_pList->AddressHistory().StepBack();
    if (tesNr != 0 && m_pList->MoveToAddress(tesNr, 0) == 0)
        CServices::Messages().Show(Msg(1063));
}

void CTesDoc::OnNaechsteBenutzteAdresse() {
    const long tesNr = m_pList->AddressHistory().StepForward();
    if (tesNr != 0 && m_pList->MoveToAddress(tesNr, 0) == 0)
        CServices::Messages().Show(Msg(1063));
}

// The document as the variant steps see it: the address table, the list's current row.
class CTesVariantHost : public CVariantHost {
public:
    explicit CTesVariantHost(CTesDoc& doc) : m_doc(doc) {}

    CIOAdressen* AddressTable() const override { return m_doc.Logon().AddressTable(); }
    CAdresse* WorkRecord() const override { return m_doc.Logon().WorkRecord(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    long CurrentTesNr() const override { return m_doc.List().CurrentTesNr(); }
    bool CurrentRowAddress(long* tesNr) const override {
        const CAdressCache* cache = m_doc.Logon().Cache();
        if (!cache)
            return false;
        const QList<uint32_t>& ids = cache->Ids();
        const int row = m_doc.List().CurrentRow();
        *tesNr = row >= 1 && row <= std::min(m_doc.List().RowCount(), int(ids.size()))
                     ? long(ids.at(row - 1))
                     : m_doc.List().CurrentTesNr();
        return true;
    }
    int MoveToAddress(long tesNr) override { return m_doc.List().MoveToAddress(tesNr, 0); }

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
