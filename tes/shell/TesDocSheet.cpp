// The document's side of the address sheet: making it for the logon, the panes that follow it,
// what it asks of the window, and the address commands that open it or act on the marked
// addresses.

#include "TesDoc.h"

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

void CTesDoc::ShowSearchResultText(const QString& text) {
    m_strStatusText = text;
    if (m_pFrame)
        m_pFrame->UpdatePanes();
}

CKeyComboBox* CTesDoc::QuickSearchCombo() const {
    return m_pFrame ? m_pFrame->QuickSearchCombo() : nullptr;
}

CSheetReportFrame* CTesDoc::SheetReportFrame() const {
    return m_pReportFrame;
}

CSheetInfoFrame* CTesDoc::SheetInfoFrame() const {
    return m_pInfoFrame;
}

void CTesDoc::OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) {
    if (WasLoggedOff())
        return;
    CAddressSheetHost::OpenAddressSheet(caption, page, mode, tesNr);
}

CDlgAdresse* CTesDoc::NewAddressSheet(const QString& caption, int page) {
    auto* sheet = new CDlgAdresse(caption, m_pFrame, page);
    sheet->Attach(this, m_pLogIn.get(), m_pIOLogIn.get(), m_pDatenschutz.get(),
                  m_pSheetAdresse.get(), m_pSheetNotiz.get(), m_pSheetDokument.get());
    // The search's result line in the count pane goes with the sheet.
    connect(sheet, &QObject::destroyed, this, [this] { m_strStatusText.clear(); });
    return sheet;
}

void CTesDoc::RetargetAddressSheet(long tesNr) {
    if (!m_bLoggedOn)
        return;
    CAddressSheetHost::RetargetAddressSheet(tesNr);
    // The report and the events follow the address all the same.
    if (m_pReportFrame)
        m_pReportFrame->ShowReport(tesNr);
    if (m_pInfoFrame)
        m_pInfoFrame->RefreshEvents(tesNr);
}

void CTesDoc::CloseAddressSheet() {
    if (!m_pSheet)
        return;
    CAddressSheetHost::CloseAddressSheet();
    if (m_pFrame && m_pFrame->QuickSearchCombo())
        m_pFrame->QuickSearchCombo()->setFocus();
}

void CTesDoc::AddressWritten(long tesNr, AddressChange change) {
    const bool added = change == AddressChange::Created || change == AddressChange::Variant;
    if (added)
        AddListRow(uint32_t(tesNr), true);
    if (change != AddressChange::None)
        AddToHistory(tesNr);
    if (m_pCache)
        m_pCache->Invalidate();
    // The sheet goes on with a blank new address after a new one: the report is emptied.
    if (m_pReportFrame && m_pReportFrame->HasReportView())
        m_pReportFrame->ShowReport(change == AddressChange::Created ? 0 : tesNr);
    if (m_pListModel)
        m_pListModel->Redraw();
    if (m_pInfoFrame)
        m_pInfoFrame->RefreshEvents(tesNr);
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
        ApplyEvaluation(*m_filters.Evaluation());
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
        if (m_pSheet && deleted.contains(uint32_t(m_pSheet->m_nTesNr))) {
            m_pSheet->m_nTesNr = 0;
            m_pSheet->LoadAddress(-1);
            if (CTesPropertyPage* active = m_pSheet->GetActivePage())
                active->OnSetActive();
        }
        m_nCurrentTesNr = 0;
        ApplyEvaluation(*m_filters.Evaluation());
    }
}
