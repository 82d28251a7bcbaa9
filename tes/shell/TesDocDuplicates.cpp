// The duplicate search of the document: the dialog reaches the document through the small
// interface it declares.

#include "TesDoc.h"

#include "FTesBericht.h"
#include "MainFrame.h"

#include "DlgDubletten.h"
#include "DuplicatesDocument.h"
#include "ProgressPopup.h"
#include "WaitCursor.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

namespace TesDocDuplicatesLocal {

// The document as the duplicate search sees it.
class DuplicatesHost : public CDuplicatesDocument {
public:
    DuplicatesHost(CTesDoc& doc, CIOLogIn* logon) : m_doc(doc), m_logon(logon) {}

    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CExDatabase* Connection() const override { return m_logon ? m_logon->GetDB3() : nullptr; }
    CTextTable* Texts() const override { return m_doc.Texts(); }
    void RefreshSelection() override { m_doc.OnAuswahlAktualisieren(); }
    void ShowReport(long tesNr) override {
        if (CFTesBericht* report = m_doc.Windows().ReportFrame(); report && report->HasReportView())
            report->ShowReport(tesNr);
    }
    int GetSchutz(int field, const CAdresse& address) override {
        return m_doc.Logon().GetSchutz(field, address);
    }

private:
    CTesDoc& m_doc;
    CIOLogIn* m_logon;
};

} // namespace TesDocDuplicatesLocal

void CTesDoc::OnDubletten() {
    if (!m_bLoggedOn || !m_pIOLogIn || WasLoggedOff())
        return;
    TesDocDuplicatesLocal::DuplicatesHost host(*this, m_pIOLogIn.get());
    CDlgDubletten dialog(m_pWindows->Frame());
    dialog.m_pDoc = &host;
    dialog.DoModal();
}

void CTesDoc::OnAuswahlAktualisieren() {
    if (!m_bLoggedOn)
        return;
    CWaitCursor wait;
    m_pLogon->LoadLookupLists();
    if (Layouts().Evaluation())
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
    // The lists' loading named each list in the status line; the refresh is done.
    StatusPanes().SetText(QString());
}
