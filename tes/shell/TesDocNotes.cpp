// The note search and the follow-up list of the document: both dialogs reach the document
// through the small interface they declare.

#include "TesDoc.h"

#include "MainFrame.h"

#include "DlgNotizSuche.h"
#include "DlgWiedervorlage.h"
#include "MessageBox.h"
#include "NotesDocument.h"
#include "Services.h"
#include "filters/Auswertung.h"

#include <utility>

// The document as the two dialogs see it.
class CTesNotesHost : public CNotesDocument {
public:
    explicit CTesNotesHost(CTesDoc& doc) : m_doc(doc) {}

    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CExDatabase* FirstConnection() const override { return m_doc.Logon().FirstConnection(); }
    CTextTable* Texts() const override { return m_doc.Texts(); }
    QString FormatInternalAddress(const CAdresse& address) override {
        return m_doc.Logon().FormatInternalAddress(address);
    }
    void OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) override {
        m_doc.SheetHost().OpenAddressSheet(caption, page, mode, tesNr);
    }
    void ShowAddressNumbers(const QList<uint32_t>& ids) override {
        m_doc.List().ShowAddressNumbers(ids);
    }
    // The list shows the addresses with follow-ups due; the base set in force before is kept
    // for the overview list to return to.
    void ShowFollowUpAddresses() override;

private:
    CTesDoc& m_doc;
};

namespace TesDocNotesLocal {

// The evaluation's base set of the addresses with follow-ups due.
constexpr int kFollowUpBaseSet = -2;

} // namespace TesDocNotesLocal

void CTesNotesHost::ShowFollowUpAddresses() {
    using namespace TesDocNotesLocal;
    CAuswertung* evaluation = m_doc.Layouts().Evaluation();
    if (!m_doc.IsLoggedOn() || !evaluation)
        return;
    // Asked again while the list shows them, the kind before stays the one to return to.
    if (evaluation->FILTERART != kFollowUpBaseSet)
        m_doc.List().ViewState().RememberBaseSet(evaluation->FILTERART);
    evaluation->FILTERART = kFollowUpBaseSet;
    // The list no longer shows the collection pool, whose commands would act on what it
    // does not show.
    if (m_doc.List().ShowsCollectionPool()) {
        m_doc.List().SetPoolView(false);
        m_doc.List().RelabelPoolCommand();
    }
    m_doc.Layouts().ApplyEvaluation(*evaluation);
}

void CTesDoc::OnNotizsuche() {
    if (!m_bLoggedOn)
        return;
    CTesNotesHost host(*this);
    CDlgNotizSuche dialog(m_pWindows->Frame());
    dialog.m_pDoc = &host;
    dialog.DoModal();
}

int CTesDoc::RunFollowUpList() {
    if (!m_bLoggedOn)
        return 0;
    CTesNotesHost host(*this);
    // Nothing due (the common case at a logon): no dialog is built.
    QList<CNotizZeile> rows = CDlgWiedervorlage::DueRows(&host);
    if (rows.isEmpty())
        return 0;
    CDlgWiedervorlage dialog(m_pWindows->Frame());
    dialog.m_pDoc = &host;
    dialog.SetDueRows(std::move(rows));
    return dialog.DoModal();
}

void CTesDoc::OnWiedervorlage() {
    if (RunFollowUpList() == 0)
        CServices::Messages().Show(Msg(362), MessageButtons::Ok, MessageIcon::Information);
}
