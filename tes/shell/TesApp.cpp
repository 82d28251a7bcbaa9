#include "TesApp.h"

#include "MainFrame.h"
#include "TesDoc.h"
#include "TesView.h"

#include "AboutDlg.h"
#include "Ambiente.h"
#include "AutomationServer.h"
#include "InstanceServer.h"
#include "Profile.h"
#include "ProgramSetup.h"
#include "Services.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"

#include <QApplication>

CTesApp::CTesApp(const QString& startString) : m_startString(startString) {}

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

bool CTesApp::InitInstance() {
    ProgramSetup::UseInstalledIconTheme();
    m_texts = std::make_unique<CTextTable>();
    m_texts->Fill();
    m_texts->SetLanguage(1);
    ProgramSetup::UseQtTranslation(1);

    // Started by an automation client: the program serves the document without a window, as
    // long as nobody else offers one; nobody logs on, so every entry answers for nothing.
    if (IsAutomationStart(m_startString)) {
        m_doc = std::make_unique<CTesDoc>(this, m_texts.get(), QString());
        m_automation = std::make_unique<CAutomationServer>(m_doc.get());
        if (!m_automation->Register()) {
            m_automation.reset();
            m_doc.reset();
            return false;
        }
        // Dialogs shown for clients are the only windows: closing one does not end the program.
        QApplication::setQuitOnLastWindowClosed(false);
        return true;
    }

    // Started by another program of the system (a start string), no splash.
    if (m_startString.isEmpty())
        ShowSplash();
    Ambiente::Apply(ProgramSetup::ReadLook(CServices::Profile()));

    m_doc = std::make_unique<CTesDoc>(this, m_texts.get(), m_startString);
    m_frame = std::make_unique<CMainFrame>(this, m_doc.get());
    if (!m_frame->OnCreate()) {
        m_doc.reset();
        m_frame.reset();
        return false;
    }
    m_doc->SetFrame(m_frame.get());
    // The running document for other programs; a second program leaves the name to the first.
    m_automation = std::make_unique<CAutomationServer>(m_doc.get());
    if (!m_automation->Register())
        m_automation.reset();
    // Another program of the system brings the running instance forward.
    m_instance = std::make_unique<CInstanceServer>([this] {
        if (m_frame) {
            if (m_frame->isMinimized())
                m_frame->showNormal();
            m_frame->show();
            m_frame->raise();
            m_frame->activateWindow();
        }
    });
    m_instance->Listen();

    // The window opens where it was left, then the list view's first update logs on.
    LoadWindowPlacement();
    m_frame->View()->OnInitialUpdate(m_doc.get());
    return true;
}

int CTesApp::ExitInstance() {
    if (m_doc)
        m_doc->OnCloseDocument();
    SaveWindowPlacement();
    m_instance.reset();
    m_automation.reset();
    m_doc.reset();
    m_frame.reset();
    m_texts.reset();
    return 0;
}

void CTesApp::ShowSplash() {
    CTimedInfoDlg splash;
    splash.SetPicture(CAboutDlg::CompanyPicture());
    m_splashShown = true;
    splash.DoModal();
}

void CTesApp::LoadWindowPlacement() {
    if (!m_frame)
        return;
    SetWindowPlacementData(ProgramSetup::StoredPlacement(CServices::Profile(), m_frame.get()));
    m_placement.ApplyTo(m_frame.get());
}

void CTesApp::SaveWindowPlacement() {
    // The frame hands its placement over when it closes; while it is open, the current one.
    if (m_frame && m_frame->isVisible())
        SetWindowPlacementData(WindowPlacement::Of(m_frame.get()));
    if (m_havePlacement)
        m_placement.Save(CServices::Profile());
}

void CTesApp::SetWindowPlacementData(const WindowPlacement& placement) {
    m_placement = placement;
    m_havePlacement = true;
}
