#include "UserdeskDoc.h"

#include "MainFrame.h"
#include "UserdeskApp.h"
#include "UserdeskCommands.h"
#include "UserdeskDialogs.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "history/IODatenschutz.h"
#include "logon/IOLogIn.h"
#include "program/DlgVorgabenImport.h"

using namespace UserdeskCommands;

namespace {

constexpr int kPrivacyNumberLimit = 400000000;

constexpr CProgramDoc::SharedCommands kShared = {
    ID_ANMELDEN,    ID_APP_EXIT,  ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
    ID_HELP_FINDER, ID_APP_ABOUT, ID_WEB_PAGE,     ID_MAIL_TO_MAKER,
    ID_DEUTSCH,     ID_ENGLISCH,  "hdud.htm"};

} // namespace

CUserdeskDoc::CUserdeskDoc(CUserdeskApp* app, CTextTable* texts, const QString& startString)
    : CCommandDoc(app, texts, startString, QStringLiteral("B"), kShared) {}

CUserdeskDoc::~CUserdeskDoc() {
    EndSession();
}

int CUserdeskDoc::LookOf(int id) const {
    return UserdeskCommands::LookOf(id);
}

void CUserdeskDoc::OnAnmelden() {
    if (m_pLogIn)
        m_nLanguage = m_pLogIn->Sprache;
    if (!ConfirmNewLogon())
        return;
    if (ReplaceLogon())
        LoggedOn();
    RefreshFrame();
}

void CUserdeskDoc::LoggedOn() {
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
    if (answer != IDOK) {
        EndSession();
        CloseProgram();
        return;
    }
    QStringList texts;
    QList<int> kinds;
    // A stock that cannot be read or upgraded leaves the program open with nobody logged on;
    // after an upgrade the next logon starts afresh.
    if (!BuildUpdateStatements(steps, &texts, &kinds)) {
        EndSession();
        return;
    }
    const bool upgraded = RunUpdateStatements(texts, kinds) == 0;
    EndSession();
    if (upgraded)
        CloseProgram();
}

void CUserdeskDoc::EndSession() {
    m_pDatenschutz.reset();
    ResetLogon();
}

CCommandMenus::State CUserdeskDoc::CommandState(const CommandItem& item) const {
    return SharedCommandState(item, UserdeskCommands::ModesOf(item));
}

void CUserdeskDoc::OnCommand(int id) {
    if (RunSharedCommand(id))
        return;
    switch (id) {
    case ID_PRESETDESK:
        StartProgram(QStringLiteral("Presetdesk"));
        break;
    case ID_TESSARO:
        StartProgram(QStringLiteral("tes"));
        break;
    default:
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
