// The document's view commands: the collection pool and the overview lists, the address of the
// context row into the pool or out of it, the division of the main window and the DIN 5008
// mode of the address blocks.

#include "TesDoc.h"

#include "CommandMenus.h"
#include "DialogResults.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesOutput.h"
#include "TesView.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/IOSammelpool.h"
#include "address/Sammelpool.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

#include <QAction>
#include <QComboBox>
#include <QSplitter>

namespace TesDocViewLocal {

// The texts of "Rote Adressen in Sammelpool" outside and inside the collection pool.
constexpr int kAddMarkedText = 121, kRemoveMarkedText = 124;
// The name of the list's print job and of its PDF file: "Listendruck".
constexpr int kListDocument = 990;

} // namespace TesDocViewLocal

using namespace TesDocViewLocal;
using namespace TesCommands;

void CTesDoc::OnSammelpoolLeeren() {
    if (!m_pIOSammelpool || !m_pLogIn)
        return;
    if (CServices::Messages().Show(Msg(701), MessageButtons::YesNo, MessageIcon::Question) != IDYES)
        return;
    m_pIOSammelpool->Clear(*m_pLogIn);
}

void CTesDoc::OnSammelpool() {
    if (!Layouts().Evaluation())
        return;
    m_bPoolView = true;
    m_viewState.EnterPool(Layouts().Evaluation()->FILTERART);
    RelabelPoolCommand();
    Layouts().Evaluation()->FILTERART = -1;
    Layouts().ApplyEvaluation(*Layouts().Evaluation());
}

void CTesDoc::OnUeberblicksliste(bool indented) {
    if (!Layouts().Evaluation())
        return;
    // From the pool, the follow-ups or a campaign's recipients the list runs again.
    const bool fromOtherSet = m_bPoolView || Layouts().Evaluation()->FILTERART <= -2;
    Layouts().Evaluation()->FILTERART =
        m_viewState.ChooseOverview(indented, Layouts().Evaluation()->FILTERART);
    if (CTesView* view = m_pFrame ? m_pFrame->View() : nullptr)
        view->SetMergeCells(indented);
    // The pool view ends before the selection runs, so that the list's counts and menus see
    // the overview list.
    m_bPoolView = false;
    RelabelPoolCommand();
    if (fromOtherSet)
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
}

void CTesDoc::RelabelPoolCommand() {
    QAction* action =
        m_pFrame && m_pFrame->Menus() ? m_pFrame->Menus()->Action(ID_ROTE_IN_SAMMELPOOL) : nullptr;
    if (action && m_pTexts)
        action->setText(TesCommands::Text(*m_pTexts, TesCommands::kMenuTexts,
                                          m_bPoolView ? kRemoveMarkedText : kAddMarkedText));
}

void CTesDoc::OnAdresseInSammelpool() {
    if (!m_pCache || !m_pIOSammelpool || !m_pSammelpool || !m_pLogIn)
        return;
    const QList<uint32_t>& ids = m_pCache->Ids();
    if (m_nContextRow < 1 || m_nContextRow > ids.size())
        return;
    m_pSammelpool->TESNR = ids.at(m_nContextRow - 1);
    m_pSammelpool->USERNR = m_pLogIn->UserNr;
    // The message follows only what was done; a failure is the connection's message.
    if (m_bPoolView) {
        const bool removed = m_pIOSammelpool->Remove(*m_pSammelpool);
        if (Layouts().Evaluation())
            Layouts().ApplyEvaluation(*Layouts().Evaluation());
        if (removed)
            CServices::Messages().Show(Msg(729), MessageButtons::Ok, MessageIcon::Information);
    } else if (m_pIOSammelpool->Add(*m_pSammelpool)) {
        CServices::Messages().Show(Msg(344), MessageButtons::Ok, MessageIcon::Information);
    }
}

void CTesDoc::OnFensterteilung(int id) {
    QSplitter* splitter = m_pFrame ? m_pFrame->InnerSplitter() : nullptr;
    if (!splitter || splitter->count() < 2)
        return;
    const int width =
        m_pFrame->centralWidget() ? m_pFrame->centralWidget()->width() : m_pFrame->width();
    if (id == ID_NUR_LISTE)
        splitter->setSizes({width, 0});
    else if (id == ID_NUR_BERICHT)
        splitter->setSizes({0, width});
    else
        splitter->setSizes({width / 2, width / 2});
    m_viewState.SetDivision(id);
}

void CTesDoc::OnDin5008(int mode) {
    if (!m_pLogIn)
        return;
    m_pLogIn->SetDinModus(mode);
    if (m_pReportFrame && m_pReportFrame->HasReportView())
        m_pReportFrame->ShowReport(m_nCurrentTesNr);
}

void CTesDoc::OnSeitenlayoutEinrichten() {
    if (!m_pView)
        return;
    CTesBerichtView* report =
        m_pReportFrame && m_pReportFrame->HasReportView() ? m_pReportFrame->ReportView() : nullptr;
    m_printSetup.EditPageLayout(*m_pView, report, m_pFrame);
}

void CTesDoc::OnDruckereinrichtung() {
    if (!m_pView)
        return;
    m_printSetup.EditPrinter(*m_pView, m_pFrame, Msg(kListDocument));
}

void CTesDoc::OnReportPrint(int id) {
    CTesBerichtView* view = m_pReportFrame ? m_pReportFrame->ReportView() : nullptr;
    if (!view || !m_pOutput->HasDefaultPrinter())
        return;
    if (id == ID_SEITENANSICHT_BERICHTE)
        view->PrintPreviewReports();
    else if (id == ID_DRUCKEN_BERICHTE)
        view->PrintReports();
    else if (id == ID_DRUCKEN_ATTRIBUTSLISTE)
        view->PrintAttributeList();
}
