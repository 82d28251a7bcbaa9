#pragma once
// The layouts and evaluations of a logon: the layout in force with the list's and the report's
// fonts, the evaluation that selects the list with the filters it names, and the saved items
// that the submenus of the filter and output menus and the layout combo offer. The document
// owns it; the saved-item lists and the filters' records belong to a logon only.

#include "ListLayout.h"
#include "SavedItemLists.h"
#include "TesFilters.h"

#include "core/ListBatch.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAddressListModel;
class CAdressCache;
class CAuswertung;
class CFTesBericht;
class CFTesInfo;
class CIOAFormate;
class CIOLogIn;
class CIOSuchFilter;
class CLogIn;
class CMainFrame;
class CStoredSettingsTable;
class CSuchFilter;
class CTesView;
class CTextTable;

// What the layouts need of the program around them: the logon, the windows and the list.
class CLayoutsHost {
public:
    virtual ~CLayoutsHost() = default;
    virtual bool IsLoggedOn() const = 0;
    // True when an administrator logged the user off meanwhile (the logon is then ended).
    virtual bool WasLoggedOff() = 0;
    virtual CTextTable* Texts() const = 0;
    virtual QString Msg(int number) const = 0;
    // Null while nobody is logged on.
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual CAdressCache* Cache() const = 0;
    virtual CIOAFormate* OutputFormatTable() const = 0;
    // The names of the link formats, which come with the output formats' read.
    virtual void SetLinkFormatNames(const QStringList& names) = 0;
    virtual QStringList AddressKindNames() const = 0;
    // The windows; each may be missing.
    virtual CMainFrame* Frame() const = 0;
    virtual CTesView* ListView() const = 0;
    virtual CFTesBericht* ReportFrame() const = 0;
    virtual CFTesInfo* InfoFrame() const = 0;
    // The list: its grid, its rows and columns, the current address, the sorted column.
    virtual CAddressListModel& ListModel() const = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual int ColumnCount() const = 0;
    virtual void SetCurrentRow(int row) = 0;
    virtual long CurrentTesNr() const = 0;
    virtual void ClearCurrentRowMark() = 0;
    // The sorted column's colour goes with it.
    virtual void ClearSortedColumn() = 0;
    // No column is sorted any more (its colour stays until the columns are set up).
    virtual void ForgetSortedColumn() = 0;
    virtual void SetupListColumns() = 0;
    // The address sheet follows the address.
    virtual void RetargetAddressSheet(long tesNr) = 0;
};

class CTesLayouts {
public:
    explicit CTesLayouts(std::unique_ptr<CLayoutsHost> host);
    ~CTesLayouts();
    CTesLayouts(const CTesLayouts&) = delete;
    CTesLayouts& operator=(const CTesLayouts&) = delete;

    // The evaluation, the layout and the filters in force with their table objects.
    CTesFilters& Filters() { return m_filters; }
    const CTesFilters& Filters() const { return m_filters; }
    CAuswertung* Evaluation() const { return m_filters.Evaluation(); }
    // The working search filter: the one an evaluation names by owner -2 and "***INTERNAL***".
    CSuchFilter* SearchFilter() const { return m_filters.SearchFilter(); }
    CIOSuchFilter* IOSearchFilter() const { return m_filters.IOSearchFilter(); }
    // The layout in force.
    CListLayout& ListLayout() { return m_listLayout; }
    const CListLayout& ListLayout() const { return m_listLayout; }
    // Saved-item lists per kind (by base id), their check marks and the layout combo's entries.
    CSavedItemLists& SavedItems() { return m_savedItems; }

    // --- Evaluations and layouts ---------------------------------------------------------
    void RunSelection(CAuswertung& evaluation);
    void ApplyEvaluation(CAuswertung& evaluation);
    int SelectStartLayout();
    // The logon's start layout: the saved items' lists were read just now, before its start
    // evaluation, and the logon's relabel reads the info window's events after it, so that
    // applying it reads neither again.
    int SelectStartLayoutAtLogon();
    // Whether the layout was taken (false: the list is left as it is).
    bool ApplyDisplayLayout(int position);
    void FillLayoutCombo();
    // The combo's entries again (in the language now in force), its entry kept.
    void RefillLayoutCombo();
    void CollectLayout();
    void TakeLayout();
    void ApplyListFont(bool fromSettings);
    void ApplyReportFont(bool fromSettings);
    void ApplyStoredLayout(int32_t owner, const QString& name);
    // A stored filter, evaluation or layout chosen by its command id of its submenu (the
    // submenu's base id is its management dialog, which is not here).
    void ChooseSearchFilter(int id);
    void ChooseSortFilter(int id);
    void ChooseRangeFilter(int id);
    void ChooseAttrFilter(int id);
    void ChooseEvaluation(int id);
    void ChooseLayout(int id);
    // "Alle Filter ausschalten": the plain defaults, no check mark in the filter submenus.
    void SwitchFiltersOff();
    const QStringList& ComboList() const { return m_savedItems.ComboList(); }
    // Selects an entry of the combo of evaluations and layouts (-1: none) without running it.
    void SelectComboEntry(int position);

    // --- The list's columns ------------------------------------------------------------------
    // Shows the slots and widths as the column dialog left them; the list then shows a layout
    // of its own, which the evaluation names as its unsaved output.
    void ApplyColumnChange();
    // The evaluation's output becomes the document's unsaved layout.
    void SetUnsavedLayoutOutput();
    // The list's column widths as the user dragged them into the current layout.
    void TakeListLayout();

    // --- The report's sections ---------------------------------------------------------------
    // A report switch: its section out of the report, or into the first free place of the
    // clicked half; the layout combo no longer names a stored layout.
    void ToggleReportSection(int digit, bool leftHalf);
    const QString& ReportLeftText() const { return m_listLayout.reportLeft; }
    const QString& ReportRightText() const { return m_listLayout.reportRight; }
    void SetReportTexts(const QString& left, const QString& right) {
        m_listLayout.reportLeft = left;
        m_listLayout.reportRight = right;
    }

    // --- The saved-item menus ----------------------------------------------------------------
    // The saved-item lists of every kind again, the combo with them (and the menus open
    // with them next time). With `read`, their rows come from a batch read into which
    // AddFilterMenuLists put their lists, the first at `first` (its answer).
    void ReloadFilterMenus(const CListBatch* read = nullptr, int first = 0);
    int AddFilterMenuLists(CListBatch& batch);
    // The names of one output submenu's formats (by its base id) again: the defaults program
    // adds and changes formats while this program runs, and a refresh would drop the marks.
    void ReloadOutputFormats(int baseId);
    // The display names of a saved-item submenu (by its base id) and their owners.
    const QStringList& SavedItemNames(int baseId) const;
    const QList<uint32_t>& SavedItemOwners(int baseId) const;
    // The display name that carries the check mark in a saved-item submenu (by its base id);
    // empty when none does.
    QString CheckedSavedItem(int baseId) const;
    void UncheckFilterMenus(int kind);

private:
    static bool NamesStoredLayout(const CAuswertung& evaluation);
    // The saved-settings tables of the saved-item menus with each menu's base id.
    QList<QPair<CStoredSettingsTable*, int>> FilterMenuTables();
    std::unique_ptr<CLayoutsHost> m_pHost;
    // The layout in force.
    CListLayout m_listLayout;
    CTesFilters m_filters;
    CSavedItemLists m_savedItems;
    // The logon applies its start evaluation: the saved items' lists were read just now, and
    // the logon's relabel after it reads the events of the list's address into the info
    // window, so that applying the evaluation reads neither.
    bool m_bLogonStart = false;
    // The base set of the evaluation the logon started with.
    int m_nStartBaseSet = 0;
};
