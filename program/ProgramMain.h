#pragma once
// The main function every program of the system shares: its command line is the start string
// of the logon (data source, profile, user) and a password arrives on standard input. Qt gets
// none of the program's arguments: a user or profile named like a Qt option ("-display",
// "-reverse", "-style") belongs to the start string; Qt's own settings come from its
// environment variables. A password in the start string is wiped from the command line as soon
// as the program holds its copy. "--help" or "--version" as the first argument is answered on
// standard output, and the program ends before anything else. A signal that ends the program (the desktop session ending,
// kill, a closed terminal) ends it as closing its main window does.

#include "HelpOption.h"
#include "Launcher.h"
#include "QtLogonPrompt.h"
#include "QtServices.h"
#include "Services.h"
#include "TerminationSignals.h"
#include "TextTable.h"

#include <QApplication>
#include <QStringList>

#include <functional>

// App: the program's application object, made from the start string, with InitInstance
// (false: the program ends), ExitInstance and Frame(), its main window (the caller includes
// its class). `usage`: the program's lines of the answer to "--help", before what the start
// string holds. `prepare` runs once the services are in place.
template <class App>
int RunProgram(int argc, char** argv, const QString& profile, LogonProgram program,
               const char* usage, const std::function<void()>& prepare = {}) {
    const QByteArray help =
        QByteArray(usage) +
        "The arguments are the start string of the logon: the data source of the address stock,\n"
        "the profile (\"-\" for \"Standard\"), the user and, after a slash, the password. Without "
        "a\npassword the logon dialog asks, or it is read from standard input when that is a "
        "pipe.\n";
    if (HelpOption::Answered(argc, argv, profile.toLocal8Bit().constData(), help.constData(), 1))
        return 0;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qt(qtArgc, qtArgv);
    // The start string is taken: a password in it leaves the command line that every user of
    // the machine can read; the program logs on with its copy.
    CLauncher::WipePasswordFromArguments(argc, argv);
    QApplication::setApplicationName(profile);
    QApplication::setApplicationVersion(QStringLiteral("6.0"));

    InstallQtServices(profile);
    CTextTable promptTexts;
    promptTexts.Fill();
    QtLogonPrompt prompt(program, [&promptTexts](int language, int entry) {
        promptTexts.SetLanguage(language);
        return promptTexts.GetDlgText4(entry);
    });
    CServices::SetLogonPrompt(&prompt);
    if (prepare)
        prepare();

    int result = 1;
    {
        App app(CLauncher::StartStringFromArguments(arguments));
        CTerminationSignals ending([&app]() -> QWidget* { return app.Frame(); });
        const bool started = app.InitInstance();
        if (started && !ending.Requested()) {
            ending.MainLoopStarts();
            result = qt.exec();
        } else if (started) {
            // Ended while it started (the logon dialog was open): it ends as if just closed.
            result = 0;
        }
        app.ExitInstance();
    }
    CServices::SetLogonPrompt(nullptr);
    return result;
}
