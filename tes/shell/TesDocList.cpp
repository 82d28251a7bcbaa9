#include "TesDoc.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "TesCommands.h"
#include "TesDocTopics.h"
#include "TesView.h"
#include "address/AdressCache.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

// The document as the list sees it: the logon's cache, records and lists, the layout and the
// filters in force, the panes that follow the current address.
class CTesAddressListHost : public CAddressListHost {
public:
    explicit CTesAddressListHost(CTesDoc& doc) : m_doc(doc) {}

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    CTextTable* Texts() const override { return m_doc.Texts(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CAdressCache* Cache() const override { return m_doc.Cache(); }
    CAdresse* CurrentRecord() const override { return m_doc.CurrentRecord(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Formatter(); }
    const QStringList& FieldCaptions() const override { return m_doc.FieldCaptions(); }
    const QStringList& KindNames() const override { return m_doc.FormatterDocument().kindNames; }
    CListLayout& Layout() override { return m_doc.m_listLayout; }
    CTesFilters& Filters() override { return m_doc.Filters(); }
    void ApplyEvaluation(CAuswertung& evaluation) override { m_doc.ApplyEvaluation(evaluation); }
    void FollowAddress(long tesNr) override {
        if (CFTesBericht* report = m_doc.ReportFrame())
            report->ShowReport(tesNr);
        if (CFTesInfo* info = m_doc.InfoFrame())
            info->RefreshEvents(tesNr);
    }
    QAction* PoolCommandAction() const override {
        CMainFrame* frame = m_doc.Frame();
        return frame && frame->Menus() ? frame->Menus()->Action(TesCommands::ID_ROTE_IN_SAMMELPOOL)
                                       : nullptr;
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CAddressList> MakeTesAddressList(CTesDoc& doc) {
    return std::make_unique<CAddressList>(std::make_unique<CTesAddressListHost>(doc));
}

void CTesDoc::FindListView() {
    if (m_pFrame && m_pFrame->View())
        m_pView = m_pFrame->View();
}

void CTesDoc::AttachReportFrame() {
    if (!m_pFrame || !m_pFrame->ReportFrame())
        return;
    m_pReportFrame = m_pFrame->ReportFrame();
    m_pReportFrame->SetDoc(m_pReportDocument.get());
    m_pReportFrame->ShowToolBar(true);
    m_pReportFrame->CreateReportView();
    ApplyReportFont(false);
}

void CTesDoc::AttachInfoFrame() {
    if (!m_pFrame || !m_pFrame->InfoFrame())
        return;
    m_pInfoFrame = m_pFrame->InfoFrame();
    m_pInfoFrame->SetDoc(this, m_pLogIn.get(), m_pIOLogIn.get());
    m_pInfoFrame->ShowToolBar(true);
    m_pInfoFrame->CreateEventView();
}

void CTesDoc::ApplyColumnChange() {
    if (!m_bLoggedOn)
        return;
    if (m_pCache)
        m_pCache->Invalidate();
    m_pList->SetupListColumns();
    m_pList->ListModel()->SetLocked(false);
    m_pList->ListModel()->Redraw();
    SelectComboEntry(-1);
    SetUnsavedLayoutOutput();
}

void CTesDoc::OnSpalteEntfernen() {
    if (!m_bLoggedOn || WasLoggedOff())
        return;
    CAddressList& list = *m_pList;
    const int columns = list.ColumnCount();
    const int c = list.ClickedColumn();
    if (columns <= 2 || c < 1 || c > columns)
        return;
    CAddressListModel& grid = *list.ListModel();
    list.ClearSortedColumn();
    for (int i = c - 1; i < columns - 1; ++i) {
        m_listLayout.columnSlots[size_t(i)] = m_listLayout.columnSlots[size_t(i + 1)];
        m_listLayout.columnWidths[size_t(i)] = m_listLayout.columnWidths[size_t(i + 1)];
    }
    m_listLayout.columnSlots[size_t(columns - 1)] = QStringLiteral("000000");
    m_listLayout.columnWidths[size_t(columns - 1)] = 0;
    grid.RemoveColumn(c);
    list.SetupListColumns();
    grid.Redraw();
    SelectComboEntry(-1);
    SetUnsavedLayoutOutput();
}

void CTesDoc::SetUnsavedLayoutOutput() {
    if (!m_filters.Evaluation())
        return;
    m_filters.Evaluation()->OUTART = 1;
    m_filters.Evaluation()->OUTNAME = kInternal;
    m_filters.Evaluation()->OUTUSERNR = kInternalUser;
}

void CTesDoc::TakeListLayout() {
    if (!m_bLoggedOn || !m_pView)
        return;
    CAddressListModel& grid = *m_pList->ListModel();
    grid.SetLocked(true);
    for (int c = 1; c <= m_pList->ColumnCount() && c <= kSlots; ++c) {
        const int width = m_pView->isColumnHidden(c - 1) ? 0 : m_pView->columnWidth(c - 1);
        m_listLayout.columnWidths[size_t(c - 1)] = width;
        grid.SetColumnWidth(c, width);
    }
    grid.SetLocked(false);
}
