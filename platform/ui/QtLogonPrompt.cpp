#include "QtLogonPrompt.h"

QtLogonPrompt::QtLogonPrompt(LogonProgram program, Texts texts)
    : m_program(program), m_texts(std::move(texts)) {}

bool QtLogonPrompt::Ask(int language, QString& dataSource, QString& user, QString& password) {
    return AskChecked(language, dataSource, user, password, {});
}

bool QtLogonPrompt::AskChecked(int language, QString& dataSource, QString& user, QString& password,
                               const PasswordCheck& check) {
    CLogonDialog dlg(m_program); // no parent window
    dlg.SetPasswordCheck(check);
    if (m_texts)
        dlg.SetTextSource([this, language](int entry) { return m_texts(language, entry); },
                          language);
    dlg.m_strDataSource = dataSource;
    dlg.m_strUser = user;
    dlg.m_strPassword = password;
    if (dlg.DoModal() != IDOK)
        return false;
    dataSource = dlg.m_strDataSource;
    user = dlg.m_strUser;
    password = dlg.m_strPassword;
    return true;
}
