// The main program. Its command line is the start string of the logon (data source, profile,
// user); a password arrives on standard input only.

#include "TesApp.h"

#include "Launcher.h"
#include "QtLogonPrompt.h"
#include "QtServices.h"
#include "Services.h"
#include "TextTable.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Qt gets none of the program's arguments: a user or profile named like a Qt option
    // ("-display", "-reverse") belongs to the start string. Qt's own settings come from its
    // environment variables.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(CTesApp::ProfileName());
    QApplication::setApplicationVersion(QStringLiteral("6.0"));

    InstallQtServices(CTesApp::ProfileName());
    CTextTable promptTexts;
    promptTexts.Fill();
    QtLogonPrompt prompt(LogonProgram::Main, [&promptTexts](int language, int entry) {
        promptTexts.SetLanguage(language);
        return promptTexts.GetDlgText4(entry);
    });
    CServices::SetLogonPrompt(&prompt);

    CTesApp tes(CLauncher::StartStringFromArguments(arguments));
    if (!tes.InitInstance()) {
        tes.ExitInstance();
        CServices::SetLogonPrompt(nullptr);
        return 1;
    }
    const int result = app.exec();
    tes.ExitInstance();
    CServices::SetLogonPrompt(nullptr);
    return result;
}
