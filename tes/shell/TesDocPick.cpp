// What the two dialogs in which an outside program lets the user pick addresses, the overview
// list and the address search, ask of the document.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "AddressListModel.h"
#include "DialogResults.h"
#include "DlgAdressSuche.h"
#include "DlgUeberblick.h"
#include "FTesBericht.h"
#include "GridView.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "TesView.h"
#include "address/AdressCache.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"

#include <QMouseEvent>
#include <QPointer>

namespace TesDocPickLocal {

// The overview dialog's view of the list: the list's model and marks; a click on a row makes
// its address the current one and marks as a click in the list does, without the address
// sheet following.
class OverviewGrid : public CGridView {
public:
    OverviewGrid(CTesDoc* doc, QWidget* parent) : CGridView(parent), m_pDoc(doc) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint pos = event->position().toPoint();
        const int row = rowAt(pos.y());
        if (event->button() != Qt::LeftButton || row < 0 || columnAt(pos.x()) < 0) {
            CGridView::mousePressEvent(event);
            return;
        }
        event->accept();
        setFocus(Qt::MouseFocusReason);
        OnLButtonDown(row + 1, event->modifiers());
    }
    // The second press of a double click marks nothing more.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    void OnLButtonDown(int row, Qt::KeyboardModifiers modifiers) {
        CAddressListModel* model = ListModel();
        if (!m_pDoc || !model || !m_pDoc->IsLoggedOn() || row < 1 || row > model->RowCount())
            return;
        const int firstTop = model->FirstRangeTop();
        m_pDoc->List().TakeRow(row);
        model->MarkByClick(row, firstTop, modifiers.testFlag(Qt::ShiftModifier),
                           modifiers.testFlag(Qt::ControlModifier) ||
                               (m_pDoc->LogIn() && m_pDoc->LogIn()->ListenVerhalten == 0));
    }

    QPointer<CTesDoc> m_pDoc;
};

} // namespace TesDocPickLocal

using namespace TesDocPickLocal;

// The document as the two pick dialogs see it: the logon, the list and its marks, the number
// list, the filter dialogs.
class CTesPickDocument : public CPickDocument {
public:
    explicit CTesPickDocument(CTesDoc& doc) : m_doc(doc) {}

    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CExDatabase* FirstConnection() const override { return m_doc.Logon().FirstConnection(); }
    CTextTable* Texts() const override { return m_doc.Texts(); }
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    QList<uint32_t> ListNumbers() const override { return m_doc.List().ListNumbers(); }
    void MarkOnlyRow(int row) override;
    void ClearListMarks() override { m_doc.OnMarkierungenAufheben(); }
    long ErfrageTesNrListe(bool marked) override {
        return m_doc.Automation().Numbers().ErfrageTesNrListe(marked);
    }
    long EntnehmeTesNrListe(long index) const override {
        return m_doc.Automation().Numbers().EntnehmeTesNrListe(index);
    }
    bool LeseAdresse(long number) override {
        return m_doc.Automation().Addresses().LeseAdresse(number);
    }
    QString FormatInternalAddress(const CAdresse& address) override {
        return m_doc.Logon().FormatInternalAddress(address);
    }
    QWidget* CreateOverviewGrid(QWidget* parent) override;
    void OnSortierfilterVerwalten() override { m_doc.OnSortierfilterVerwalten(); }
    void OnSuchfilterVerwalten() override { m_doc.OnSuchfilterVerwalten(); }
    void OnBereichsfilterVerwalten() override { m_doc.OnBereichsfilterVerwalten(); }
    void OnAttributsfilterVerwalten() override { m_doc.OnAttributsfilterVerwalten(); }

private:
    CTesDoc& m_doc;
};

void CTesPickDocument::MarkOnlyRow(int row) {
    CAdressCache* cache = m_doc.Logon().Cache();
    CAddressListModel* model = m_doc.List().ListModel();
    if (!m_doc.IsLoggedOn() || !model || !cache || row < 1 || row > m_doc.List().RowCount() ||
        row > cache->Ids().size())
        return;
    model->ClearMarks();
    model->MarkRows(row, row, true);
    if (CFTesBericht* report = m_doc.Windows().ReportFrame())
        report->ShowReport(long(cache->Ids()[row - 1]));
}

QWidget* CTesPickDocument::CreateOverviewGrid(QWidget* parent) {
    auto* grid = new OverviewGrid(&m_doc, parent);
    grid->AttachListModel(m_doc.List().ListModel());
    // Drawn as the list draws its rows (the indented list merges its cells).
    if (CTesView* view = m_doc.Windows().ListView())
        grid->SetMergeCells(view->MergeCells());
    return grid;
}

std::unique_ptr<CPickDocument> MakeTesPickDocument(CTesDoc& doc) {
    return std::make_unique<CTesPickDocument>(doc);
}
