#include "PresetdeskApp.h"

#include "MainFrame.h"
#include "PresetdeskDoc.h"
#include "program/CompanyPictureView.h"

#include "AboutDlg.h"

// The resources of a static library are only linked in when something names them; outside
// any namespace, as the initialiser's declaration must be.
static void InitPresetdeskResources() {
    Q_INIT_RESOURCE(presetdesk);
}

CPresetdeskApp::CPresetdeskApp(const QString& startString) : CProgramApp(startString) {}

QPixmap CPresetdeskApp::CompanyPicture() {
    static const bool once = (InitPresetdeskResources(), true);
    Q_UNUSED(once);
    return CAboutDlg::CompanyPicture(QStringLiteral(":/presetdesk/firma.png"));
}

CPresetdeskApp::~CPresetdeskApp() {
    // The document logs off before the frame and the texts go.
    m_doc.reset();
    m_frame.reset();
}

QWidget* CPresetdeskApp::MainWindow() const {
    return m_frame.get();
}

bool CPresetdeskApp::InitInstance() {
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

int CPresetdeskApp::ExitInstance() {
    EndProgram(m_doc.get());
    m_doc.reset();
    m_frame.reset();
    EndTexts();
    return 0;
}
