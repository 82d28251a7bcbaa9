// Writes PNG screenshots of the logon dialog of each program in German and English, and of a
// dialog with every kind of control, into the folder given as the only argument.

#include "DialogScript.h"
#include "EveryKindDialog.h"
#include "LogonDialog.h"
#include "LogonTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList problems;

    const struct {
        LogonProgram program;
        const char* name;
    } programs[] = {{LogonProgram::Main, "tes"},
                    {LogonProgram::Userdesk, "Userdesk"},
                    {LogonProgram::Presetdesk, "Presetdesk"}};
    const struct {
        int language;
        const char* name;
    } languages[] = {{1, "de"}, {2, "en"}};
    for (const auto& p : programs) {
        for (const auto& l : languages) {
            CLogonDialog dlg(p.program);
            const int language = l.language;
            dlg.SetTextSource([language](int entry) { return LogonText(language, entry); },
                              language);
            // As a start string of data source and user opens it: the password is typed where
            // the focus stands.
            dlg.m_strDataSource = QStringLiteral("Adressen");
            dlg.m_strUser = QString::fromUtf8("Jürgen Weiß");
            CDialogScript script;
            script
                .Do([](CTesDialog& d) {
                    for (const QChar c : QStringLiteral("geheim")) {
                        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                        QApplication::sendEvent(d.focusWidget(), &press);
                    }
                })
                .Screenshot(folder, QStringLiteral("logon-%1-%2").arg(p.name, l.name))
                .Press(IDCANCEL);
            problems << script.RunModal(dlg).problems;
        }
    }

    EveryKindDialog every;
    CDialogScript script;
    script.Type(1001, QString::fromUtf8("Müller & Söhne"))
        .Screenshot(folder, QStringLiteral("controls"))
        .Press(IDCANCEL);
    problems << script.RunModal(every).problems;

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
