// Writes PNG screenshots of the logon dialog of each program in German and English, of a
// dialog with every kind of control and of the file dialog on a stock's folder, into the folder
// given as the only argument.

#include "DialogScript.h"
#include "EveryKindDialog.h"
#include "FileDialog.h"
#include "LogonDialog.h"
#include "LogonTexts.h"
#include "Screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The file dialog in the detail view on a folder with a stock, its log and index, and two
// documents: the types as the names give them.
bool FileDialogShot(const QString& folder) {
    QTemporaryDir stockFolder;
    const char* names[] = {"Adressen.db", "Adressen.db-shm", "Adressen.db-wal", "Brief.odt",
                           "Notizen.txt"};
    for (const char* name : names) {
        QFile file(stockFolder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write("SQLite format 3", 16) != 16)
            return false;
    }
    CFileDialog dialog(nullptr, QStringLiteral("Datei suchen"), stockFolder.path());
    dialog.setNameFilters({QStringLiteral("Alle Dateien (*)")});
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(760, 420);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    QElapsedTimer clock;
    clock.start();
    auto typed = [&] {
        for (const char* name : names)
            if (model->type(model->index(stockFolder.filePath(QString::fromLatin1(name))))
                    .isEmpty())
                return false;
        return true;
    };
    while (model && !typed() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    CScreenshot::Settle();
    const bool saved = CScreenshot::Save(&dialog, folder, QStringLiteral("filedialog"));
    dialog.reject();
    return saved;
}

} // namespace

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

    if (!FileDialogShot(folder))
        problems << QStringLiteral("the file dialog's screenshot was not written");

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
