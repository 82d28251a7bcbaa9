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
    explicit CTesLayoutsHost(CTesDoc& doc) : m_doc(doc) {}

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    CTextTable* Texts() const override { return m_doc.Texts(); }
    QString Msg(int number) const override { return m_doc.Msg(number); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    CAdressCache* Cache() const override { return m_doc.Cache(); }
    CIOAFormate* OutputFormatTable() const override { return m_doc.m_pIOAFormate.get(); }
    void SetLinkFormatNames(const QStringList& names) override {
        m_doc.m_lookups.linkFormatNames = names;
    }
    QStringList AddressKindNames() const override { return m_doc.AddressKindNames(); }
    CMainFrame* Frame() const override { return m_doc.Frame(); }
    CTesView* ListView() const override { return m_doc.ListView(); }
    CFTesBericht* ReportFrame() const override { return m_doc.ReportFrame(); }
    CFTesInfo* InfoFrame() const override { return m_doc.InfoFrame(); }
    CAddressListModel& ListModel() const override { return *m_doc.ListModel(); }
    int RowCount() const override { return m_doc.RowCount(); }
    void SetRowCount(int rows) override { m_doc.m_nRowCount = rows; }
    int ColumnCount() const override { return m_doc.ColumnCount(); }
    void SetCurrentRow(int row) override { m_doc.m_nCurrentRow = row; }
    long CurrentTesNr() const override { return m_doc.CurrentTesNr(); }
    void ClearCurrentRowMark() override { m_doc.ClearCurrentRowMark(); }
    void ClearSortedColumn() override { m_doc.ClearSortedColumn(); }
    void ForgetSortedColumn() override { m_doc.m_nSortedColumn = 0; }
    void SetupListColumns() override { m_doc.SetupListColumns(); }
    void RetargetAddressSheet(long tesNr) override { m_doc.RetargetAddressSheet(tesNr); }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CTesLayouts> MakeTesLayouts(CTesDoc& doc) {
    return std::make_unique<CTesLayouts>(std::make_unique<CTesLayoutsHost>(doc));
}

void CTesDoc::LoadCountryData() {
    if (!m_pIOLogIn) {
        m_lookups.countries.clear();
        m_lookups.countryLayouts.clear();
        return;
    }
    m_lookups.ReadCountries(m_pIOLogIn->GetDB1(), m_pLogIn.get());
}

void CTesDoc::LoadKindNames() {
    m_pFormatterDocument->kindNames = {Msg(391), Msg(579), Msg(342), Msg(376), Msg(714), Msg(375)};
}
