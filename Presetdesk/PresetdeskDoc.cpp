#include "PresetdeskDoc.h"

#include "MainFrame.h"
#include "PresetdeskApp.h"
#include "PresetdeskCommands.h"
#include "PresetdeskDialogs.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "history/IODatenschutz.h"
#include "logon/IOLogIn.h"
#include "postal/IOPLZ.h"

using namespace PresetdeskCommands;

namespace {

constexpr int kPrivacyNumberLimit = 400000000;

constexpr CProgramDoc::SharedCommands kShared = {
    ID_ANMELDEN,    ID_APP_EXIT,  ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
    ID_HELP_FINDER, ID_APP_ABOUT, ID_WEB_PAGE,     ID_MAIL_TO_MAKER,
    ID_DEUTSCH,     ID_ENGLISCH,  "hdpd.htm"};

} // namespace

CPresetdeskDoc::CPresetdeskDoc(CPresetdeskApp* app, CTextTable* texts, const QString& startString)
    : CCommandDoc(app, texts, startString, QStringLiteral("V"), kShared) {}

CPresetdeskDoc::~CPresetdeskDoc() {
    EndSession();
}

int CPresetdeskDoc::LookOf(int id) const {
    return PresetdeskCommands::LookOf(id);
}

void CPresetdeskDoc::OnAnmelden() {
    if (m_pTexts)
        m_nLanguage = m_pTexts->GetLanguage();
    if (!ConfirmNewLogon())
        return;
    if (ReplaceLogon())
        LoggedOn();
    RefreshFrame();
}

void CPresetdeskDoc::LoggedOn() {
    m_pDatenschutz =
        std::make_unique<CIODatenschutz>(m_pLogIn.get(), m_pIOLogIn.get(), 2, kPrivacyNumberLimit);
    RecordSystemLocales();
    RelabelMenus(m_nLanguage);
}

void CPresetdeskDoc::EndSession() {
    m_pDatenschutz.reset();
    ResetLogon();
}

CCommandMenus::State CPresetdeskDoc::CommandState(const CommandItem& item) const {
    return SharedCommandState(item, PresetdeskCommands::ModesOf(item));
}

void CPresetdeskDoc::OnCommand(int id) {
    if (RunSharedCommand(id))
        return;
    switch (id) {
    case ID_USERDESK:
        LaunchProgram(QStringLiteral("Userdesk"));
        break;
    case ID_TESSARO:
        LaunchProgram(QStringLiteral("tes"));
        break;
    case ID_PLZ_AKTUALISIEREN:
        OnPlzAktualisieren();
        break;
    default:
        PresetdeskDialogs::Run(id, this, m_pLogIn.get(), m_pIOLogIn.get(),
                               [this] { return CheckSession(); });
        break;
    }
}

void CPresetdeskDoc::OnPlzAktualisieren() {
    if (!m_pTexts || !m_pIOLogIn)
        return;
    if (CServices::Messages().Show(m_pTexts->GetDlgText5(252), MessageButtons::YesNo,
                                   MessageIcon::Question, 0, true) != IDYES)
        return;
    int added = 0;
    {
        CWaitCursor wait;
        CIOPLZ plz(m_pIOLogIn->GetDB1());
        added = plz.Update(0, m_pIOLogIn->GetDB2());
    }
    CServices::Messages().Show(
        CTextTable::Format(m_pTexts->GetDlgText5(253), {QString::number(added)}));
}
