// The document's view commands: the collection pool and the overview lists, the address of the
// context row into the pool or out of it, the division of the main window and the DIN 5008
// mode of the address blocks.

#include "TesDoc.h"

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
#include "address/AdressCache.h"
#include "address/IOSammelpool.h"
#include "address/Sammelpool.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

#include <QComboBox>
#include <QSplitter>

namespace TesDocViewLocal {

// The name of the list's print job and of its PDF file: "Listendruck".
constexpr int kListDocument = 990;

} // namespace TesDocViewLocal

using namespace TesDocViewLocal;
using namespace TesCommands;

void CTesDoc::OnSammelpoolLeeren() {
    if (!m_pLogon->PoolTable() || !m_pLogIn)
        return;
    if (CServices::Messages().Show(Msg(701), MessageButtons::YesNo, MessageIcon::Question) != IDYES)
        return;
    m_pLogon->PoolTable()->Clear(*m_pLogIn);
}

void CTesDoc::OnSammelpool() {
    if (!Layouts().Evaluation())
        return;
    m_pList->SetPoolView(true);
    m_pList->ViewState().EnterPool(Layouts().Evaluation()->FILTERART);
    m_pList->RelabelPoolCommand();
    Layouts().Evaluation()->FILTERART = -1;
    Layouts().ApplyEvaluation(*Layouts().Evaluation());
}

void CTesDoc::OnUeberblicksliste(bool indented) {
    if (!Layouts().Evaluation())
        return;
    // From the pool, the follow-ups or a campaign's recipients the list runs again.
    const bool fromOtherSet =
        m_pList->ShowsCollectionPool() || Layouts().Evaluation()->FILTERART <= -2;
    Layouts().Evaluation()->FILTERART =
        m_pList->ViewState().ChooseOverview(indented, Layouts().Evaluation()->FILTERART);
    if (CTesView* view = m_pWindows->Frame() ? m_pWindows->Frame()->View() : nullptr)
        view->SetMergeCells(indented);
    // The pool view ends before the selection runs, so that the list's counts and menus see
    // the overview list.
    m_pList->SetPoolView(false);
    m_pList->RelabelPoolCommand();
    if (fromOtherSet)
        Layouts().ApplyEvaluation(*Layouts().Evaluation());
}

void CTesDoc::OnAdresseInSammelpool() {
    if (!m_pLogon->Cache() || !m_pLogon->PoolTable() || !m_pLogon->PoolRecord() || !m_pLogIn)
        return;
    const QList<uint32_t>& ids = m_pLogon->Cache()->Ids();
    const int row = m_pList->ContextRow();
    if (row < 1 || row > ids.size())
        return;
    m_pLogon->PoolRecord()->TESNR = ids.at(row - 1);
    m_pLogon->PoolRecord()->USERNR = m_pLogIn->UserNr;
    // The message follows only what was done; a failure is the connection's message.
    if (m_pList->ShowsCollectionPool()) {
        const bool removed = m_pLogon->PoolTable()->Remove(*m_pLogon->PoolRecord());
        if (Layouts().Evaluation())
            Layouts().ApplyEvaluation(*Layouts().Evaluation());
        if (removed)
            CServices::Messages().Show(Msg(729), MessageButtons::Ok, MessageIcon::Information);
    } else if (m_pLogon->PoolTable()->Add(*m_pLogon->PoolRecord())) {
        CServices::Messages().Show(Msg(344), MessageButtons::Ok, MessageIcon::Information);
    }
}

void CTesDoc::OnFensterteilung(int id) {
    QSplitter* splitter = m_pWindows->Frame() ? m_pWindows->Frame()->InnerSplitter() : nullptr;
    if (!splitter || splitter->count() < 2)
        return;
    const int width = m_pWindows->Frame()->centralWidget()
                          ? m_pWindows->Frame()->centralWidget()->width()
                          : m_pWindows->Frame()->width();
    if (id == ID_NUR_LISTE)
        splitter->setSizes({width, 0});
    else if (id == ID_NUR_BERICHT)
        splitter->setSizes({0, width});
    else
        splitter->setSizes({width / 2, width / 2});
    m_pList->ViewState().SetDivision(id);
}

void CTesDoc::OnDin5008(int mode) {
    if (!m_pLogIn)
        return;
    m_pLogIn->SetDinModus(mode);
    if (m_pWindows->ReportFrame() && m_pWindows->ReportFrame()->HasReportView())
        m_pWindows->ReportFrame()->ShowReport(m_pList->CurrentTesNr());
}

void CTesDoc::OnSeitenlayoutEinrichten() {
    if (!m_pWindows->ListView())
        return;
    CTesBerichtView* report =
        m_pWindows->ReportFrame() && m_pWindows->ReportFrame()->HasReportView()
            ? m_pWindows->ReportFrame()->ReportView()
            : nullptr;
    m_pList->PrintSetup().EditPageLayout(*m_pWindows->ListView(), report, m_pWindows->Frame());
}

void CTesDoc::OnDruckereinrichtung() {
    if (!m_pWindows->ListView())
        return;
    m_pList->PrintSetup().EditPrinter(*m_pWindows->ListView(), m_pWindows->Frame(),
                                      Msg(kListDocument));
}

void CTesDoc::OnReportPrint(int id) {
    CTesBerichtView* view =
        m_pWindows->ReportFrame() ? m_pWindows->ReportFrame()->ReportView() : nullptr;
    if (!view || !m_pOutput->HasDefaultPrinter())
        return;
    if (id == ID_SEITENANSICHT_BERICHTE)
        view->PrintPreviewReports();
    else if (id == ID_DRUCKEN_BERICHTE)
        view->PrintReports();
    else if (id == ID_DRUCKEN_ATTRIBUTSLISTE)
        view->PrintAttributeList();
}
