#include "UserdeskDoc.h"

#include "Ambiente.h"
#include "MainFrame.h"
#include "ProgramSetup.h"
#include "UserdeskApp.h"
#include "UserdeskCommands.h"
#include "UserdeskDialogs.h"

#include "AboutDlg.h"
#include "DlgVorgabenImport.h"
#include "ExDatabase.h"
#include "Help.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Profile.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "TextTable.h"
#include "admin/RightsStrings.h"
#include "history/IODatenschutz.h"
#include "logon/IOLogIn.h"

#include <QTimer>

using namespace UserdeskCommands;

namespace {

constexpr int kPrivacyNumberLimit = 400000000;

// Commands whose dialogs are not part of the program yet: they stay in the menu, disabled.
bool IsNotYetAvailable(int id) {
    switch (id) {
    case ID_ADMINISTRATOR:
    case ID_LOGDATEIEN:
    case ID_DATENIMPORT:
    case ID_SQL_SKRIPT:
    case ID_NEUER_ADRESSENSTAMM:
    case ID_DATENSCHUTZ:
        return true;
    default:
        return false;
    }
}

bool IsEditCommand(int id) {
    return id == ID_EDIT_UNDO || id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE;
}

} // namespace

CUserdeskDoc::CUserdeskDoc(CUserdeskApp* app, CTextTable* texts, const QString& startString)
    : m_pApp(app), m_pTexts(texts), m_startString(startString) {}

CUserdeskDoc::~CUserdeskDoc() {
    ClearSession();
}

QString CUserdeskDoc::Msg(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

void CUserdeskDoc::OnAnmelden() {
    QString question;
    if (m_pLogIn) {
        m_nLanguage = m_pLogIn->Sprache;
        const QString dataSource = m_pLogIn->DSN;
        question = CTextTable::Format(Msg(698), {dataSource, dataSource});
        if (m_pApp)
            m_pApp->SaveWindowPlacement();
    }
    if (m_bLoggedOn && CServices::Messages().Show(question, MessageButtons::YesNo,
                                                  MessageIcon::Question, 0, true) != IDYES)
        return;
    if (m_pApp)
        m_pApp->LoadWindowPlacement();

    ClearSession();
    m_pLogIn = std::make_unique<CLogIn>();
    // The start string serves the first logon only; a second one always asks.
    const QString startString = m_startString;
    m_startString.clear();
    m_pIOLogIn =
        std::make_unique<CIOLogIn>(QStringLiteral("B"), startString, m_pLogIn.get(), m_pTexts);
    // A lost connection is recovered once the event loop is back.
    m_pIOLogIn->SetConnectionLostNotice([this] {
        QTimer::singleShot(0, this, [this] {
            if (m_bLoggedOn && m_pIOLogIn && m_pIOLogIn->IsConnectionLost())
                CheckSession();
        });
    });
    const int error = m_pIOLogIn->GetError();
    if (error == CIOLogIn::ErrNone)
        LoggedOn();
    else
        LogonFailed(error);
    UpdateFrame();
}

void CUserdeskDoc::LoggedOn() {
    m_bLoggedOn = true;
    m_nLanguage = m_pLogIn->Sprache == 2 ? 2 : 1;
    m_pTexts->SetLanguage(m_nLanguage);
    ProgramSetup::UseQtTranslation(m_nLanguage);
    m_pDatenschutz =
        std::make_unique<CIODatenschutz>(m_pLogIn.get(), m_pIOLogIn.get(), 2, kPrivacyNumberLimit);
    // The system's locales have no numbers here; nothing of this program reads the list.
    m_pLogIn->Locales.clear();
    RelabelMenus(m_nLanguage);

    QList<unsigned> steps;
    m_pIOLogIn->ListUpdateSteps(&steps);
    if (steps.isEmpty())
        return;
    const int answer = CServices::Messages().Show(Msg(1042), MessageButtons::OkCancel,
                                                  MessageIcon::Question, 0, true);
    // The upgrade itself is not part of this version: the user learns so, and the program
    // ends as when he declines, leaving the database as it is.
    if (answer == IDOK)
        CServices::Messages().Show(Msg(1077), MessageButtons::Ok, MessageIcon::Exclamation);
    ClearSession();
    CloseProgram();
}

void CUserdeskDoc::LogonFailed(int error) {
    m_bLoggedOn = false;
    if (error == CIOLogIn::ErrRegister) {
        // The logon has told the user already.
        ClearSession();
        CloseProgram();
        return;
    }
    const QString text = m_pIOLogIn->ShowLoginError() + Msg(77);
    if (CServices::Messages().Show(text, MessageButtons::YesNo, MessageIcon::Question, 0, true) ==
        IDYES)
        ShowHelp(QStringLiteral("faq2.htm"), QStringLiteral("1.1"));
    ClearSession();
}

void CUserdeskDoc::ClearSession() {
    m_pDatenschutz.reset();
    m_pIOLogIn.reset();
    m_pLogIn.reset();
    m_bLoggedOn = false;
}

bool CUserdeskDoc::CheckSession() {
    const CIOLogIn::Session session =
        m_bLoggedOn && m_pIOLogIn ? m_pIOLogIn->CheckSession() : CIOLogIn::Session::LoggedOff;
    if (session == CIOLogIn::Session::Active)
        return false;
    if (session == CIOLogIn::Session::Lost) {
        if (m_pIOLogIn->IsRecovering())
            return true;
    } else if (m_pLogIn) {
        CServices::Messages().Show(m_pLogIn->GetVollerName() + Msg(69));
    }
    ClearSession();
    UpdateFrame();
    return true;
}

bool CUserdeskDoc::HasFunction(int n) const {
    if (!m_pLogIn)
        return false;
    const QString functions =
        m_pLogIn->Funktionen == QLatin1String(" ") ? QString() : m_pLogIn->Funktionen;
    return CRightsStrings::IsFunctionAllowed(functions, n);
}

void CUserdeskDoc::RelabelMenus(int language) {
    if (m_pLogIn)
        m_pLogIn->SetSprache(language);
    if (m_pFrame)
        m_pFrame->Menus()->Relabel();
}

void CUserdeskDoc::SetLanguage(int language) {
    m_checkedLanguage = language == 2 ? ID_ENGLISCH : ID_DEUTSCH;
    m_pTexts->SetLanguage(language);
    ProgramSetup::UseQtTranslation(language);
    RelabelMenus(language);
    m_nLanguage = language;
    UpdateFrame();
}

void CUserdeskDoc::SetAmbiente(int look, int id) {
    Ambiente::Apply(look);
    m_checkedLook = id;
    CServices::Profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ambience"),
                                         look);
    UpdateFrame();
}

CCommandMenus::State CUserdeskDoc::CommandState(const CommandItem& item) const {
    CCommandMenus::State state;
    const int id = item.id;
    state.enabled =
        !IsEditCommand(id) && !IsNotYetAvailable(id) && (!NeedsLogon(id) || m_bLoggedOn);
    // A right counts only while someone is logged on; before, the logon greys the item.
    state.allowed = item.right < 0 || !m_bLoggedOn || HasFunction(item.right);
    if (id == ID_DEUTSCH || id == ID_ENGLISCH)
        state.checked = id == m_checkedLanguage;
    else if (LookOf(id) >= 0)
        state.checked = id == m_checkedLook;
    else if (id == ID_VIEW_TOOLBAR)
        state.checked = m_pFrame && m_pFrame->ToolBarShown();
    else if (id == ID_VIEW_STATUS_BAR)
        state.checked = m_pFrame && m_pFrame->StatusBarShown();
    return state;
}

void CUserdeskDoc::OnRefused(int) {
    CServices::Messages().Show(Msg(1076), MessageButtons::Ok, MessageIcon::Exclamation);
}

void CUserdeskDoc::OnCommand(int id) {
    switch (id) {
    case ID_ANMELDEN:
        OnAnmelden();
        break;
    case ID_APP_EXIT:
        if (m_pFrame)
            m_pFrame->close();
        break;
    case ID_PRESETDESK:
        StartProgram(QStringLiteral("Presetdesk"));
        break;
    case ID_TESSARO:
        StartProgram(QStringLiteral("tes"));
        break;
    case ID_VIEW_TOOLBAR:
        if (m_pFrame)
            m_pFrame->ShowToolBar(!m_pFrame->ToolBarShown());
        break;
    case ID_VIEW_STATUS_BAR:
        if (m_pFrame)
            m_pFrame->ShowStatusBar(!m_pFrame->StatusBarShown());
        break;
    case ID_HELP_FINDER:
        ShowHelp(QStringLiteral("hdud.htm"));
        break;
    case ID_APP_ABOUT: {
        CAboutDlg about(m_pTexts, m_pLogIn.get(), m_pFrame);
        about.DoModal();
        break;
    }
    case ID_WEB_PAGE:
        CServices::Shell().OpenUrl(ShellUrl::MakerWebPage());
        break;
    case ID_MAIL_TO_MAKER:
        CServices::Shell().OpenUrl(
            ShellUrl::Mailto(CExDatabase::SupportAddress(), QString(), QString()));
        break;
    case ID_DEUTSCH:
        OnDeutsch();
        break;
    case ID_ENGLISCH:
        OnEnglisch();
        break;
    default:
        if (LookOf(id) >= 0)
            SetAmbiente(LookOf(id), id);
        else
            OpenDialog(id);
        break;
    }
}

void CUserdeskDoc::OpenDialog(int id) {
    if (id == ID_VORGABEN_IMPORTIEREN) {
        CDlgVorgabenImport dlg;
        dlg.m_pLogIn = m_pLogIn.get();
        dlg.m_pIOLogIn = m_pIOLogIn.get();
        if (CheckSession())
            return;
        dlg.DoModal();
        return;
    }
    UserdeskDialogs::Run(id, this, m_pLogIn.get(), m_pIOLogIn.get(), m_pTexts,
                         [this] { return CheckSession(); });
}

CLauncher::Result CUserdeskDoc::StartProgram(const QString& program) {
    QString startString;
    QString password;
    if (m_bLoggedOn && m_pLogIn) {
        startString = QString(m_pLogIn->DSN) + QStringLiteral(" Standard ") + m_pLogIn->GetUID();
        password = m_pLogIn->GetPWD();
    }
    return CLauncher(m_programFolder).LaunchOrTell(program, startString, password);
}

QString CUserdeskDoc::PaneText(int pane) const {
    switch (pane) {
    case 1:
        return m_bLoggedOn ? Msg(275) + QString(m_pLogIn->DSN) : Msg(276);
    case 2:
        return Msg(411) + (m_bLoggedOn ? m_pLogIn->GetUID() : QString());
    case 3:
        return Msg(512) + (m_bLoggedOn ? m_pLogIn->GetVollerName() : QString());
    default:
        return QString();
    }
}

void CUserdeskDoc::ShowHelp(const QString& topic, const QString& anchor) {
    const int file = m_pLogIn ? qMax(0, m_nLanguage - 1) : 0;
    CServices::Help().ShowTopic(file, topic, anchor);
}

void CUserdeskDoc::CloseProgram() {
    if (m_pFrame)
        QMetaObject::invokeMethod(m_pFrame, &QWidget::close, Qt::QueuedConnection);
}

void CUserdeskDoc::UpdateFrame() {
    if (!m_pFrame)
        return;
    CCommandMenus::LockedLook look{true, false};
    if (m_bLoggedOn) {
        const auto locked =
            CRightsStrings::LockedCommandLook(CRightsStrings::ToMenuMode(m_pLogIn->MenueAnzeige));
        look = {locked.visible, locked.enabled};
    }
    m_pFrame->Menus()->SetLockedLook(look);
    m_pFrame->UpdatePanes();
}
