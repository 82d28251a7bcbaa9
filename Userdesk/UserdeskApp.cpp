#include "UserdeskApp.h"

#include "MainFrame.h"
#include "UserdeskDoc.h"
#include "program/CompanyPictureView.h"

#include "AboutDlg.h"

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
    ShowSplashAndLook(CompanyPicture());
    if (!MakeDocumentAndFrame(this, m_doc, m_frame))
        return false;
    ListenForSecondStart();

    m_frame->show();
    m_frame->View()->OnInitialUpdate(CompanyPicture(), m_doc.get());
    LoadWindowPlacement();
    return true;
}

int CUserdeskApp::ExitInstance() {
    EndProgram(m_doc.get());
    m_doc.reset();
    m_frame.reset();
    EndTexts();
    return 0;
}
