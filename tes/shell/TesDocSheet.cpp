// The document's side of the address sheet: making it, re-targeting it, its modes, taking it
// away, and the address commands that open it or act on the marked addresses.

#include "TesDoc.h"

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
#include "address/IOAdressen.h"
#include "address/IOSammelpool.h"
#include "address/Sammelpool.h"
#include "filters/Auswertung.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"

#include <QLineEdit>

CDlgAdresse* CTesDoc::AddressSheet() const {
    return m_pSheet.data();
}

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

void CTesDoc::AddressWritten(long, AddressChange) {
    // The sheet's save brings the list, the report and the events up to date itself.
}

void CTesDoc::OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) {
    if (WasLoggedOff())
        return;
    if (m_pSheet) {
        if (page == CDlgAdresse::PageAnschrift && mode == CDlgAdresse::ModeNew && tesNr == 0) {
            m_pSheet->Anschrift()->m_nFreshRecord = 1;
            m_pSheet->m_bNewPrepared = false;
        }
        SetSheetMode(m_pSheet->m_nMode, mode, tesNr);
        if (!m_pSheet)
            return;
        m_pSheet->SetTitle(caption);
        const int index = qBound(0, page, m_pSheet->GetPageCount() - 1);
        // The page runs its activation again for the new mode or address.
        if (m_pSheet->GetActiveIndex() == index) {
            if (CTesPropertyPage* active = m_pSheet->GetActivePage())
                active->OnSetActive();
        } else {
            m_pSheet->SetActivePage(index);
        }
        m_pSheet->raise();
        m_pSheet->activateWindow();
        return;
    }
    auto* sheet = new CDlgAdresse(caption, m_pFrame, qBound(0, page, 5));
    sheet->Attach(this, m_pLogIn.get(), m_pIOLogIn.get(), m_pDatenschutz.get(),
                  m_pSheetAdresse.get(), m_pSheetNotiz.get(), m_pSheetDokument.get());
    sheet->m_nTesNr = tesNr;
    sheet->m_nMode = mode;
    sheet->Anschrift()->m_nFreshRecord = 1;
    m_pSheet = sheet;
    // The search's result line in the count pane goes with the sheet.
    connect(sheet, &QObject::destroyed, this, [this] { m_strStatusText.clear(); });
    if (!sheet->Create()) {
        m_pSheet = nullptr;
        delete sheet;
    }
}

void CTesDoc::RetargetAddressSheet(long tesNr) {
    if (!m_bLoggedOn)
        return;
    if (m_pSheet) {
        m_pSheet->m_nPrevTesNr = m_pSheet->m_nTesNr;
        m_pSheet->m_nTesNr = tesNr;
        m_pSheet->m_nMode = CDlgAdresse::ModeEdit;
        m_pSheet->LoadAddress(tesNr);
        if (CTesPropertyPage* active = m_pSheet->GetActivePage())
            active->OnSetActive();
    }
    if (m_pReportFrame)
        m_pReportFrame->ShowReport(tesNr);
    if (m_pInfoFrame)
        m_pInfoFrame->RefreshEvents(tesNr);
}

void CTesDoc::SetSheetMode(int oldMode, int newMode, long tesNr) {
    CDlgAdresse* sheet = m_pSheet;
    if (!sheet)
        return;
    if (oldMode != newMode && !sheet->QueryDiscardChanges())
        return;
    sheet->m_nMode = newMode;
    long target = tesNr;
    if (oldMode == CDlgAdresse::ModeSearch && newMode == CDlgAdresse::ModeEdit) {
        if (sheet->m_bSearchResults) {
            target = sheet->m_nTesNr;
        } else {
            RetargetAddressSheet(tesNr);
            if (!m_pSheet)
                return;
        }
    } else if (oldMode == CDlgAdresse::ModeNew && newMode == CDlgAdresse::ModeEdit) {
        target = 0;
    } else if (oldMode == CDlgAdresse::ModeNew && newMode == CDlgAdresse::ModeNew) {
        sheet->Anschrift()->m_nFreshRecord = 1;
        sheet->m_bNewPrepared = false;
    }
    sheet->m_nTesNr = target;
    sheet->m_bSearchResults = false;
    if (oldMode == CDlgAdresse::ModeSearch && newMode == CDlgAdresse::ModeNew) {
        sheet->Anschrift()->m_nFreshRecord = 0;
        sheet->m_bNewPrepared = false;
        return;
    }
    if (newMode == CDlgAdresse::ModeSearch) {
        sheet->Anschrift()->m_nFreshRecord = 1;
        sheet->m_bNewPrepared = true;
    }
    // Into edit mode for an address (also on one of its notes): the sheet shows it.
    if ((newMode == CDlgAdresse::ModeEdit || newMode > CDlgAdresse::ModeNote) && target > 0 &&
        sheet->m_pAdresse && sheet->m_pAdresse->TESNR != target)
        sheet->LoadAddress(target);
}

void CTesDoc::CloseAddressSheet() {
    CDlgAdresse* sheet = m_pSheet;
    if (!sheet)
        return;
    m_pSheet = nullptr;
    sheet->DestroyWindow();
    sheet->deleteLater();
    if (m_pFrame && m_pFrame->QuickSearchCombo())
        m_pFrame->QuickSearchCombo()->setFocus();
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
        ApplyEvaluation(*m_pAuswertung);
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
        ApplyEvaluation(*m_pAuswertung);
    }
}
