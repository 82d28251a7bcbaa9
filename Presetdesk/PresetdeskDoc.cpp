/*
 * Carries a logon from its start to its end: OnAnmelden obtains it, LoggedOn builds what depends
 * on it, and EndSession takes both down in reverse order. The privacy object is built on raw
 * pointers to the two logon objects, which is why it has to go before them. The postcode update
 * borrows the two databases of the same logon and does nothing without one.
 */
#include "PresetdeskDoc.h"

#include "MainFrame.h"
#include "PresetdeskApp.h"
#include "PresetdeskCommands.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "history/IODatenschutz.h"
#include "logon/IOLogIn.h"
#include "postal/IOPLZ.h"

namespace {

constexpr int kPrivacyNumberLimit = 400000000;

} // namespace

CPresetdeskDoc::CPresetdeskDoc(CPresetdeskApp* app, CTextTable* texts, const QString& startString)
    : CCommandDoc(app, texts, startString, QStringLiteral("V"), "hdpd.htm") {}

CPresetdeskDoc::~CPresetdeskDoc() {
    // During destruction a virtual call reaches this class's own version, which is the one needed
    // here, while m_pDatenschutz still exists.
    EndSession();
}

std::span<const CommandRow> CPresetdeskDoc::CommandRows() const {
    return PresetdeskCommands::Rows();
}

void CPresetdeskDoc::OnAnmelden() {
    // Noted first, because LoggedOn labels the menus by m_nLanguage.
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

void CPresetdeskDoc::OnPlzAktualisieren() {
    if (!m_pTexts || !m_pIOLogIn)
        return;
    if (CServices::Messages().Show(m_pTexts->GetDlgText5(252), MessageButtons::YesNo,
                                   MessageIcon::Question, 0, true) != IDYES)
        return;
    int added = 0;
    {
        // The block ends the wait cursor and the table object before the result is shown.
        CWaitCursor wait;
        CIOPLZ plz(m_pIOLogIn->GetDB1());
        added = plz.Update(0, m_pIOLogIn->GetDB2());
    }
    CServices::Messages().Show(
        CTextTable::Format(m_pTexts->GetDlgText5(253), {QString::number(added)}));
}
