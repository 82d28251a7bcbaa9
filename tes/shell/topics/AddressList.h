#pragma once
// The address list of the main window and its selection: the rows the cache holds, the current
// row and address, the shown columns with the sorted, clicked and context row, the collection
// pool view, the red rows taken for a command, the grid's parameters (which outlast the view),
// the overview list and the window's division, the list's print set-up and the history of the
// addresses opened. It takes what it needs of the logon through a small host.

#include "AddressHistory.h"
#include "ListColumns.h"
#include "ListPrintSetup.h"
#include "ListViewState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAddressListModel;
class CAdressCache;
class CAdresse;
class CAdressFormatierer;
class CAuswertung;
struct CListLayout;
class CLogIn;
class CTesFilters;
class CTextTable;
class QAction;

// What the list takes of the document.
class CAddressListHost {
public:
    virtual ~CAddressListHost() = default;
    virtual bool IsLoggedOn() const = 0;
    virtual CTextTable* Texts() const = 0;
    virtual CLogIn* LogIn() const = 0;
    // The logon's address cache, current record and formatter; null outside a logon.
    virtual CAdressCache* Cache() const = 0;
    virtual CAdresse* CurrentRecord() const = 0;
    virtual CAdressFormatierer* Formatter() const = 0;
    // The field captions by field code and the names of the address kinds.
    virtual const QStringList& FieldCaptions() const = 0;
    virtual const QStringList& KindNames() const = 0;
    // The layout in force: its column slots and widths.
    virtual CListLayout& Layout() = 0;
    virtual CTesFilters& Filters() = 0;
    virtual void ApplyEvaluation(CAuswertung& evaluation) = 0;
    // The report and the events follow the address of the current row.
    virtual void FollowAddress(long tesNr) = 0;
    // The menu action of "Rote Adressen in Sammelpool"; null without menus.
    virtual QAction* PoolCommandAction() const = 0;
};

class CAddressList {
public:
    explicit CAddressList(std::unique_ptr<CAddressListHost> host);
    ~CAddressList();
    CAddressList(const CAddressList&) = delete;
    CAddressList& operator=(const CAddressList&) = delete;

    // The grid's parameters (counts, styles, selection).
    CAddressListModel* ListModel() const { return m_pListModel.get(); }

    int RowCount() const { return m_nRowCount; }
    void SetRowCount(int rows) { m_nRowCount = rows; }
    int CurrentRow() const { return m_nCurrentRow; }
    void SetCurrentRow(int row) { m_nCurrentRow = row; }
    long CurrentTesNr() const { return m_nCurrentTesNr; }
    void SetCurrentTesNr(long tesNr) { m_nCurrentTesNr = tesNr; }
    int ColumnCount() const { return m_nColumns; }
    // The field codes of the shown columns, column 1 first.
    const QList<int>& ColumnCodes() const { return m_listColumns.Codes(); }
    int SortedColumn() const { return m_nSortedColumn; }
    void SetSortedColumn(int column) { m_nSortedColumn = column; }
    // The sorted column's colour goes and no column is sorted.
    void ClearSortedColumn();
    int ClickedColumn() const { return m_listColumns.Clicked(); }
    void SetClickedColumn(int column) { m_listColumns.SetClicked(column); }
    int ContextRow() const { return m_nContextRow; }
    void SetContextRow(int row) { m_nContextRow = row; }
    bool ShowsCollectionPool() const { return m_bPoolView; }
    void SetPoolView(bool on) { m_bPoolView = on; }
    // "Rote Adressen in Sammelpool" says "aus Sammelpool entfernen" in the pool view.
    void RelabelPoolCommand();

    // The overview list chosen, the base set it goes back to, the window's division.
    CListViewState& ViewState() { return m_viewState; }
    bool ShowsIndentedList() const { return m_viewState.Indented(); }
    // The checked division command; 0 until one is chosen.
    int CheckedDivision() const { return m_viewState.Division(); }
    // The two set-ups' dialogs, which tests answer.
    CListPrintSetup& PrintSetup() { return m_printSetup; }
    CAddressHistory& AddressHistory() { return m_addressHistory; }
    const CAddressHistory& AddressHistory() const { return m_addressHistory; }
    void AddToHistory(long tesNr) { m_addressHistory.Add(tesNr); }

    void SetupListColumns();
    // Row 0 is the header row; column 0 the row header.
    QString GetListCellText(int row, int column);
    int MoveToAddress(long tesNr, int offset, int unused = 0);
    void ClearCurrentRowMark();
    void AddListRow(uint32_t tesNr, bool show);
    // The list shows exactly these addresses in this order (the address page's search hits).
    void ShowAddressNumbers(const QList<uint32_t>& ids);
    void SortByColumn(bool ascending);
    // The direction of the sort filter in force: negative when it sorts descending.
    int SortDirection() const;
    // The list's address-selection statement with the document's filters.
    QString BuildListSelectSQL();
    // The address of list row r (1-based) into the current record; true when read, and the
    // current address number then follows it.
    bool TakeRow(int row);
    // Row r becomes the current row as a click or a key on the list makes it: its address is
    // taken (TakeRow) and the row framed and brought into sight. False, with the current row
    // and address as they were, when the address could not be read.
    bool TakeCurrentRow(int row);

    // The address numbers of the list's current selection.
    const QList<uint32_t>& AddressSelection() const;
    // The address numbers of the list's rows, row 1 first.
    QList<uint32_t> ListNumbers() const;
    // Marked address numbers, refilled by the output commands.
    QList<uint32_t>& MarkedNumbers() { return m_markedNumbers; }
    // The numbers of the red rows into the marked numbers; false, after the message, when there
    // is none.
    bool TakeMarkedNumbers(int messageWhenNone);

private:
    QString Msg(int number) const;
    // The frame of the current row goes to row r, which is scrolled into view.
    void FrameCurrentRow(int row);

    std::unique_ptr<CAddressListHost> m_host;
    std::unique_ptr<CAddressListModel> m_pListModel;
    int m_nRowCount = 0;
    int m_nCurrentRow = 0;
    long m_nCurrentTesNr = 0;
    int m_nColumns = 0;
    CListColumns m_listColumns;
    CListPrintSetup m_printSetup;
    int m_nSortedColumn = 0;
    int m_nContextRow = 0;
    bool m_bPoolView = false;
    CListViewState m_viewState;
    QList<uint32_t> m_markedNumbers;
    CAddressHistory m_addressHistory;
};
