#include "TesApp.h"

#include "MainFrame.h"
#include "TesDoc.h"
#include "TesView.h"

#include "AboutDlg.h"
#include "AutomationServer.h"

#include <QApplication>

CTesApp::CTesApp(const QString& startString) : CProgramApp(startString) {}

CTesApp::~CTesApp() {
    // Clients lose the document first; it logs off before the frame and the texts go.
    m_automation.reset();
    m_doc.reset();
    m_frame.reset();
}

bool CTesApp::IsAutomationStart(const QString& startString) {
    for (const QString& word : startString.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString option = word.mid(1);
        if ((word.startsWith(QLatin1Char('/')) || word.startsWith(QLatin1Char('-'))) &&
            (option.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0 ||
             option.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

QWidget* CTesApp::MainWindow() const {
    return m_frame.get();
}

bool CTesApp::InitInstance() {
    PrepareTexts();

    // Started by an automation client: the program serves the document without a window, as
    // long as nobody else offers one; nobody logs on, so every entry answers for nothing.
    if (IsAutomationStart(m_startString)) {
        m_doc = std::make_unique<CTesDoc>(this, Texts(), QString());
        m_automation = std::make_unique<CAutomationServer>(&m_doc->Automation().Document());
        if (!m_automation->Register()) {
            m_automation.reset();
            m_doc.reset();
            return false;
        }
        // Dialogs shown for clients are the only windows: closing one does not end the program.
        QApplication::setQuitOnLastWindowClosed(false);
        return true;
    }

    ShowSplashAndLook(CAboutDlg::CompanyPicture());
    if (!MakeDocumentAndFrame(this, m_doc, m_frame))
        return false;
    // The running document for other programs; a second program leaves the name to the first.
    m_automation = std::make_unique<CAutomationServer>(&m_doc->Automation().Document());
    m_automation->SetFrameNotify([this] { return m_frame ? m_frame->OnDocumentNotify() : 0; });
    if (!m_automation->Register())
        m_automation.reset();
    ListenForSecondStart();

    // The window opens where it was left, then the list view's first update logs on.
    LoadWindowPlacement();
    m_frame->View()->OnInitialUpdate(m_doc.get());
    return true;
}

int CTesApp::ExitInstance() {
    EndProgram(m_doc.get());
    m_automation.reset();
    m_doc.reset();
    m_frame.reset();
    EndTexts();
    return 0;
}
