/*
 * Connects the address list to the document and holds the command that removes a column from it.
 * The list is built around a host that stores a bare reference and asks the document afresh on
 * each call, so the document has to outlive the list that owns the host. Notice of a new current
 * address goes the other way, from the list through the host to the open panes. Removing a column
 * changes the layout's slots and widths, then the list model, and only then redraws.
 */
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
    CAdressCache* Cache() const override { return m_doc.Logon().Cache(); }
    CAdresse* CurrentRecord() const override { return m_doc.Logon().CurrentRecord(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    const QStringList& FieldCaptions() const override { return m_doc.Logon().FieldCaptions(); }
    const QStringList& KindNames() const override { return m_doc.FormatterDocument().kindNames; }
    CListLayout& Layout() override { return m_doc.Layouts().ListLayout(); }
    CTesFilters& Filters() override { return m_doc.Layouts().Filters(); }
    void ApplyEvaluation(CAuswertung& evaluation) override {
        m_doc.Layouts().ApplyEvaluation(evaluation);
    }
    void FollowAddress(long tesNr) override {
        if (CFTesBericht* report = m_doc.Windows().ReportFrame())
            report->ShowReport(tesNr);
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(tesNr);
    }
    QAction* PoolCommandAction() const override {
        CMainFrame* frame = m_doc.Windows().Frame();
        return frame && frame->Menus() ? frame->Menus()->Action(TesCommands::ID_ROTE_IN_SAMMELPOOL)
                                       : nullptr;
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CAddressList> MakeTesAddressList(CTesDoc& doc) {
    return std::make_unique<CAddressList>(std::make_unique<CTesAddressListHost>(doc));
}

void CTesDoc::OnSpalteEntfernen() {
    if (!m_bLoggedOn || WasLoggedOff())
        return;
    CAddressList& list = *m_pList;
    const int columns = list.ColumnCount();
    const int c = list.ClickedColumn();
    // At least two columns stay: with three one may go, with two the command does nothing. The
    // clicked column counts from 1, so 0 is no column.
    if (columns <= 2 || c < 1 || c > columns)
        return;
    CAddressListModel& grid = *list.ListModel();
    list.ClearSortedColumn();
    // The layout's arrays count from 0. With five columns and c = 2, i runs 1, 2, 3 and places 2
    // to 4 move down by one.
    for (int i = c - 1; i < columns - 1; ++i) {
        Layouts().ListLayout().columnSlots[size_t(i)] =
            Layouts().ListLayout().columnSlots[size_t(i + 1)];
        Layouts().ListLayout().columnWidths[size_t(i)] =
            Layouts().ListLayout().columnWidths[size_t(i + 1)];
    }
    // After the shift the last place still repeats its neighbour and has to be emptied. When the
    // last column itself is removed, the loop does not run and this alone clears it.
    Layouts().ListLayout().columnSlots[size_t(columns - 1)] = QStringLiteral("000000");
    Layouts().ListLayout().columnWidths[size_t(columns - 1)] = 0;
    grid.RemoveColumn(c);
    list.SetupListColumns();
    grid.Redraw();
    Layouts().SelectComboEntry(-1);
    Layouts().SetUnsavedLayoutOutput();
}
