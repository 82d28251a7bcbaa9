#include "MainFrame.h"

#include "FTesBericht.h"
#include "FTesInfo.h"
#include "KeyComboBox.h"
#include "TesApp.h"
#include "TesDoc.h"
#include "TesView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

CMainFrame::CMainFrame(CTesApp* app, CTesDoc* doc, QWidget* parent)
    : QMainWindow(parent), m_pApp(app), m_pDoc(doc) {
    resize(1000, 700);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate() {
    m_outer = new QSplitter(Qt::Vertical, this);
    m_inner = new QSplitter(Qt::Horizontal, m_outer);
    m_view = new CTesView(m_inner);
    m_report = new CFTesBericht(m_inner);
    m_info = new CFTesInfo(m_outer);
    setCentralWidget(m_outer);
    for (int pane = 0; pane < PaneCount; ++pane) {
        auto* label = new QLabel(statusBar());
        statusBar()->addWidget(label);
        m_panes << label;
    }
    return true;
}

void CMainFrame::FillSavedItemsMenu(QMenu*, int) {}
QMenu* CMainFrame::SavedItemsMenu(int) const {
    return nullptr;
}
QMenu* CMainFrame::FilterDropDownMenu() {
    return nullptr;
}
int CMainFrame::OnDocumentNotify() {
    return 0;
}
void CMainFrame::UpdatePanes() {}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_pDoc)
        m_pDoc->OnCloseDocument();
    event->accept();
}
