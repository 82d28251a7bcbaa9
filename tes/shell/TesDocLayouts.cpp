// The document's side of its layouts and evaluations (TesLayouts.h), and the lookup lists the
// logon reads beside them.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "AddressListModel.h"
#include "LogIn.h"
#include "TesLayouts.h"
#include "logon/IOLogIn.h"

// The document as its layouts see it.
class CTesLayoutsHost : public CLayoutsHost {
public:
    // Keeps a reference to the document and copies nothing, so each call reads the document's
    // state at that moment. The document must outlive this object.
    explicit CTesLayoutsHost(CTesDoc& doc) : m_doc(doc) {}

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    CTextTable* Texts() const override { return m_doc.Texts(); }
    QString Msg(int number) const override { return m_doc.Msg(number); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    CAdressCache* Cache() const override { return m_doc.Logon().Cache(); }
    CIOAFormate* OutputFormatTable() const override { return m_doc.Logon().OutputFormats(); }
    // Replaces the whole list in the logon's lookups, so names from an earlier call are gone
    // unless the caller passes them again.
    void SetLinkFormatNames(const QStringList& names) override {
        m_doc.Logon().Lookups().linkFormatNames = names;
    }
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    CMainFrame* Frame() const override { return m_doc.Windows().Frame(); }
    CTesView* ListView() const override { return m_doc.Windows().ListView(); }
    CFTesBericht* ReportFrame() const override { return m_doc.Windows().ReportFrame(); }
    CFTesInfo* InfoFrame() const override { return m_doc.Windows().InfoFrame(); }
    // The list's model pointer is dereferenced unchecked to give the layouts a reference, so the
    // model has to exist before they ask for it.
    CAddressListModel& ListModel() const override { return *m_doc.List().ListModel(); }
    int RowCount() const override { return m_doc.List().RowCount(); }
    void SetRowCount(int rows) override { m_doc.List().SetRowCount(rows); }
    int ColumnCount() const override { return m_doc.List().ColumnCount(); }
    void SetCurrentRow(int row) override { m_doc.List().SetCurrentRow(row); }
    long CurrentTesNr() const override { return m_doc.List().CurrentTesNr(); }
    void ClearCurrentRowMark() override { m_doc.List().ClearCurrentRowMark(); }
    void ClearSortedColumn() override { m_doc.List().ClearSortedColumn(); }
    // Only sets the sorted column number to 0, where ClearSortedColumn runs the list's own routine
    // of that name.
    void ForgetSortedColumn() override { m_doc.List().SetSortedColumn(0); }
    void SetupListColumns() override { m_doc.List().SetupListColumns(); }
    void RetargetAddressSheet(long tesNr) override {
        m_doc.SheetHost().RetargetAddressSheet(tesNr);
    }

private:
    CTesDoc& m_doc;
};

// Ownership runs in a chain: the caller owns the layouts, and they take over the host made here.
// The host merely refers to the document, so the result must not be used after the document is
// gone.
std::unique_ptr<CTesLayouts> MakeTesLayouts(CTesDoc& doc) {
    return std::make_unique<CTesLayouts>(std::make_unique<CTesLayoutsHost>(doc));
}
