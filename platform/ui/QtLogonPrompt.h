#pragma once
// The logon prompt of the programs: asks through the logon dialog of the given program.
// A program installs one at start: CServices::SetLogonPrompt(&prompt).

#include "LogonDialog.h"
#include "LogonPrompt.h"

class QtLogonPrompt : public ILogonPrompt {
public:
    // Entry n of the dialog texts of category 4 in the given language.
    using Texts = std::function<QString(int language, int entry)>;

    QtLogonPrompt(LogonProgram program, Texts texts);

    bool Ask(int language, QString& dataSource, QString& user, QString& password) override;
    // The dialog refuses a password the check refuses and stays open.
    bool AskChecked(int language, QString& dataSource, QString& user, QString& password,
                    const PasswordCheck& check) override;

private:
    LogonProgram m_program;
    Texts m_texts;
};
