// The two commands that change the collection pool at once: "Suchen und Ersetzen..." and
// "Attributsverteilung...", on the document through the dialogs' pool interface.

#include "TesDoc.h"

#include "FTesInfo.h"
#include "MainFrame.h"

#include "DlgAttrVerteilung.h"
#include "DlgErsetzen.h"
#include "LogIn.h"
#include "PoolDocument.h"
#include "address/AdressCache.h"
#include "filters/Auswertung.h"
#include "history/IOInfoData.h"

namespace TesDocReplaceLocal {

// What the pool dialogs ask, answered by the document.
class PoolDocument : public CPoolDocument {
public:
    // Keeps only a reference, so the document has to outlive this object.
    explicit PoolDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    QList<uint32_t> ListNumbers() const override { return m_doc.List().ListNumbers(); }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    // Any protection value other than 0 counts as protected.
    bool IsProtected(int field, const CAdresse& address) override {
        return m_doc.Logon().GetSchutz(field, address) != 0;
    }
    bool AddEvent(const QList<int32_t>& tesNrs, int process, int type,
                  const QString& details) override {
        // Without a history nothing is written and the info window is left alone.
        CInfoData* history = m_doc.Logon().InfoData();
        if (!history)
            return false;
        const bool written = history->AddEvent(tesNrs, process, type, details);
        // The refresh happens whether or not the writing succeeded, and for the list's current
        // address, not for the numbers passed in.
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
        return written;
    }
    void RefreshList() override {
        // The cache is invalidated before the evaluation is applied again, so that the list is not
        // rebuilt on records cached before the change.
        if (CAdressCache* cache = m_doc.Logon().Cache())
            cache->Invalidate();
        if (CAuswertung* evaluation = m_doc.Layouts().Evaluation())
            m_doc.Layouts().ApplyEvaluation(*evaluation);
    }

private:
    CTesDoc& m_doc;
};

// The two dialogs share their opening.
template <class Dialog> void RunPoolDialog(CTesDoc& doc, Dialog& dialog) {
    // Lives on this stack frame, which suffices because DoModal() returns only when the dialog is
    // closed. The caller's dialog outlives it, so the dialog's destructor must not use m_pDoc.
    PoolDocument pool(doc);
    dialog.m_pDoc = &pool;
    dialog.m_pLogIn = doc.LogIn();
    dialog.m_pIOLogIn = doc.IOLogIn();
    // The dialog already exists at this point but is not shown without a valid logon.
    if (!doc.IsLoggedOn() || doc.WasLoggedOff())
        return;
    dialog.DoModal();
}

} // namespace TesDocReplaceLocal

void CTesDoc::OnSuchenUndErsetzen() {
    CDlgErsetzen dialog(m_pWindows->Frame());
    TesDocReplaceLocal::RunPoolDialog(*this, dialog);
}

void CTesDoc::OnAttributsverteilung() {
    CDlgAttrVerteilung dialog(m_pWindows->Frame());
    TesDocReplaceLocal::RunPoolDialog(*this, dialog);
}
