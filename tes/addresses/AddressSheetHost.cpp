/*
 * Keeps one address sheet and decides whether a request reuses, rebuilds or creates it.
 * OpenAddressSheet gives an existing sheet its mode and address through SetSheetMode and then
 * activates the page; without a sheet, the derived class makes one in NewAddressSheet. m_pSheet is
 * a QPointer and turns null when the sheet is deleted, so it is tested again after calls that can
 * end the sheet.
 */
#include "AddressSheetHost.h"

#include "Anschrift.h"
#include "DlgAdresse.h"
#include "LogIn.h"

CDlgAdresse* CAddressSheetHost::AddressSheet() const {
    return m_pSheet.data();
}

void CAddressSheetHost::OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) {
    // A sheet built before the language was switched is built anew in the language now in
    // force, its tabs and labels with it; one that holds unsaved changes is kept as it is.
    if (m_pSheet && m_pSheet->m_pLogIn && m_pSheet->Language() != m_pSheet->m_pLogIn->Sprache &&
        !m_pSheet->IsModified()) {
        m_pSheet->ReleaseLock();
        // This clears m_pSheet, so the call goes on to build a new sheet below.
        CloseAddressSheet();
    }
    if (m_pSheet) {
        if (page == CDlgAdresse::PageAnschrift && mode == CDlgAdresse::ModeNew && tesNr == 0) {
            m_pSheet->Anschrift()->m_nFreshRecord = 1;
            m_pSheet->m_bNewPrepared = false;
        }
        SetSheetMode(m_pSheet->m_nMode, mode, tesNr);
        if (!m_pSheet)
            return;
        m_pSheet->SetTitle(caption);
        // A page outside the sheet becomes the nearest one: with 6 pages, 9 gives 5.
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
    CDlgAdresse* sheet = NewAddressSheet(caption, qBound(0, page, 5));
    if (!sheet)
        return;
    sheet->m_nTesNr = tesNr;
    sheet->m_nMode = mode;
    sheet->Anschrift()->m_nFreshRecord = 1;
    // Set before Create, so that AddressSheet() already returns the sheet while Create runs.
    m_pSheet = sheet;
    if (!sheet->Create()) {
        m_pSheet = nullptr;
        delete sheet;
    }
}

void CAddressSheetHost::RetargetAddressSheet(long tesNr) {
    if (!m_pSheet)
        return;
    m_pSheet->m_nPrevTesNr = m_pSheet->m_nTesNr;
    m_pSheet->m_nTesNr = tesNr;
    m_pSheet->m_nMode = CDlgAdresse::ModeEdit;
    m_pSheet->LoadAddress(tesNr);
    // Only after LoadAddress, so that the page is activated for the new address.
    if (CTesPropertyPage* active = m_pSheet->GetActivePage())
        active->OnSetActive();
}

void CAddressSheetHost::SetSheetMode(int oldMode, int newMode, long tesNr) {
    CDlgAdresse* sheet = m_pSheet;
    if (!sheet)
        return;
    // Changes are asked about only when the mode differs; a refusal leaves mode and address
    // untouched.
    if (oldMode != newMode && !sheet->QueryDiscardChanges())
        return;
    sheet->m_nMode = newMode;
    long target = tesNr;
    if (oldMode == CDlgAdresse::ModeSearch && newMode == CDlgAdresse::ModeEdit) {
        // With search results the sheet's own address wins over tesNr.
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
    // Cleared only here, because the change from search to edit above still reads it.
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

void CAddressSheetHost::CloseAddressSheet() {
    CDlgAdresse* sheet = m_pSheet;
    if (!sheet)
        return;
    // Cleared first, so that a nested call during DestroyWindow finds no sheet and returns.
    // deleteLater lets code of the sheet that led here finish before the object goes.
    m_pSheet = nullptr;
    sheet->DestroyWindow();
    sheet->deleteLater();
}

void CAddressSheetHost::DropAddressSheet() {
    if (!m_pSheet)
        return;
    m_pSheet->close();
    // Still set when close() did not end the sheet; then it is unlocked and taken away regardless.
    if (m_pSheet) {
        m_pSheet->ReleaseLock();
        CloseAddressSheet();
    }
}
