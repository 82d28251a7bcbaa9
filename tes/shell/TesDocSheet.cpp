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
#include "StatusPanes.h"
#include "TesBerichtView.h"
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
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    const QStringList& FieldCaptions() const override { return m_doc.Logon().FieldCaptions(); }
    const CSheetLookups& Lookups() const override { return m_doc.Logon().Lookups(); }
    void ReadLookupList(CSheetLookups::List list) override { m_doc.Logon().ReadLookupList(list); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    int GetSchutz(int field, const CAdresse& address) override {
        return m_doc.Logon().GetSchutz(field, address);
    }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    CInfoData* InfoData() const override { return m_doc.Logon().InfoData(); }
    int MoveToAddress(long tesNr, int offset, int unused) override {
        return m_doc.List().MoveToAddress(tesNr, offset, unused);
    }
    int CurrentRow() const override { return m_doc.List().CurrentRow(); }
    long CurrentTesNr() const override { return m_doc.List().CurrentTesNr(); }
    CAddressListModel* ListModel() const override { return m_doc.List().ListModel(); }
    CAdressCache* Cache() const override { return m_doc.Logon().Cache(); }
    void AddListRow(uint32_t tesNr, bool show) override { m_doc.List().AddListRow(tesNr, show); }
    void ShowAddressNumbers(const QList<uint32_t>& ids) override {
        m_doc.List().ShowAddressNumbers(ids);
    }
    CSuchFilter* SearchFilter() const override { return m_doc.Layouts().SearchFilter(); }
    CIOSuchFilter* IOSearchFilter() const override { return m_doc.Layouts().IOSearchFilter(); }
    CAuswertung* Evaluation() const override { return m_doc.Layouts().Evaluation(); }
    void ApplyEvaluation(CAuswertung& evaluation) override {
        m_doc.Layouts().ApplyEvaluation(evaluation);
    }
    void SetStatusText(const QString& text) const override { m_doc.StatusPanes().SetText(text); }
    void ShowSearchResultText(const QString& text) override {
        m_doc.StatusPanes().SetSearchResult(text);
        if (m_doc.Windows().Frame())
            m_doc.Windows().Frame()->UpdatePanes();
    }
    CKeyComboBox* QuickSearchCombo() const override {
        return m_doc.Windows().Frame() ? m_doc.Windows().Frame()->QuickSearchCombo() : nullptr;
    }
    CSheetReportFrame* SheetReportFrame() const override { return m_doc.Windows().ReportFrame(); }
    CSheetInfoFrame* SheetInfoFrame() const override { return m_doc.Windows().InfoFrame(); }
    bool ReadsClipboardAddress() const override { return m_doc.m_bZurodEzad; }
    void OnAdresseAendern() override { m_doc.OnAnschrift(); }
    void AddToHistory(long tesNr) override { m_doc.List().AddToHistory(tesNr); }
    void AddressWritten(long tesNr, AddressChange change) override;

    // Not after an administrator ended the logon meanwhile.
    void OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) override {
        if (m_doc.WasLoggedOff())
            return;
        CAddressSheetHost::OpenAddressSheet(caption, page, mode, tesNr);
    }
    // The sheet follows the list; the report and the events follow the address all the same.
    void RetargetAddressSheet(long tesNr) override;
    // The keyboard goes back to the list, on the address the sheet was on.
    void CloseAddressSheet() override;

protected:
    CDlgAdresse* NewAddressSheet(const QString& caption, int page) override;

private:
    // The address the closing sheet leaves as the list's current one: the one it shows, or in
    // new mode the last one it made (it shows the next, blank one); 0 to keep the list's.
    long AddressOfClosingSheet() const;

    CTesDoc& m_doc;
    // The last address the open sheet made (new addresses and variants).
    long m_lastMade = 0;
};

CDlgAdresse* CTesSheetHost::NewAddressSheet(const QString& caption, int page) {
    // A sheet opened anew offers what the defaults program added meanwhile (salutations,
    // titles, countries, ...), as the output menu does with its formats.
    m_doc.Logon().LoadLookupLists(true);
    m_doc.Logon().LoadCountryData();
    auto* sheet = new CDlgAdresse(caption, m_doc.Windows().Frame(), page);
    sheet->Attach(this, m_doc.LogIn(), m_doc.IOLogIn(), m_doc.Logon().Privacy(),
                  m_doc.Logon().SheetAddress(), m_doc.Logon().SheetNote(),
                  m_doc.Logon().SheetDocument());
    // The search's result line in the count pane goes with the sheet.
    CTesDoc* doc = &m_doc;
    QObject::connect(sheet, &QObject::destroyed, doc,
                     [doc] { doc->StatusPanes().SetSearchResult(QString()); });
    return sheet;
}

void CTesSheetHost::RetargetAddressSheet(long tesNr) {
    if (!m_doc.IsLoggedOn())
        return;
    CAddressSheetHost::RetargetAddressSheet(tesNr);
    if (m_doc.Windows().ReportFrame())
        m_doc.Windows().ReportFrame()->ShowReport(tesNr);
    if (m_doc.Windows().InfoFrame())
        m_doc.Windows().InfoFrame()->RefreshEvents(tesNr);
}

long CTesSheetHost::AddressOfClosingSheet() const {
    const long shown = m_pSheet->m_pAdresse ? long(m_pSheet->m_pAdresse->TESNR) : 0;
    if (m_pSheet->m_nMode == CDlgAdresse::ModeNew || shown < 1)
        return m_lastMade;
    return m_pSheet->m_nMode == CDlgAdresse::ModeSearch ? 0 : shown;
}

void CTesSheetHost::CloseAddressSheet() {
    if (!m_pSheet)
        return;
    const long tesNr = AddressOfClosingSheet();
    m_lastMade = 0;
    CAddressSheetHost::CloseAddressSheet();
    // Up, Down and Space act on the list at once, and Alt+A opens that address again.
    if (tesNr > 0 && m_doc.IsLoggedOn())
        m_doc.List().MoveToAddress(tesNr, 0);
    if (CMainFrame* frame = m_doc.Windows().Frame()) {
        frame->activateWindow();
        frame->FocusListView();
    }
}

void CTesSheetHost::AddressWritten(long tesNr, AddressChange change) {
    const bool added = change == AddressChange::Created || change == AddressChange::Variant;
    if (added) {
        m_doc.List().AddListRow(uint32_t(tesNr), true);
        m_lastMade = tesNr;
    }
    if (change != AddressChange::None)
        m_doc.List().AddToHistory(tesNr);
    if (m_doc.Logon().Cache())
        m_doc.Logon().Cache()->Invalidate();
    // The sheet goes on with a blank new address after a new one: the report is emptied.
    if (m_doc.Windows().ReportFrame() && m_doc.Windows().ReportFrame()->HasReportView())
        m_doc.Windows().ReportFrame()->ShowReport(change == AddressChange::Created ? 0 : tesNr);
    if (m_doc.List().ListModel())
        m_doc.List().ListModel()->Redraw();
    if (m_doc.Windows().InfoFrame())
        m_doc.Windows().InfoFrame()->RefreshEvents(tesNr);
}

std::unique_ptr<CAddressSheetHost> MakeTesSheetHost(CTesDoc& doc) {
    return std::make_unique<CTesSheetHost>(doc);
}

void CTesDoc::OnAnschrift() {
    OnAddressPage(CDlgAdresse::PageAnschrift);
}

void CTesDoc::OnAddressPage(int page) {
    if (WasLoggedOff())
        return;
    // Without a current address the page would show no address, and a save on it would make
    // one of what was typed there.
    const long tesNr = m_pList->CurrentTesNr();
    if (tesNr < 1) {
        CServices::Messages().Show(Msg(1049), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    m_pSheetHost->OpenAddressSheet(Msg(133), page, CDlgAdresse::ModeEdit, tesNr);
}

void CTesDoc::OnAdresseNeu() {
    m_bZurodEzad = false;
    m_pSheetHost->OpenAddressSheet(Msg(523), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeNew, 0);
}

void CTesDoc::OnZurodEzad() {
    // The mark lasts while the command opens the sheet: the address page reads the clipboard.
    m_bZurodEzad = true;
    m_pSheetHost->OpenAddressSheet(Msg(523), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeNew, 0);
    m_bZurodEzad = false;
}

void CTesDoc::OnAdresseSuchen() {
    if (WasLoggedOff())
        return;
    if (m_pWindows->Frame()) {
        if (CKeyComboBox* combo = m_pWindows->Frame()->QuickSearchCombo()) {
            const QString text = combo->currentText();
            if (!text.isEmpty() && combo->findText(text, Qt::MatchFixedString) < 0)
                combo->addItem(text);
        }
    }
    m_pSheetHost->OpenAddressSheet(Msg(130), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeSearch,
                                   0);
}

void CTesDoc::OnInSammelpoolAufnehmen() {
    if (WasLoggedOff() || !m_pList->TakeMarkedNumbers(619))
        return;
    CWaitCursor wait;
    m_pLogon->PoolRecord()->USERNR = m_pLogIn->UserNr;
    if (m_pList->ShowsCollectionPool()) {
        const bool removed =
            m_pLogon->PoolTable()->RemoveList(*m_pLogon->PoolRecord(), m_pList->MarkedNumbers());
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
        if (removed)
            CServices::Messages().Show(Msg(730), MessageButtons::Ok, MessageIcon::Information);
    } else {
        QList<uint32_t> added = m_pList->MarkedNumbers();
        if (m_pLogon->PoolTable()->AddList(*m_pLogon->PoolRecord(), &added))
            CServices::Messages().Show(Msg(584), MessageButtons::Ok, MessageIcon::Information);
    }
}

void CTesDoc::OnRoteAdressenLoeschen() {
    if (WasLoggedOff() || !m_pList->TakeMarkedNumbers(600))
        return;
    CWaitCursor wait;
    // An address the open sheet shows is deleted only when its lock is this user's.
    QList<uint32_t> deleted;
    if (m_pLogon->AddressTable()->DeleteListAsk(m_pLogIn.get(), m_pList->MarkedNumbers(),
                                                &deleted) ||
        !deleted.isEmpty()) {
        CDlgAdresse* sheet = m_pSheetHost->AddressSheet();
        if (sheet && deleted.contains(uint32_t(sheet->m_nTesNr))) {
            sheet->m_nTesNr = 0;
            sheet->LoadAddress(-1);
            if (CTesPropertyPage* active = sheet->GetActivePage())
                active->OnSetActive();
        }
        m_pList->SetCurrentTesNr(0);
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
        // The report shows no address that is gone: the list's current one, or none.
        CFTesBericht* report = m_pWindows->ReportFrame();
        if (report && report->HasReportView() &&
            deleted.contains(uint32_t(report->ReportView()->ReportTesNr())))
            report->ShowReport(m_pList->CurrentTesNr());
    }
}
