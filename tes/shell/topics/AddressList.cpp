/*
 * Shows a selection of addresses as grid rows and keeps track of the current one. New numbers
 * enter through ShowAddressNumbers, which hands them to the host's cache and lets SetupListColumns
 * size the grid; the grid model gets its cell texts through GetListCellText. Grid rows and columns
 * count from 1, with row 0 for the captions, while the cache and the column codes count from 0.
 * Cache, record and formatter are pointers the host may return as null, so they are fetched and
 * checked in each call.
 */
#include "AddressList.h"

#include "AddressListModel.h"
#include "ListLayout.h"
#include "MessageBox.h"
#include "Services.h"
#include "SheetDocument.h"
#include "TesCommands.h"
#include "TesFilters.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "WaitCursor.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "filters/Auswertung.h"
#include "filters/IOSortFilter.h"
#include "filters/SortFilter.h"
#include "format/AdressFormatierer.h"

#include <QAction>
#include <QColor>

#include <algorithm>

namespace AddressListLocal {

// A width of -1 in a layout is the grid's standard width.
constexpr int kStandardWidth = 150;
// Field codes from here on are attribute columns.
constexpr int kFirstAttributeCode = 250;
const QColor kCurrentRowFrame(0, 20, 255);
const QColor kAscendingInterior(180, 220, 255);
const QColor kDescendingInterior(255, 220, 220);
// The texts of "Rote Adressen in Sammelpool" outside and inside the collection pool.
constexpr int kAddMarkedText = 121, kRemoveMarkedText = 124;

Qt::Alignment AlignmentOf(int code) {
    if (code == 2)
        return Qt::AlignRight;
    if (code >= kFirstAttributeCode)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace AddressListLocal

// The model's callback captures this, so the model must not ask for texts once the list is gone.
CAddressList::CAddressList(std::unique_ptr<CAddressListHost> host)
    : m_host(std::move(host)),
      m_pListModel(std::make_unique<CAddressListModel>(
          [this](int row, int column) { return GetListCellText(row, column); })) {}

CAddressList::~CAddressList() = default;

QString CAddressList::Msg(int number) const {
    CTextTable* texts = m_host->Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

void CAddressList::ClearSortedColumn() {
    if (m_nSortedColumn >= 2 && m_nSortedColumn <= m_nColumns)
        m_pListModel->SetColumnInterior(m_nSortedColumn, Qt::white);
    m_nSortedColumn = 0;
}

void CAddressList::RelabelPoolCommand() {
    QAction* action = m_host->PoolCommandAction();
    CTextTable* texts = m_host->Texts();
    if (action && texts)
        action->setText(TesCommands::Text(*texts, TesCommands::kMenuTexts,
                                          m_bPoolView ? AddressListLocal::kRemoveMarkedText
                                                      : AddressListLocal::kAddMarkedText));
}

// Must run after m_nRowCount has been set, because it is the one place here that passes the row
// count to the grid.
void CAddressList::SetupListColumns() {
    if (!m_host->IsLoggedOn())
        return;
    m_nColumns = 0;
    // The cache reads only the shown columns: new columns need new records.
    if (CAdressCache* cache = m_host->Cache())
        cache->Invalidate();
    CListLayout& layout = m_host->Layout();
    m_listColumns.Read(layout.columnSlots);
    m_nColumns = m_listColumns.Count();

    CAddressListModel& grid = *m_pListModel;
    grid.SetLocked(true);
    grid.SetColCount(m_nColumns);
    grid.SetRowCount(m_nRowCount);
    for (int c = 1; c <= m_nColumns; ++c) {
        // A reference into the host's layout: a width of -1 is replaced by 150 there too, not just
        // in the grid.
        int& width = layout.columnWidths[size_t(c - 1)];
        if (width < 0)
            width = AddressListLocal::kStandardWidth;
        grid.SetColumnWidth(c, width);
        grid.SetColumnAlignment(c, AddressListLocal::AlignmentOf(m_listColumns.Codes()[c - 1]));
    }
    grid.SetLocked(false);
    // There is no address sheet that could keep its address.
    m_nCurrentTesNr = 0;
}

// Column c shows the field code at index c - 1, and row r the address at index r - 1 of the cache.
// An empty text is the answer whenever the logon, the column, the formatter or the address is
// missing.
QString CAddressList::GetListCellText(int row, int column) {
    CAdressCache* cache = m_host->Cache();
    if (!cache || !m_host->IsLoggedOn() || column < 1 || column > m_listColumns.Count())
        return {};
    const int code = m_listColumns.Codes()[column - 1];
    if (row == 0)
        return m_host->FieldCaptions().value(code);
    CAdressFormatierer* formatter = m_host->Formatter();
    if (!formatter)
        return {};
    // Every cell reads its own row's address (from the cache, as a rule, where it is formatted
    // in place), so that no cell shows what another row left in a record.
    const CAdresse* address = cache->Row(row - 1, m_listColumns.Codes());
    if (!address)
        return {};
    const QString text = formatter->GetFieldText(*address, code);
    return code == 21 || code == 67 ? TrimmedStart(text) : text;
}

// Returns 0 only without a cache or when the address is not in the list. A target outside the rows
// still returns 1, but leaves the current row and address as they were.
int CAddressList::MoveToAddress(long tesNr, int offset, int) {
    CAdressCache* cache = m_host->Cache();
    if (!cache)
        return 0;
    const QList<uint32_t>& ids = cache->Ids();
    // The smaller of the two counts keeps ids[target - 1] inside the list even when they differ.
    const int rows = std::min(m_nRowCount, int(ids.size()));
    int start = 0;
    // -1 means relative to the current row: from row 4 an offset of 1 goes to row 5. Without a
    // current row the start is 0, so the same offset goes to row 1.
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
    if (target >= 1 && target <= rows) {
        FrameCurrentRow(target);
        const long shown = long(ids[target - 1]);
        // The current address is the one of the current row: the sheet's commands open it.
        m_nCurrentTesNr = shown;
        m_host->FollowAddress(shown);
    } else {
        m_pListModel->RedrawRow(0);
    }
    return 1;
}

// Reads the address into the host's record first and moves the frame only if that worked, so a
// failed read leaves the old row framed. Unlike MoveToAddress it does not call FollowAddress.
bool CAddressList::TakeCurrentRow(int row) {
    if (row < 1 || row > m_nRowCount || !TakeRow(row))
        return false;
    FrameCurrentRow(row);
    return true;
}

void CAddressList::FrameCurrentRow(int row) {
    CAddressListModel& grid = *m_pListModel;
    // The lock state found here is put back at the end, so that a caller already holding the lock
    // keeps it.
    const bool wasLocked = grid.IsLocked();
    grid.SetLocked(true);
    // Has to come before the new frame and row are set, as it resets both.
    ClearCurrentRowMark();
    grid.ScrollToRow(row);
    grid.SetFramedRow(row, AddressListLocal::kCurrentRowFrame);
    m_nCurrentRow = row;
    grid.SetLocked(wasLocked);
    grid.RedrawRow(row);
}

void CAddressList::ClearCurrentRowMark() {
    if (m_nCurrentRow > 0)
        m_pListModel->SetFramedRow(0, Qt::black);
    m_nCurrentRow = 0;
}

void CAddressList::ShowAddressNumbers(const QList<uint32_t>& ids) {
    CAdressCache* cache = m_host->Cache();
    if (!m_host->IsLoggedOn() || !cache)
        return;
    // The rows now hold other addresses: the marks go with the addresses still shown.
    const QList<uint32_t> marked = m_pListModel->MarkedIds(cache->Ids());
    // The marked numbers had to be collected before this call replaces the ids they are looked up
    // in. They are marked again only after SetupListColumns has given the grid its new row count.
    // Example: with 5, 8, 9 shown and 8 marked in row 2, a new list 8, 12 has the mark in row 1.
    m_nRowCount = cache->SetIds(ids);
    m_pListModel->ClearMarks();
    ClearCurrentRowMark();
    SetupListColumns();
    m_pListModel->MarkIds(cache->Ids(), marked);
}

void CAddressList::AddListRow(uint32_t tesNr, bool show) {
    CAdressCache* cache = m_host->Cache();
    if (!cache)
        return;
    cache->AppendId(tesNr);
    // The count follows the ids at once, so that the new row can be moved to before the next
    // selection counts again.
    m_nRowCount = cache->GetCount();
    // Without show the grid keeps its old row count until SetupListColumns runs again.
    if (!show)
        return;
    SetupListColumns();
    m_pListModel->ScrollToRow(m_nRowCount);
}

// Sorts by the column last clicked: a sort filter held in memory is set up for it, the evaluation
// is pointed at that filter and then applied by the host. Attribute columns are refused with a
// message before anything is changed.
void CAddressList::SortByColumn(bool ascending) {
    CTesFilters& filters = m_host->Filters();
    if (!m_host->IsLoggedOn() || !filters.Evaluation() || !filters.SortFilter() ||
        !filters.IOSortFilter())
        return;
    const int c = m_listColumns.Clicked();
    if (c < 1 || c > m_nColumns)
        return;
    const int code = m_listColumns.Codes()[c - 1];
    if (code >= AddressListLocal::kFirstAttributeCode) {
        CServices::Messages().Show(Msg(885));
        return;
    }

    ClearCurrentRowMark();
    CAddressListModel& grid = *m_pListModel;
    grid.SetLocked(true);
    grid.ClearInteriors();
    CWaitCursor wait;
    filters.IOSortFilter()->Read(0, QString(), filters.SortFilter());
    filters.SortFilter()->USERNR = CSheetDocument::kInternalUser;
    // The sign carries the direction: field 12 is stored as 12 for ascending and -12 for
    // descending. SortDirection reads it back from here.
    filters.SortFilter()->FELDNR1 = ascending ? code : -code;
    // Name and user number together tell SortDirection to look at the filter in memory instead of
    // reading a stored one.
    filters.Evaluation()->SORTNAME = CSheetDocument::kInternal;
    filters.Evaluation()->SORTUSERNR = CSheetDocument::kInternalUser;
    m_host->ApplyEvaluation(*filters.Evaluation());
    // The logon is checked again because the steps below need it; if it is gone, only the lock is
    // undone.
    if (!m_host->IsLoggedOn()) {
        grid.SetLocked(false);
        return;
    }
    grid.SetColumnInterior(c, ascending ? AddressListLocal::kAscendingInterior
                                        : AddressListLocal::kDescendingInterior);
    grid.SetLocked(false);
    grid.Redraw();
    m_nSortedColumn = c;
    CAdressCache* cache = m_host->Cache();
    // The order has changed, so the record is filled again with the address now in the first row.
    if (cache && m_host->CurrentRecord())
        cache->GetAdresse(0, m_listColumns.Codes(), m_host->CurrentRecord());
}

// Returns -1 for descending and 1 for ascending. The field stays 0, and so counts as ascending,
// when the evaluation names no sort filter.
int CAddressList::SortDirection() const {
    CTesFilters& filters = m_host->Filters();
    CAuswertung* evaluation = filters.Evaluation();
    if (!evaluation)
        return 1;
    int field = 0;
    if (evaluation->SORTUSERNR == CSheetDocument::kInternalUser &&
        StripBlanked(evaluation->SORTNAME) == CSheetDocument::kInternal) {
        field = filters.SortFilter() ? filters.SortFilter()->FELDNR1 : 0;
    } else if (evaluation->SORTUSERNR != 0 && filters.IOSortFilter()) {
        CSortFilter stored;
        filters.IOSortFilter()->Read(evaluation->SORTUSERNR, StripBlanked(evaluation->SORTNAME),
                                     &stored);
        field = stored.FELDNR1;
    }
    return field < 0 ? -1 : 1;
}

QString CAddressList::BuildListSelectSQL() {
    CTesFilters& filters = m_host->Filters();
    if (!m_host->IsLoggedOn() || !filters.IOEvaluations() || !filters.Evaluation())
        return {};
    return filters.BuildSelectSQL(m_host->LogIn(), *filters.Evaluation(), m_host->KindNames());
}

// Does not check the row's range itself; TakeCurrentRow does that before calling. The current
// address number changes only after a successful read.
bool CAddressList::TakeRow(int row) {
    CAdressCache* cache = m_host->Cache();
    CAdresse* record = m_host->CurrentRecord();
    if (!m_host->IsLoggedOn() || !cache || !record)
        return false;
    if (!cache->GetAdresse(row - 1, m_listColumns.Codes(), record))
        return false;
    m_nCurrentTesNr = long(record->TESNR);
    return true;
}

const QList<uint32_t>& CAddressList::AddressSelection() const {
    // A static empty list, so that the returned reference stays valid without a cache. Otherwise
    // the caller sees the cache's own list, which changes with the next selection; ListNumbers
    // returns a copy.
    static const QList<uint32_t> none;
    CAdressCache* cache = m_host->Cache();
    return cache ? cache->Ids() : none;
}

QList<uint32_t> CAddressList::ListNumbers() const {
    CAdressCache* cache = m_host->Cache();
    if (!m_host->IsLoggedOn() || !cache)
        return {};
    return cache->Ids().mid(0, m_nRowCount);
}

// Fills m_markedNumbers anew on each call, so the numbers of an earlier command are gone even when
// this returns false. The message appears only when there is a formatter; without one the result
// is false and nothing is shown.
bool CAddressList::TakeMarkedNumbers(int messageWhenNone) {
    m_markedNumbers.clear();
    CAdressFormatierer* formatter = m_host->Formatter();
    if (formatter)
        formatter->GetMarkedAddressNumbers(m_markedNumbers);
    if (!m_markedNumbers.isEmpty())
        return true;
    if (formatter)
        CServices::Messages().Show(Msg(messageWhenNone), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
    return false;
}
