#include "UserdeskApp.h"

#include "Ambiente.h"
#include "MainFrame.h"
#include "UserdeskDoc.h"
#include "program/CompanyPictureView.h"

#include "AboutDlg.h"
#include "Profile.h"
#include "ProgramSetup.h"
#include "Services.h"

// The resources of a static library are only linked in when something names them; outside
// any namespace, as the initialiser's declaration must be.
static void InitUserdeskResources() {
    Q_INIT_RESOURCE(userdesk);
}

CUserdeskApp::CUserdeskApp(const QString& startString) : CProgramApp(startString) {}

QPixmap CUserdeskApp::CompanyPicture() {
    static const bool once = (InitUserdeskResources(), true);
    Q_UNUSED(once);
    return CAboutDlg::CompanyPicture(QStringLiteral(":/userdesk/firma.png"));
}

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
    ShowSplashUnlessStarted(CompanyPicture());
    Ambiente::Apply(ProgramSetup::ReadLook(CServices::Profile()));

    m_doc = std::make_unique<CUserdeskDoc>(this, Texts(), m_startString);
    m_frame = std::make_unique<CMainFrame>(this, m_doc.get());
    if (!m_frame->OnCreate()) {
        m_doc.reset();
        m_frame.reset();
        return false;
    }
    m_doc->SetFrame(m_frame.get());
    ListenForSecondStart();

    m_frame->show();
    m_frame->View()->OnInitialUpdate(CompanyPicture(), m_doc.get());
    LoadWindowPlacement();
    return true;
}

int CUserdeskApp::ExitInstance() {
    if (m_doc)
        m_doc->EndSession();
    SaveWindowPlacement();
    EndSecondStart();
    m_doc.reset();
    m_frame.reset();
    EndTexts();
    return 0;
}
