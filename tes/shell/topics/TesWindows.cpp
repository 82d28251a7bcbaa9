/*
 * Keeps plain pointers to the frame's windows, so SetFrame has to come before the attach calls,
 * which do nothing without a frame.
 */
#include "TesWindows.h"

#include "FTesBericht.h"
#include "FTesInfo.h"
#include "MainFrame.h"
#include "ProgressPopup.h"

void CTesWindows::SetFrame(CMainFrame* frame) {
    m_pFrame = frame;
    CProgressPopup::SetMainWindow(frame);
}

QWidget* CTesWindows::MainWindow() const {
    return m_pFrame;
}

// A frame without a view leaves the earlier pointer in place instead of clearing it.
void CTesWindows::FindListView() {
    if (m_pFrame && m_pFrame->View())
        m_pView = m_pFrame->View();
}

bool CTesWindows::AttachReportFrame(CReportPaneDocument* document) {
    if (!m_pFrame || !m_pFrame->ReportFrame())
        return false;
    m_pReportFrame = m_pFrame->ReportFrame();
    // The pane gets its document before its view is created.
    m_pReportFrame->SetDoc(document);
    m_pReportFrame->ShowToolBar(true);
    m_pReportFrame->CreateReportView();
    return true;
}

void CTesWindows::AttachInfoFrame(CTesDoc* doc, CLogIn* logIn, CIOLogIn* ioLogIn) {
    if (!m_pFrame || !m_pFrame->InfoFrame())
        return;
    m_pInfoFrame = m_pFrame->InfoFrame();
    m_pInfoFrame->SetDoc(doc, logIn, ioLogIn);
    m_pInfoFrame->ShowToolBar(true);
    m_pInfoFrame->CreateEventView();
}
