// What the two dialogs in which an outside program lets the user pick addresses, the overview
// list and the address search, ask of the document.

#include "TesDoc.h"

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
        m_pDoc->TakeRow(row);
        model->MarkByClick(row, firstTop, modifiers.testFlag(Qt::ShiftModifier),
                           modifiers.testFlag(Qt::ControlModifier) ||
                               (m_pDoc->LogIn() && m_pDoc->LogIn()->ListenVerhalten == 0));
    }

    QPointer<CTesDoc> m_pDoc;
};

} // namespace TesDocPickLocal

using namespace TesDocPickLocal;

QWidget* CTesDoc::MainWindow() const {
    return m_pFrame;
}

CExDatabase* CTesDoc::FirstConnection() const {
    return m_bLoggedOn && m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
}

QList<uint32_t> CTesDoc::ListNumbers() const {
    if (!m_bLoggedOn || !m_pCache)
        return {};
    return m_pCache->Ids().mid(0, m_nRowCount);
}

void CTesDoc::MarkOnlyRow(int row) {
    if (!m_bLoggedOn || !m_pListModel || !m_pCache || row < 1 || row > m_nRowCount ||
        row > m_pCache->Ids().size())
        return;
    m_pListModel->ClearMarks();
    m_pListModel->MarkRows(row, row, true);
    if (m_pReportFrame)
        m_pReportFrame->ShowReport(long(m_pCache->Ids()[row - 1]));
}

void CTesDoc::ClearListMarks() {
    OnMarkierungenAufheben();
}

QString CTesDoc::FormatInternalAddress(const CAdresse& address) {
    if (!m_bLoggedOn || !m_pFormatierer)
        return {};
    return m_pFormatierer->FormatAddress(m_pLogIn.get(), address, QStringLiteral("INTERNES AF"));
}

QWidget* CTesDoc::CreateOverviewGrid(QWidget* parent) {
    auto* grid = new OverviewGrid(this, parent);
    grid->AttachListModel(m_pListModel.get());
    // Drawn as the list draws its rows (the indented list merges its cells).
    if (m_pView)
        grid->SetMergeCells(m_pView->MergeCells());
    return grid;
}
