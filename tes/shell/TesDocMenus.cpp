#include "TesDoc.h"

#include "AddressListModel.h"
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

#include <QComboBox>

void CTesDoc::RelabelMenus(int language) {
    CProgramDoc::RelabelMenus(language);
    if (m_pFrame && m_pFrame->Menus())
        RelabelPoolCommand();
    if (m_pReportFrame)
        m_pReportFrame->RelabelSections();

    if (m_bLoggedOn) {
        QComboBox* combo = m_pFrame ? m_pFrame->LayoutCombo() : nullptr;
        const int selected = combo ? combo->currentIndex() : -1;
        FillLayoutCombo();
        if (combo && selected >= 0 && selected < combo->count())
            combo->setCurrentIndex(selected);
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

void CTesDoc::OnGeheZuOriginal() {
    if (!m_pIOAdressen || !m_pAdresse1 || m_nCurrentTesNr <= 0)
        return;
    m_pIOAdressen->Read(m_nCurrentTesNr, m_pAdresse1.get());
    const int original = m_pIOAdressen->FindOrgTesNr(m_pAdresse1->ADRESSE);
    if (original > 0)
        MoveToAddress(original, 0);
}

QList<uint32_t> CTesDoc::VariantFamily(long* candidate) {
    QList<uint32_t> family;
    if (!m_pIOAdressen || !m_pAdresse1 || !m_pCache || m_nCurrentTesNr <= 0)
        return family;
    m_pIOAdressen->Read(m_nCurrentTesNr, m_pAdresse1.get());
    const int original = m_pIOAdressen->FindOrgTesNr(m_pAdresse1->ADRESSE);
    if (original <= 0)
        return family;
    // From the current row while it lies in the list, unless that row is of another family.
    const QList<uint32_t>& ids = m_pCache->Ids();
    *candidate = m_nCurrentRow >= 1 && m_nCurrentRow <= std::min(m_nRowCount, int(ids.size()))
                     ? long(ids.at(m_nCurrentRow - 1))
                     : m_nCurrentTesNr;
    if (*candidate != m_nCurrentTesNr) {
        CAdresse row;
        m_pIOAdressen->Read(*candidate, &row);
        if (m_pIOAdressen->FindOrgTesNr(row.ADRESSE) != original)
            *candidate = m_nCurrentTesNr;
    }
    m_pAdresse1->TESNR = original;
    m_pIOAdressen->ListVarianten(m_pLogIn.get(), *m_pAdresse1, &family, nullptr);
    // The list's first entry stands for the original itself.
    if (!family.isEmpty())
        family[0] = uint32_t(original);
    return family;
}

void CTesDoc::OnNaechsteVariante() {
    long candidate = 0;
    const QList<uint32_t> family = VariantFamily(&candidate);
    const qsizetype count = family.size();
    for (qsizetype i = 0; i + 1 < count; ++i) {
        if (long(family.at(i)) == candidate) {
            MoveToAddress(long(family.at(i + 1)), 0);
            return;
        }
    }
    // Outside the family (or on its last variant, which stays): to the first variant.
    if (count > 1 && long(family.last()) != candidate)
        MoveToAddress(long(family.at(1)), 0);
}

void CTesDoc::OnVorherigeVariante() {
    long candidate = 0;
    const QList<uint32_t> family = VariantFamily(&candidate);
    for (qsizetype i = family.size() - 1; i >= 1; --i) {
        if (long(family.at(i)) == candidate) {
            // From the first variant back to the original.
            MoveToAddress(long(family.at(i - 1)), 0);
            return;
        }
    }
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
