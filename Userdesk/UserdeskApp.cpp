#include "UserdeskApp.h"

#include "Ambiente.h"
#include "MainFrame.h"
#include "UserdeskDoc.h"
#include "UserdeskView.h"

#include "Profile.h"
#include "ProgramSetup.h"
#include "Services.h"

CUserdeskApp::CUserdeskApp(const QString& startString) : CProgramApp(startString) {}

CUserdeskApp::~CUserdeskApp() {
    // The document logs off before the frame and the texts go.
    m_doc.reset();
    m_frame.reset();
}

QWidget* CUserdeskApp::MainWindow() const {
    return m_frame.get();
}

bool CUserdeskApp::InitInstance() {
    PrepareTexts();
    ShowSplashUnlessStarted(CUserdeskView::CompanyPicture());
    Ambiente::Apply(ProgramSetup::ReadLook(CServices::Profile()));

    m_doc = std::make_unique<CUserdeskDoc>(this, Texts(), m_startString);
    m_doc->SetProgramFolder(m_programFolder);
    m_frame = std::make_unique<CMainFrame>(this, m_doc.get());
    if (!m_frame->OnCreate()) {
        m_doc.reset();
        m_frame.reset();
        return false;
    }
    m_doc->SetFrame(m_frame.get());
    ListenForSecondStart();

    m_frame->show();
    m_frame->View()->OnInitialUpdate(m_doc.get());
    LoadWindowPlacement();
    return true;
}

int CUserdeskApp::ExitInstance() {
    if (m_doc)
        m_doc->ClearSession();
    SaveWindowPlacement();
    EndSecondStart();
    m_doc.reset();
    m_frame.reset();
    EndTexts();
    return 0;
}
