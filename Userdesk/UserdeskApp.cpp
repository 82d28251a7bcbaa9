#include "UserdeskApp.h"

#include "Ambiente.h"
#include "MainFrame.h"
#include "UserdeskDoc.h"
#include "UserdeskView.h"

#include "InstanceServer.h"
#include "Profile.h"
#include "ProgramSetup.h"
#include "Services.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"

CUserdeskApp::CUserdeskApp(const QString& startString) : m_startString(startString) {}

CUserdeskApp::~CUserdeskApp() {
    // The document logs off before the frame and the texts go.
    m_doc.reset();
    m_frame.reset();
}

bool CUserdeskApp::InitInstance() {
    ProgramSetup::UseInstalledIconTheme();
    m_texts = std::make_unique<CTextTable>();
    m_texts->Fill();
    m_texts->SetLanguage(1);
    ProgramSetup::UseQtTranslation(1);

    // Started by another program of the system (a start string), no splash.
    if (m_startString.isEmpty())
        ShowSplash();
    Ambiente::Apply(ProgramSetup::ReadLook(CServices::Profile()));

    m_doc = std::make_unique<CUserdeskDoc>(this, m_texts.get(), m_startString);
    m_doc->SetProgramFolder(m_programFolder);
    m_frame = std::make_unique<CMainFrame>(this, m_doc.get());
    if (!m_frame->OnCreate()) {
        m_doc.reset();
        m_frame.reset();
        return false;
    }
    m_doc->SetFrame(m_frame.get());
    // Another program of the system brings the running instance forward.
    m_instance = std::make_unique<CInstanceServer>([this] {
        if (m_frame) {
            m_frame->showNormal();
            m_frame->raise();
            m_frame->activateWindow();
        }
    });
    m_instance->Listen();

    m_frame->show();
    m_frame->View()->OnInitialUpdate(m_doc.get());
    LoadWindowPlacement();
    return true;
}

int CUserdeskApp::ExitInstance() {
    if (m_doc)
        m_doc->ClearSession();
    SaveWindowPlacement();
    m_instance.reset();
    m_doc.reset();
    m_frame.reset();
    m_texts.reset();
    return 0;
}

void CUserdeskApp::ShowSplash() {
    CTimedInfoDlg splash;
    splash.SetPicture(CUserdeskView::CompanyPicture());
    m_splashShown = true;
    splash.DoModal();
}

void CUserdeskApp::LoadWindowPlacement() {
    if (!m_frame)
        return;
    ProgramSetup::StoredPlacement(CServices::Profile(), m_frame.get()).ApplyTo(m_frame.get());
}

void CUserdeskApp::SaveWindowPlacement() {
    // The frame hands its placement over when it closes; while it is open, the current one.
    if (m_frame && m_frame->isVisible())
        SetWindowPlacementData(WindowPlacement::Of(m_frame.get()));
    if (m_havePlacement)
        m_placement.Save(CServices::Profile());
}

void CUserdeskApp::SetWindowPlacementData(const WindowPlacement& placement) {
    m_placement = placement;
    m_havePlacement = true;
}
