/*
 * Connects the address grid to its document and hands mouse and key events on to the base grid.
 * View and model are attached before OnAnmelden runs, so the logon finds the list in place.
 */
#include "TesView.h"

#include "AddressListModel.h"
#include "TesDoc.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CTesView::CTesView(QWidget* parent) : CGridView(parent) {}

CTesView::~CTesView() = default;

void CTesView::OnInitialUpdate(CTesDoc* doc) {
    if (doc && doc->IsLoggedOn())
        return;
    // A null document is stored too, which leaves the view without one.
    m_pDoc = doc;
    if (!doc)
        return;
    doc->SetListView(this);
    AttachListModel(doc->ListModel());
    doc->OnAnmelden();
}

void CTesView::mousePressEvent(QMouseEvent* event) {
    CGridView::mousePressEvent(event);
}
void CTesView::mouseDoubleClickEvent(QMouseEvent* event) {
    CGridView::mouseDoubleClickEvent(event);
}
void CTesView::keyPressEvent(QKeyEvent* event) {
    CGridView::keyPressEvent(event);
}
void CTesView::contextMenuEvent(QContextMenuEvent* event) {
    // An ignored context menu event goes on to the parent widget in Qt.
    event->ignore();
}
