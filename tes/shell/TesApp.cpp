#include "TesApp.h"

#include "MainFrame.h"
#include "TesDoc.h"
#include "TesView.h"

#include "InstanceServer.h"
#include "TextTable.h"

CTesApp::CTesApp(const QString& startString) : m_startString(startString) {}

CTesApp::~CTesApp() {
    m_doc.reset();
    m_frame.reset();
}

bool CTesApp::InitInstance() {
    m_texts = std::make_unique<CTextTable>();
    m_texts->Fill();
    m_texts->SetLanguage(1);
    m_doc = std::make_unique<CTesDoc>(this, m_texts.get(), m_startString);
    m_frame = std::make_unique<CMainFrame>(this, m_doc.get());
    if (!m_frame->OnCreate())
        return false;
    m_doc->SetFrame(m_frame.get());
    m_frame->show();
    m_frame->View()->OnInitialUpdate(m_doc.get());
    return true;
}

int CTesApp::ExitInstance() {
    if (m_doc)
        m_doc->Logout();
    m_doc.reset();
    m_frame.reset();
    m_texts.reset();
    return 0;
}

void CTesApp::ShowSplash() {}
int CTesApp::ReadLook() {
    return 10;
}
void CTesApp::LoadWindowPlacement() {}
void CTesApp::SaveWindowPlacement() {}
void CTesApp::SetWindowPlacementData(const WindowPlacement& placement) {
    m_placement = placement;
    m_havePlacement = true;
}
