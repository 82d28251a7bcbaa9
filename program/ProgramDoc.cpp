/*
 * Runs a document's session from logon to logoff and answers for its commands in between. A logon
 * goes through ConfirmNewLogon, OpenLogon and then TakeLogonLanguage or LogonFailed; ReplaceLogon
 * joins the steps after the confirmation. The login record, the logon procedure and the logged-on
 * flag together make up the session, and most other methods read them. Commands are looked up by
 * id in the table the derived class supplies, which yields both their state and their handler.
 */
#include "program/ProgramDoc.h"

#include "program/ProgramApp.h"
#include "program/ProgramCommands.h"
#include "program/ProgramFrame.h"

#include "AboutDlg.h"
#include "Ambiente.h"
#include "ExDatabase.h"
#include "Help.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProgramSetup.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "TextTable.h"
#include "admin/RightsStrings.h"
#include "logon/IOLogIn.h"

#include <QLocale>
#include <QTimer>

// The help topic is kept as a bare pointer, so the string must live as long as the document.
CProgramDoc::CProgramDoc(CProgramApp* app, CTextTable* texts, const QString& startString,
                         const QString& programLetter, const char* helpTopic)
    : m_pProgramApp(app), m_pTexts(texts), m_startString(startString),
      m_programLetter(programLetter), m_helpTopic(helpTopic) {}

CProgramDoc::~CProgramDoc() = default;

QString CProgramDoc::Msg(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

bool CProgramDoc::ConfirmNewLogon() {
    QString question;
    if (m_pLogIn) {
        const QString dataSource = m_pLogIn->DSN;
        question = CTextTable::Format(Msg(698), {dataSource, dataSource});
        // Saved before the question, so the placement is written even when the user then keeps his
        // logon.
        if (m_pProgramApp)
            m_pProgramApp->SaveWindowPlacement();
    }
    // Without a logon in force the first operand is false and no question appears. Any answer but
    // Yes keeps the logon.
    if (m_bLoggedOn && CServices::Messages().Show(question, MessageButtons::YesNo,
                                                  MessageIcon::Question, 0, true) != IDYES)
        return false;
    if (m_pProgramApp)
        m_pProgramApp->LoadWindowPlacement();
    return true;
}

namespace {

const QString kLogonSection = QStringLiteral("Settings");
const QString kLastDataSourceEntry = QStringLiteral("datasource");

} // namespace

QString CProgramDoc::ProposedDataSource() const {
    // The data source of this run goes before the profile entry.
    if (!m_lastDataSource.isEmpty())
        return m_lastDataSource;
    // The program's last logon on this machine, or at its first the stock the set-up makes.
    const QString stored = CServices::Profile()
                               .GetProfileString(kLogonSection, kLastDataSourceEntry)
                               .trimmed();
    // The entry was trimmed, so one of blanks only counts as missing too.
    return stored.isEmpty() ? CIOLogIn::DefaultDataSource() : stored;
}

int CProgramDoc::OpenLogon() {
    // The start string serves the first logon only; a later one always asks.
    const QString startString = m_startString;
    // Cleared before the logon is tried, so even a failed first attempt uses the start string up.
    m_startString.clear();
    // No earlier logon procedure may exist here: this assignment destroys the old login record,
    // and the procedure was given a bare pointer to it. ReplaceLogon therefore ends the session
    // first.
    m_pLogIn = std::make_unique<CLogIn>();
    m_pIOLogIn = std::make_unique<CIOLogIn>(m_programLetter, startString, m_pLogIn.get(), m_pTexts,
                                            CIOLogIn::Proposal{ProposedDataSource(), m_lastUser});
    // The logon gives notice once per loss; the recovery runs once the event loop is back, when
    // no statement of the lost connections is open any more.
    m_pIOLogIn->SetConnectionLostNotice([this] {
        // With this as context object, the timer drops the call if the document is destroyed
        // before it fires.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the session may have ended, or the connection come back,
            // between the notice and this call.
            if (m_bLoggedOn && m_pIOLogIn && m_pIOLogIn->IsConnectionLost())
                CheckSession();
        });
    });
    return m_pIOLogIn->GetError();
}

void CProgramDoc::TakeLogonLanguage() {
    m_bLoggedOn = true;
    // Remembered outside the login record, because the proposal for the next logon is made when
    // that record may be gone.
    m_lastDataSource = StripBlanked(m_pLogIn->DSN);
    m_lastUser = m_pLogIn->GetUID();
    CServices::Profile().WriteProfileString(kLogonSection, kLastDataSourceEntry,
                                            m_lastDataSource);
    // Any value other than 2 counts as German, so m_nLanguage is 1 or 2 from here on.
    m_nLanguage = m_pLogIn->Sprache == 2 ? 2 : 1;
    // The language menu ticks the language the logon brought, as it ticks a chosen one.
    m_checkedLanguage = ProgramCommands::LanguageCommand(CommandRows(), m_nLanguage);
    if (m_pTexts)
        m_pTexts->SetLanguage(m_nLanguage);
    ProgramSetup::UseQtTranslation(m_nLanguage);
}

// Both paths end the session, but only a failed registration also closes the program. Needs the
// m_pIOLogIn that OpenLogon made.
void CProgramDoc::LogonFailed(int error) {
    if (error == CIOLogIn::ErrRegister) {
        // The logon has told the user already; the program ends.
        EndSession();
        CloseProgram();
        return;
    }
    // The error text comes from the logon procedure, so it is fetched before EndSession.
    const QString text = m_pIOLogIn->ShowLoginError() + Msg(77);
    if (CServices::Messages().Show(text, MessageButtons::YesNo, MessageIcon::Question, 0, true) ==
        IDYES)
        ShowHelp(QStringLiteral("faq2.htm"), QStringLiteral("1.1"));
    EndSession();
}

bool CProgramDoc::ReplaceLogon() {
    EndSession();
    const int error = OpenLogon();
    if (error != CIOLogIn::ErrNone) {
        LogonFailed(error);
        return false;
    }
    TakeLogonLanguage();
    return true;
}

// The procedure goes before the record, since it was built with a bare pointer to that record. May
// be called when both are already null.
void CProgramDoc::ResetLogon() {
    m_pIOLogIn.reset();
    m_pLogIn.reset();
    m_bLoggedOn = false;
}

void CProgramDoc::RecordSystemLocales() {
    if (!m_pLogIn)
        return;
    // Emptied first, so a repeated call doesn't list the locales twice.
    m_pLogIn->Locales.clear();
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        // The language takes the upper 16 bits and the territory the lower: language 2 with
        // territory 3 gives 0x00020003. Locales without a definite territory are left out.
        if (locale.territory() != QLocale::AnyTerritory)
            m_pLogIn->Locales.append((uint32_t(locale.language()) << 16) |
                                     uint32_t(locale.territory()));
    }
}

void CProgramDoc::CloseProgram() {
    // The close is queued, so the caller finishes its work before the frame starts to close.
    if (CProgramFrame* frame = ProgramFrame())
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

// True means that the command must not run. The caller should then leave the logon alone, as it
// may already have been ended here.
bool CProgramDoc::CheckSession() {
    // Read before the check, since the check itself can reopen the connections; a changed count
    // afterwards is what triggers OnReconnected.
    const int reconnections = m_pIOLogIn ? m_pIOLogIn->Reconnections() : 0;
    const CIOLogIn::Session session =
        m_bLoggedOn && m_pIOLogIn ? m_pIOLogIn->CheckSession() : CIOLogIn::Session::LoggedOff;
    if (session == CIOLogIn::Session::Active) {
        if (m_pIOLogIn->Reconnections() != reconnections)
            OnReconnected();
        return false;
    }
    if (session == CIOLogIn::Session::Lost) {
        // The user is being asked whether to reconnect: the command waits for his answer.
        if (m_pIOLogIn->IsRecovering())
            return true;
    } else if (m_pLogIn) {
        // Told once: after the logoff there is no login record left to name.
        CServices::Messages().Show(m_pLogIn->GetVollerName() + Msg(69));
    }
    // Reached after a logoff, and after a loss that is no longer being recovered. The frame is
    // refreshed afterwards, so it shows the ended state.
    EndSession();
    RefreshFrame();
    return true;
}

bool CProgramDoc::HasFunction(int n) const {
    if (!m_pLogIn)
        return false;
    // A single blank stands for no functions and is turned into an empty string before the test.
    const QString functions =
        m_pLogIn->Funktionen == QLatin1String(" ") ? QString() : QString(m_pLogIn->Funktionen);
    return CRightsStrings::IsFunctionAllowed(functions, n);
}

void CProgramDoc::OnRefused(int) {
    CServices::Messages().Show(Msg(1076), MessageButtons::Ok, MessageIcon::Exclamation);
}

CCommandMenus::LockedLook CProgramDoc::LockedLook() const {
    // Without a logon there is no display mode to read: the commands are visible but disabled.
    if (!m_bLoggedOn || !m_pLogIn)
        return {true, false};
    const auto locked =
        CRightsStrings::LockedCommandLook(CRightsStrings::ToMenuMode(m_pLogIn->MenueAnzeige));
    return {locked.visible, locked.enabled};
}

CLauncher::Result CProgramDoc::LaunchProgram(const QString& program) {
    QString startString;
    QString password;
    if (m_bLoggedOn && m_pLogIn) {
        // Data source "Stock" and user "u1" give "Stock Standard u1". The password is handed over
        // separately and never enters this string. When logged off, both stay empty.
        startString = QString(m_pLogIn->DSN) + QStringLiteral(" Standard ") + m_pLogIn->GetUID();
        password = m_pLogIn->GetPWD();
    }
    CLauncher launcher(m_pProgramApp ? m_pProgramApp->ProgramFolder() : QString());
    return launcher.LaunchOrTell(program, startString, password);
}

CommandRules::Mode CProgramDoc::DisplayMode() const {
    return m_bLoggedOn ? CommandRules::Normal : CommandRules::LoggedOff;
}

unsigned CProgramDoc::CommandModes(const CommandItem& item) const {
    return CommandRules::ModesOf(CommandRows(), item);
}

CCommandMenus::State CProgramDoc::CommandState(const CommandItem& item) const {
    // CommandModes is virtual, so a program that overrides it changes the state as well.
    return StateInModes(item, CommandModes(item));
}

CCommandMenus::State CProgramDoc::StateInModes(const CommandItem& item, unsigned modes) const {
    CCommandMenus::State state = CommandRules::Resolve(
        item, modes, DisplayMode(), [this](int right) { return HasFunction(right); });
    // The row's own function runs last, on the resolved state, so what it sets has the final say.
    // A row without one keeps the state as resolved.
    if (const CommandRow* row = CommandRules::RowOf(CommandRows(), item.id); row && row->state)
        row->state(*this, item.id, state);
    return state;
}

void CProgramDoc::OnCommand(int id) {
    RunCommandRow(id);
}

// Checks neither state nor right; the caller must have done so. False also comes back for a row
// without a handler, such as the editing commands.
bool CProgramDoc::RunCommandRow(int id) {
    const CommandRow* row = CommandRules::RowOf(CommandRows(), id);
    if (!row || !row->run)
        return false;
    row->run(*this, id);
    return true;
}

int CProgramDoc::LookOf(int id) const {
    return ProgramCommands::LookOf(CommandRows(), id);
}

bool CProgramDoc::ToolBarShown() const {
    const CProgramFrame* frame = ProgramFrame();
    return frame && frame->ToolBarShown();
}

bool CProgramDoc::StatusBarShown() const {
    const CProgramFrame* frame = ProgramFrame();
    return frame && frame->StatusBarShown();
}

void CProgramDoc::OnAppExit() {
    // Closes at once, unlike CloseProgram, which queues it.
    if (CProgramFrame* frame = ProgramFrame())
        frame->close();
}

void CProgramDoc::OnViewToolBar() {
    if (CProgramFrame* frame = ProgramFrame())
        frame->ShowToolBar(!frame->ToolBarShown());
}

void CProgramDoc::OnViewStatusBar() {
    if (CProgramFrame* frame = ProgramFrame())
        frame->ShowStatusBar(!frame->StatusBarShown());
}

void CProgramDoc::OnHelpTopics() {
    ShowHelp(QString::fromLatin1(m_helpTopic));
}

void CProgramDoc::OnAppAbout() {
    CAboutDlg about(m_pTexts, m_pLogIn.get(), ProgramFrame());
    about.DoModal();
}

void CProgramDoc::OnWebPage() {
    CServices::Shell().OpenUrl(ShellUrl::MakerWebPage());
}

void CProgramDoc::OnMailToMaker() {
    CServices::Shell().OpenUrl(
        ShellUrl::Mailto(CExDatabase::SupportAddress(), QString(), QString()));
}

void CProgramDoc::RelabelMenus(int language) {
    // The record takes the language even when there is no frame or its menus don't exist yet.
    if (m_pLogIn)
        m_pLogIn->SetSprache(language);
    if (CProgramFrame* frame = ProgramFrame(); frame && frame->Menus())
        frame->Menus()->Relabel();
}

void CProgramDoc::SetLanguage(int language) {
    m_checkedLanguage = ProgramCommands::LanguageCommand(CommandRows(), language);
    // The table is switched before RelabelMenus, so that the menus are labelled from texts in the
    // new language.
    if (m_pTexts)
        m_pTexts->SetLanguage(language);
    ProgramSetup::UseQtTranslation(language);
    RelabelMenus(language);
    m_nLanguage = language;
    RefreshFrame();
}

void CProgramDoc::SetAmbiente(int look, int id) {
    Ambiente::Apply(look);
    m_checkedLook = id;
    // The look value is stored, not the command id, which differs from program to program.
    CServices::Profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ambience"),
                                         look);
    RefreshFrame();
}

QString CProgramDoc::SessionPaneText(SessionPane pane) const {
    const bool on = m_bLoggedOn && m_pLogIn;
    switch (pane) {
    case SessionPane::DataSource:
        // Logged off, this pane shows a text of its own, while the two below keep their label with
        // nothing after it.
        return on ? Msg(275) + QString(m_pLogIn->DSN) : Msg(276);
    case SessionPane::UserId:
        return Msg(411) + (on ? m_pLogIn->GetUID() : QString());
    case SessionPane::UserName:
        return Msg(512) + (on ? m_pLogIn->GetVollerName() : QString());
    }
    return QString();
}

void CProgramDoc::ShowHelp(const QString& topic, const QString& anchor) {
    // Without a login record file 0 is opened, whatever m_nLanguage holds; with one, language 2
    // opens file 1.
    const int file = m_pLogIn ? qMax(0, m_nLanguage - 1) : 0;
    CServices::Help().ShowTopic(file, topic, anchor);
}
