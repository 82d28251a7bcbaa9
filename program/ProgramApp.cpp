/*
 * Sets up the surroundings of a running program and takes them down again: texts, splash, look,
 * second-start endpoint and window placement. The text table also feeds the note of the text
 * limits, so the two are set and dropped together. The placement travels from the profile to the
 * window and back through one member, and a flag tells whether that member holds anything worth
 * writing.
 */
#include "program/ProgramApp.h"

#include "program/ProgramDoc.h"

#include "Ambiente.h"
#include "InstanceServer.h"
#include "Profile.h"
#include "ProgramSetup.h"
#include "Services.h"
#include "TextLimit.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"

#include <QPixmap>
#include <QWidget>

namespace {
// "Dieses Feld nimmt höchstens %d Zeichen auf."
constexpr int kLimitNote = 1477;
} // namespace

CProgramApp::CProgramApp(const QString& startString) : m_startString(startString) {}

CProgramApp::~CProgramApp() = default;

void CProgramApp::PrepareTexts() {
    ProgramSetup::UseInstalledIconTheme();
    m_texts = std::make_unique<CTextTable>();
    m_texts->Fill();
    m_texts->SetLanguage(1);
    ProgramSetup::UseQtTranslation(1);
    // The lambda keeps a bare pointer to the table and doesn't own it, so it may be called only
    // until EndTexts resets the table.
    CTextLimit::SetNoteSource([texts = m_texts.get()](int maxChars) {
        return CTextTable::Format(texts->GetMsgText(kLimitNote), {QString::number(maxChars)});
    });
}

void CProgramApp::ShowSplashUnlessStarted(const QPixmap& picture) {
    if (!m_startString.isEmpty())
        return;
    CTimedInfoDlg splash;
    splash.SetPicture(picture);
    // Set before the modal call, so SplashShown already answers true while the splash is open.
    m_splashShown = true;
    splash.DoModal();
}

void CProgramApp::ShowSplashAndLook(const QPixmap& picture) {
    ShowSplashUnlessStarted(picture);
    Ambiente::Apply(ProgramSetup::ReadLook(CServices::Profile()));
}

void CProgramApp::EndProgram(CProgramDoc* doc) {
    if (doc)
        doc->EndSession();
    SaveWindowPlacement();
    EndSecondStart();
}

void CProgramApp::ListenForSecondStart() {
    m_instance = std::make_unique<CInstanceServer>([this] {
        QWidget* window = MainWindow();
        if (!window)
            return;
        // Only a minimized window is restored; a maximized one keeps its size.
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
    });
    m_instance->Listen();
}

void CProgramApp::EndSecondStart() {
    m_instance.reset();
}

void CProgramApp::EndTexts() {
    // The source goes first because its lambda points into the table freed next.
    CTextLimit::SetNoteSource({});
    m_texts.reset();
}

void CProgramApp::LoadWindowPlacement() {
    QWidget* window = MainWindow();
    if (!window)
        return;
    if (!WindowPlacement::IsStored(CServices::Profile())) {
        WindowPlacement::PlaceFirst(window);
        if (!window->isVisible())
            window->showNormal();
        return;
    }
    SetWindowPlacementData(ProgramSetup::StoredPlacement(CServices::Profile(), window));
    m_placement.ApplyTo(window);
}

void CProgramApp::SaveWindowPlacement() {
    QWidget* window = MainWindow();
    // A missing or hidden window isn't measured; then the placement last set, if there is one, is
    // written.
    if (window && window->isVisible())
        SetWindowPlacementData(WindowPlacement::Of(window));
    if (m_havePlacement)
        m_placement.Save(CServices::Profile());
}

void CProgramApp::SetWindowPlacementData(const WindowPlacement& placement) {
    m_placement = placement;
    m_havePlacement = true;
}
