#include "LogonDialog.h"

#include "MessageBox.h"
#include "Services.h"
#include "templates/LogonTemplates.h"

#include <utility>

namespace {
const DialogTemplate& TemplateOf(LogonProgram program) {
    switch (program) {
    case LogonProgram::Userdesk:
        return LogonTemplates::kUserdesk;
    case LogonProgram::Presetdesk:
        return LogonTemplates::kPresetdesk;
    case LogonProgram::Main:
        break;
    }
    return LogonTemplates::kMain;
}
} // namespace

CLogonDialog::CLogonDialog(LogonProgram program, QWidget* parent)
    : CTesDialog(TemplateOf(program), parent) {
    switch (program) {
    case LogonProgram::Main:
        m_dataSourceId = 1159;
        m_labelIds[0] = 1367;
        break;
    case LogonProgram::Userdesk:
        m_dataSourceId = 1000;
        m_labelIds[0] = 1128;
        break;
    case LogonProgram::Presetdesk:
        m_dataSourceId = 1159;
        m_labelIds[0] = 1227;
        break;
    }
    m_labelIds[1] = m_labelIds[0] + 1;
    m_labelIds[2] = m_labelIds[0] + 2;
}

void CLogonDialog::SetTextSource(TextSource texts, int language) {
    m_texts = std::move(texts);
    m_language = language;
}

void CLogonDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_dataSourceId, m_strDataSource);
    DDX_Text(pDX, 1002, m_strPassword);
    DDX_Text(pDX, 1001, m_strUser);
}

bool CLogonDialog::OnInitDialog() {
    CTesDialog::OnInitDialog(); // also moves the three texts into their fields
    SetTexts();
    // The first field the start string left empty takes what the user types next; with all
    // three given, the data source.
    int focus = m_dataSourceId;
    if (!m_strDataSource.isEmpty())
        focus = m_strUser.isEmpty() ? 1001 : (m_strPassword.isEmpty() ? 1002 : m_dataSourceId);
    if (QWidget* field = GetDlgItem(focus))
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void CLogonDialog::SetTexts() {
    if (!m_texts)
        return;
    SetWindowText(m_texts(0));
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(m_labelIds[i], m_texts(i + 1));
    // The buttons too, so that an English dialog does not offer a German cancel; a table
    // without their entries leaves the template's.
    for (const auto& [id, entry] : {std::pair{IDOK, 4}, std::pair{IDCANCEL, 5}}) {
        if (const QString text = m_texts(entry); !text.isEmpty())
            SetDlgItemText(id, text);
    }
}

void CLogonDialog::OnOK() {
    if (!UpdateData(true))
        return;
    // A password is never cut to fit: one the logon cannot take is refused here already.
    const QString refusal = m_passwordCheck ? m_passwordCheck(m_strPassword) : QString();
    if (!refusal.isEmpty()) {
        CServices::Messages().Show(refusal, MessageButtons::Ok, MessageIcon::Exclamation);
        GotoDlgCtrl(1002);
        return;
    }
    EndDialog(IDOK);
}

bool CLogonDialog::OnHelpInfo() {
    // Help file 0 is German, 1 English; any other language counts as German.
    ShowHelpTopic(m_language == 2 ? 1 : 0, QStringLiteral("::/logon.htm"));
    return true;
}
