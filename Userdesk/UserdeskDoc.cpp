#include "UserdeskDoc.h"

#include "MainFrame.h"
#include "UserdeskApp.h"
#include "UserdeskCommands.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "history/IODatenschutz.h"
#include "logon/IOLogIn.h"

namespace {

constexpr int kPrivacyNumberLimit = 400000000;

} // namespace

CUserdeskDoc::CUserdeskDoc(CUserdeskApp* app, CTextTable* texts, const QString& startString)
    : CCommandDoc(app, texts, startString, QStringLiteral("B"), "hdud.htm") {}

CUserdeskDoc::~CUserdeskDoc() {
    EndSession();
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
    if (steps.isEmpty()) {
        EnsureUniqueLogonNames();
        MendMissingDates();
        return;
    }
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

std::span<const CommandRow> CUserdeskDoc::CommandRows() const {
    return UserdeskCommands::Rows();
}
