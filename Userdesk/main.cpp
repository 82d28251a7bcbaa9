// The user-management program. Its command line is the start string of the logon (data
// source, profile, user); a password arrives on standard input only.

#include "UserdeskApp.h"

#include "DlgVorgabenImport.h"
#include "Launcher.h"
#include "QtLogonPrompt.h"
#include "QtServices.h"
#include "Services.h"
#include "TextTable.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Qt gets none of the program's arguments: a user or profile named like a Qt option
    // ("-style", "-platform") belongs to the start string.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(CUserdeskApp::ProfileName());
    QApplication::setApplicationVersion(QStringLiteral("6.0"));

    InstallQtServices(CUserdeskApp::ProfileName());
    CTextTable promptTexts;
    promptTexts.Fill();
    QtLogonPrompt prompt(LogonProgram::Userdesk, [&promptTexts](int language, int entry) {
        promptTexts.SetLanguage(language);
        return promptTexts.GetDlgText4(entry);
    });
    CServices::SetLogonPrompt(&prompt);
    // The first administrator's logon loads the defaults through the import dialog.
    InstallDefaultsImportDialog();

    CUserdeskApp userdesk(CLauncher::StartStringFromArguments(arguments));
    if (!userdesk.InitInstance()) {
        userdesk.ExitInstance();
        CServices::SetLogonPrompt(nullptr);
        return 1;
    }
    const int result = app.exec();
    userdesk.ExitInstance();
    CServices::SetLogonPrompt(nullptr);
    return result;
}
