// The document's side of the address sheet: making it for the logon, the panes that follow it,
// what it asks of the window, and the address commands that open it or act on the marked
// addresses.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "AddressListModel.h"
#include "Anschrift.h"
#include "DlgAdresse.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/AddressSave.h"
#include "address/AdressCache.h"
#include "address/IOAdressen.h"
#include "address/IOSammelpool.h"
#include "address/Sammelpool.h"
#include "filters/Auswertung.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"

#include <QLineEdit>

// The document as the address sheet and its pages see it: the logon, the list and the window
// around the sheet. It holds the one sheet, which it makes attached to the logon's records.
class CTesSheetHost : public CAddressSheetHost {
public:
    explicit CTesSheetHost(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    bool IsFunctionAllowed(int function) const override {
        return m_doc.IsFunctionAllowed(function);
    }
    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    QStringList AddressKindNames() const override { return m_doc.AddressKindNames(); }
    const QStringList& FieldCaptions() const override { return m_doc.FieldCaptions(); }
    const CSheetLookups& Lookups() const override { return m_doc.Lookups(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Formatter(); }
    int GetSchutz(int field, const CAdresse& address) override {
        return m_doc.GetSchutz(field, address);
    }
    int CurrentProcess() const override { return m_doc.CurrentProcess(); }
    CInfoData* InfoData() const override { return m_doc.InfoData(); }
    int MoveToAddress(long tesNr, int offset, int unused) override {
        return m_doc.MoveToAddress(tesNr, offset, unused);
    }
    int CurrentRow() const override { return m_doc.CurrentRow(); }
    long CurrentTesNr() const override { return m_doc.CurrentTesNr(); }
    CAddressListModel* ListModel() const override { return m_doc.ListModel(); }
    CAdressCache* Cache() const override { return m_doc.Cache(); }
    void AddListRow(uint32_t tesNr, bool show) override { m_doc.AddListRow(tesNr, show); }
    void ShowAddressNumbers(const QList<uint32_t>& ids) override { m_doc.ShowAddressNumbers(ids); }
    CSuchFilter* SearchFilter() const override { return m_doc.Layouts().SearchFilter(); }
    CIOSuchFilter* IOSearchFilter() const override { return m_doc.Layouts().IOSearchFilter(); }
    CAuswertung* Evaluation() const override { return m_doc.Layouts().Evaluation(); }
    void ApplyEvaluation(CAuswertung& evaluation) override {
        m_doc.Layouts().ApplyEvaluation(evaluation);
    }
    void SetStatusText(const QString& text) const override { m_doc.SetStatusText(text); }
    void ShowSearchResultText(const QString& text) override {
        m_doc.m_strStatusText = text;
        if (m_doc.m_pFrame)
            m_doc.m_pFrame->UpdatePanes();
    }
    CKeyComboBox* QuickSearchCombo() const override {
        return m_doc.m_pFrame ? m_doc.m_pFrame->QuickSearchCombo() : nullptr;
    }
    CSheetReportFrame* SheetReportFrame() const override { return m_doc.m_pReportFrame; }
    CSheetInfoFrame* SheetInfoFrame() const override { return m_doc.m_pInfoFrame; }
    bool ReadsClipboardAddress() const override { return m_doc.m_bZurodEzad; }
    void OnAdresseAendern() override { m_doc.OnAnschrift(); }
    void AddToHistory(long tesNr) override { m_doc.AddToHistory(tesNr); }
    void AddressWritten(long tesNr, AddressChange change) override;

    // The sheet follows the list; the report and the events follow the address all the same.
    void RetargetAddressSheet(long tesNr) override;
    // The focus goes back to the quick search.
    void CloseAddressSheet() override;

protected:
    CDlgAdresse* NewAddressSheet(const QString& caption, int page) override;

private:
    CTesDoc& m_doc;
};

CDlgAdresse* CTesSheetHost::NewAddressSheet(const QString& caption, int page) {
    auto* sheet = new CDlgAdresse(caption, m_doc.m_pFrame, page);
    sheet->Attach(this, m_doc.LogIn(), m_doc.IOLogIn(), m_doc.m_pDatenschutz.get(),
                  m_doc.m_pSheetAdresse.get(), m_doc.m_pSheetNotiz.get(),
                  m_doc.m_pSheetDokument.get());
    // The search's result line in the count pane goes with the sheet.
    CTesDoc* doc = &m_doc;
    QObject::connect(sheet, &QObject::destroyed, doc, [doc] { doc->m_strStatusText.clear(); });
    return sheet;
}

void CTesSheetHost::RetargetAddressSheet(long tesNr) {
    if (!m_doc.IsLoggedOn())
        return;
    CAddressSheetHost::RetargetAddressSheet(tesNr);
    if (m_doc.m_pReportFrame)
        m_doc.m_pReportFrame->ShowReport(tesNr);
    if (m_doc.m_pInfoFrame)
        m_doc.m_pInfoFrame->RefreshEvents(tesNr);
}

void CTesSheetHost::CloseAddressSheet() {
    if (!m_pSheet)
        return;
    CAddressSheetHost::CloseAddressSheet();
    if (m_doc.m_pFrame && m_doc.m_pFrame->QuickSearchCombo())
        m_doc.m_pFrame->QuickSearchCombo()->setFocus();
}

void CTesSheetHost::AddressWritten(long tesNr, AddressChange change) {
    const bool added = change == AddressChange::Created || change == AddressChange::Variant;
    if (added)
        m_doc.AddListRow(uint32_t(tesNr), true);
    if (change != AddressChange::None)
        m_doc.AddToHistory(tesNr);
    if (m_doc.m_pCache)
        m_doc.m_pCache->Invalidate();
    // The sheet goes on with a blank new address after a new one: the report is emptied.
    if (m_doc.m_pReportFrame && m_doc.m_pReportFrame->HasReportView())
        m_doc.m_pReportFrame->ShowReport(change == AddressChange::Created ? 0 : tesNr);
    if (m_doc.m_pListModel)
        m_doc.m_pListModel->Redraw();
    if (m_doc.m_pInfoFrame)
        m_doc.m_pInfoFrame->RefreshEvents(tesNr);
}

std::unique_ptr<CAddressSheetHost> MakeTesSheetHost(CTesDoc& doc) {
    return std::make_unique<CTesSheetHost>(doc);
}

CDlgAdresse* CTesDoc::AddressSheet() const {
    return m_pSheetHost->AddressSheet();
}

void CTesDoc::OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) {
    if (WasLoggedOff())
        return;
    m_pSheetHost->OpenAddressSheet(caption, page, mode, tesNr);
}

void CTesDoc::RetargetAddressSheet(long tesNr) {
    m_pSheetHost->RetargetAddressSheet(tesNr);
}

void CTesDoc::SetSheetMode(int oldMode, int newMode, long tesNr) {
    m_pSheetHost->SetSheetMode(oldMode, newMode, tesNr);
}

void CTesDoc::CloseAddressSheet() {
    m_pSheetHost->CloseAddressSheet();
}

void CTesDoc::DropAddressSheet() {
    m_pSheetHost->DropAddressSheet();
}

void CTesDoc::OnAnschrift() {
    OnAddressPage(CDlgAdresse::PageAnschrift);
}

void CTesDoc::OnAddressPage(int page) {
    if (WasLoggedOff())
        return;
    OpenAddressSheet(Msg(133), page, CDlgAdresse::ModeEdit, m_nCurrentTesNr);
}

void CTesDoc::OnAdresseNeu() {
    m_bZurodEzad = false;
    OpenAddressSheet(Msg(523), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeNew, 0);
}

void CTesDoc::OnZurodEzad() {
    // The mark lasts while the command opens the sheet: the address page reads the clipboard.
    m_bZurodEzad = true;
    OpenAddressSheet(Msg(523), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeNew, 0);
    m_bZurodEzad = false;
}

void CTesDoc::OnAdresseSuchen() {
    if (WasLoggedOff())
        return;
    if (m_pFrame) {
        if (CKeyComboBox* combo = m_pFrame->QuickSearchCombo()) {
            const QString text = combo->currentText();
            if (!text.isEmpty() && combo->findText(text, Qt::MatchFixedString) < 0)
                combo->addItem(text);
        }
    }
    OpenAddressSheet(Msg(130), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeSearch, 0);
}

bool CTesDoc::TakeMarkedNumbers(int messageWhenNone) {
    m_markedNumbers.clear();
    if (m_pFormatierer)
        m_pFormatierer->GetMarkedAddressNumbers(m_markedNumbers);
    if (!m_markedNumbers.isEmpty())
        return true;
    if (m_pFormatierer)
        CServices::Messages().Show(Msg(messageWhenNone), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
    return false;
}

void CTesDoc::OnInSammelpoolAufnehmen() {
    if (WasLoggedOff() || !TakeMarkedNumbers(619))
        return;
    CWaitCursor wait;
    m_pSammelpool->USERNR = m_pLogIn->UserNr;
    if (m_bPoolView) {
        const bool removed = m_pIOSammelpool->RemoveList(*m_pSammelpool, m_markedNumbers);
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
        if (removed)
            CServices::Messages().Show(Msg(730), MessageButtons::Ok, MessageIcon::Information);
    } else {
        QList<uint32_t> added = m_markedNumbers;
        if (m_pIOSammelpool->AddList(*m_pSammelpool, &added))
            CServices::Messages().Show(Msg(584), MessageButtons::Ok, MessageIcon::Information);
    }
}

void CTesDoc::OnRoteAdressenLoeschen() {
    if (WasLoggedOff() || !TakeMarkedNumbers(600))
        return;
    CWaitCursor wait;
    // An address the open sheet shows is deleted only when its lock is this user's.
    QList<uint32_t> deleted;
    if (m_pIOAdressen->DeleteListAsk(m_pLogIn.get(), m_markedNumbers, &deleted) ||
        !deleted.isEmpty()) {
        CDlgAdresse* sheet = AddressSheet();
        if (sheet && deleted.contains(uint32_t(sheet->m_nTesNr))) {
            sheet->m_nTesNr = 0;
            sheet->LoadAddress(-1);
            if (CTesPropertyPage* active = sheet->GetActivePage())
                active->OnSetActive();
        }
        m_nCurrentTesNr = 0;
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
    }
}
