#include "TesDoc.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesView.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "WaitCursor.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "filters/Auswertung.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOSortFilter.h"
#include "filters/SortFilter.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"

#include <QColor>
#include <QComboBox>

#include <algorithm>

namespace TesDocListLocal {

// A width of -1 in a layout is the grid's standard width.
constexpr int kStandardWidth = 150;
// Field codes from here on are attribute columns.
constexpr int kFirstAttributeCode = 250;
const QColor kCurrentRowFrame(0, 20, 255);
const QColor kAscendingInterior(180, 220, 255);
const QColor kDescendingInterior(255, 220, 220);

Qt::Alignment AlignmentOf(int code) {
    if (code == 2)
        return Qt::AlignRight;
    if (code >= kFirstAttributeCode)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace TesDocListLocal

void CTesDoc::SetupListColumns() {
    if (!m_bLoggedOn)
        return;
    m_nColumns = 0;
    // The cache reads only the shown columns: new columns need new records.
    if (m_pCache)
        m_pCache->Invalidate();
    m_listColumns.Read(Layouts().ListLayout().columnSlots);
    m_nColumns = m_listColumns.Count();

    CAddressListModel& grid = *m_pListModel;
    grid.SetLocked(true);
    grid.SetColCount(m_nColumns);
    grid.SetRowCount(m_nRowCount);
    for (int c = 1; c <= m_nColumns; ++c) {
        int& width = Layouts().ListLayout().columnWidths[size_t(c - 1)];
        if (width < 0)
            width = TesDocListLocal::kStandardWidth;
        grid.SetColumnWidth(c, width);
        grid.SetColumnAlignment(c, TesDocListLocal::AlignmentOf(m_listColumns.Codes()[c - 1]));
    }
    grid.SetLocked(false);
    // There is no address sheet that could keep its address.
    m_nCurrentTesNr = 0;
}

QString CTesDoc::GetListCellText(int row, int column) {
    if (!m_pCache || !m_bLoggedOn || column < 1 || column > m_listColumns.Count())
        return {};
    const int code = m_listColumns.Codes()[column - 1];
    if (row == 0)
        return m_fieldCaptions.value(code);
    if (!m_pFormatierer)
        return {};
    // Every cell reads its own row's address (from the cache, as a rule, where it is formatted
    // in place), so that no cell shows what another row left in a record.
    const CAdresse* address = m_pCache->Row(row - 1, m_listColumns.Codes());
    if (!address)
        return {};
    const QString text = m_pFormatierer->GetFieldText(*address, code);
    return code == 21 || code == 67 ? TrimmedStart(text) : text;
}

int CTesDoc::MoveToAddress(long tesNr, int offset, int) {
    if (!m_pCache)
        return 0;
    const QList<uint32_t>& ids = m_pCache->Ids();
    const int rows = std::min(m_nRowCount, int(ids.size()));
    int start = 0;
    if (tesNr == -1) {
        start = m_nCurrentRow;
    } else {
        for (int r = 1; r <= rows; ++r) {
            if (long(ids[r - 1]) == tesNr) {
                start = r;
                break;
            }
        }
        if (start == 0)
            return 0;
    }

    int target = start + offset;
    CAddressListModel& grid = *m_pListModel;
    const bool wasLocked = grid.IsLocked();
    grid.SetLocked(true);
    if (target >= 1 && target <= rows) {
        ClearCurrentRowMark();
        grid.ScrollToRow(target);
        grid.SetFramedRow(target, TesDocListLocal::kCurrentRowFrame);
        m_nCurrentRow = target;
        const long shown = long(ids[target - 1]);
        // The current address is the one of the current row: the sheet's commands open it.
        m_nCurrentTesNr = shown;
        if (m_pReportFrame)
            m_pReportFrame->ShowReport(shown);
        if (m_pInfoFrame)
            m_pInfoFrame->RefreshEvents(shown);
    } else {
        target = 0;
    }
    grid.SetLocked(wasLocked);
    grid.RedrawRow(target);
    return 1;
}

void CTesDoc::ClearCurrentRowMark() {
    if (m_nCurrentRow > 0)
        m_pListModel->SetFramedRow(0, Qt::black);
    m_nCurrentRow = 0;
}

void CTesDoc::ShowAddressNumbers(const QList<uint32_t>& ids) {
    if (!m_bLoggedOn || !m_pCache)
        return;
    m_nRowCount = m_pCache->SetIds(ids);
    // The rows now hold other addresses: a mark would name the wrong one.
    m_pListModel->ClearMarks();
    ClearCurrentRowMark();
    SetupListColumns();
}

void CTesDoc::AddListRow(uint32_t tesNr, bool show) {
    if (!m_pCache)
        return;
    m_pCache->AppendId(tesNr);
    // The count follows the ids at once, so that the new row can be moved to before the next
    // selection counts again.
    m_nRowCount = m_pCache->GetCount();
    if (!show)
        return;
    SetupListColumns();
    m_pListModel->ScrollToRow(m_nRowCount);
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
    Layouts().ApplyReportFont(false);
}

void CTesDoc::AttachInfoFrame() {
    if (!m_pFrame || !m_pFrame->InfoFrame())
        return;
    m_pInfoFrame = m_pFrame->InfoFrame();
    m_pInfoFrame->SetDoc(this, m_pLogIn.get(), m_pIOLogIn.get());
    m_pInfoFrame->ShowToolBar(true);
    m_pInfoFrame->CreateEventView();
}

void CTesDoc::SortByColumn(bool ascending) {
    if (!m_bLoggedOn || !Layouts().Evaluation() || !Layouts().Filters().SortFilter() ||
        !Layouts().Filters().IOSortFilter())
        return;
    const int c = m_listColumns.Clicked();
    if (c < 1 || c > m_nColumns)
        return;
    const int code = m_listColumns.Codes()[c - 1];
    if (code >= TesDocListLocal::kFirstAttributeCode) {
        CServices::Messages().Show(Msg(885));
        return;
    }

    ClearCurrentRowMark();
    CAddressListModel& grid = *m_pListModel;
    grid.SetLocked(true);
    grid.ClearInteriors();
    CWaitCursor wait;
    Layouts().Filters().IOSortFilter()->Read(0, QString(), Layouts().Filters().SortFilter());
    Layouts().Filters().SortFilter()->USERNR = kInternalUser;
    Layouts().Filters().SortFilter()->FELDNR1 = ascending ? code : -code;
    Layouts().Evaluation()->SORTNAME = kInternal;
    Layouts().Evaluation()->SORTUSERNR = kInternalUser;
    Layouts().ApplyEvaluation(*Layouts().Evaluation());
    if (!m_bLoggedOn) {
        grid.SetLocked(false);
        return;
    }
    grid.SetColumnInterior(c, ascending ? TesDocListLocal::kAscendingInterior
                                        : TesDocListLocal::kDescendingInterior);
    grid.SetLocked(false);
    grid.Redraw();
    m_nSortedColumn = c;
    if (m_pCache && m_pAdresse2)
        m_pCache->GetAdresse(0, m_listColumns.Codes(), m_pAdresse2.get());
}

void CTesDoc::OnSpalteEntfernen() {
    if (!m_bLoggedOn || WasLoggedOff())
        return;
    const int c = m_listColumns.Clicked();
    if (m_nColumns <= 2 || c < 1 || c > m_nColumns)
        return;
    CAddressListModel& grid = *m_pListModel;
    if (m_nSortedColumn >= 2 && m_nSortedColumn <= m_nColumns)
        grid.SetColumnInterior(m_nSortedColumn, Qt::white);
    m_nSortedColumn = 0;
    for (int i = c - 1; i < m_nColumns - 1; ++i) {
        Layouts().ListLayout().columnSlots[size_t(i)] =
            Layouts().ListLayout().columnSlots[size_t(i + 1)];
        Layouts().ListLayout().columnWidths[size_t(i)] =
            Layouts().ListLayout().columnWidths[size_t(i + 1)];
    }
    Layouts().ListLayout().columnSlots[size_t(m_nColumns - 1)] = QStringLiteral("000000");
    Layouts().ListLayout().columnWidths[size_t(m_nColumns - 1)] = 0;
    grid.RemoveColumn(c);
    SetupListColumns();
    grid.Redraw();
    Layouts().SelectComboEntry(-1);
    Layouts().SetUnsavedLayoutOutput();
}

int CTesDoc::SortDirection() const {
    if (!Layouts().Evaluation())
        return 1;
    int field = 0;
    if (Layouts().Evaluation()->SORTUSERNR == kInternalUser &&
        StripBlanked(Layouts().Evaluation()->SORTNAME) == kInternal) {
        field = Layouts().Filters().SortFilter() ? Layouts().Filters().SortFilter()->FELDNR1 : 0;
    } else if (Layouts().Evaluation()->SORTUSERNR != 0 && Layouts().Filters().IOSortFilter()) {
        CSortFilter stored;
        Layouts().Filters().IOSortFilter()->Read(Layouts().Evaluation()->SORTUSERNR,
                                                 StripBlanked(Layouts().Evaluation()->SORTNAME),
                                                 &stored);
        field = stored.FELDNR1;
    }
    return field < 0 ? -1 : 1;
}

QString CTesDoc::BuildListSelectSQL() {
    if (!m_bLoggedOn || !Layouts().Filters().IOEvaluations() || !Layouts().Evaluation())
        return {};
    return Layouts().Filters().BuildSelectSQL(m_pLogIn.get(), *Layouts().Evaluation(),
                                              m_pFormatterDocument->kindNames);
}

bool CTesDoc::TakeRow(int row) {
    if (!m_bLoggedOn || !m_pCache || !m_pAdresse2)
        return false;
    if (!m_pCache->GetAdresse(row - 1, m_listColumns.Codes(), m_pAdresse2.get()))
        return false;
    m_nCurrentTesNr = long(m_pAdresse2->TESNR);
    return true;
}
