/*
 * Starts and ends a program in a fixed order: texts, splash, document and frame, and last the
 * logon, which the view's first update runs once the frame is on show.
 */
#include "program/CommandApp.h"

#include "program/CommandFrame.h"
#include "program/CompanyPictureView.h"
#include "program/ProgramDoc.h"

CCommandApp::CCommandApp(const QString& startString) : CProgramApp(startString) {}

CCommandApp::~CCommandApp() {
    // The document logs off before the frame and the texts go.
    m_doc.reset();
    m_frame.reset();
}

QWidget* CCommandApp::MainWindow() const {
    return m_frame.get();
}

void CCommandApp::Adopt(std::unique_ptr<CProgramDoc> doc, std::unique_ptr<CCommandFrame> frame) {
    m_doc = std::move(doc);
    m_frame = std::move(frame);
}

bool CCommandApp::InitInstance() {
    PrepareTexts();
    const QPixmap picture = Picture();
    ShowSplashAndLook(picture);
    if (!CreateDocumentAndFrame())
        return false;
    ListenForSecondStart();

    m_frame->show();
    // The logon runs inside this call, so CreateDocumentAndFrame must have handed document and
    // frame to Adopt.
    m_frame->View()->OnInitialUpdate(picture, m_doc.get());
    LoadWindowPlacement();
    return true;
}

int CCommandApp::ExitInstance() {
    // Needs the document, so it comes before the resets.
    EndProgram(m_doc.get());
    m_doc.reset();
    m_frame.reset();
    EndTexts();
    return 0;
}
