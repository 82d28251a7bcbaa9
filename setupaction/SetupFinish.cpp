// tes-setup-finish: the end of the set-up, once per user. Debian's package scripts run as root
// and without the user's desktop, so the custom actions of the set-up run here instead, on the
// user's first start of the main program from the applications menu: the read-me opens (or,
// where the desktop has no program for it, a box says where it lies) and the main program
// starts. Every later start goes straight on to the main program. While the user's own stock
// has no user yet, the user-management program comes first, at every start. A start without a
// start string is one on the user's own stock, as the set-up's command line gives it.

#include "FirstStart.h"
#include "SystemDesktop.h"
#include "TextTable.h"
#include "setupaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <unistd.h>

#include <vector>

namespace {

const char kProgram[] = "tes";

// Written before the actions run, so that a failed start is not repeated at every start.
bool MarkFinished(const QString& stamp) {
    if (!QDir().mkpath(QFileInfo(stamp).path()))
        return false;
    QFile file(stamp);
    return file.open(QIODevice::WriteOnly);
}

// The program of the suite beside this one.
QString Beside(const char* program) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(program));
}

// The user-management program on the user's own stock, waited for, while that stock has no
// user: its first logon makes the first administrator, which the main program cannot.
void UserdeskFirstWhileNoUser() {
    if (FirstStart::DefaultStockHasUsers())
        return;
    QProcess::execute(Beside("Userdesk"), {FirstStart::DefaultDataSource()});
}

// The read-me that the desktop could not show: where it lies, in both languages, on the
// standard error and, with a display, in a box.
void TellUnshownReadMe() {
    const QString path = qApp->property(kUnshownFileProperty).toString();
    if (path.isEmpty())
        return;
    CTextTable texts;
    texts.Fill();
    const QString german = CTextTable::Format(texts.GetMsgText(1402), {path});
    texts.SetLanguage(2);
    const QString text =
        german + QStringLiteral("\n\n") + CTextTable::Format(texts.GetMsgText(1402), {path});
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (qobject_cast<QApplication*>(qApp))
        QMessageBox::information(nullptr, QStringLiteral("tes"), text);
}

// Loads the actions' library as an installer loads its plug-in: from the package's library
// folder, or beside this program in a build folder.
bool RunActions(const QString& setupFile) {
    const QDir programs(QCoreApplication::applicationDirPath());
    QLibrary library(programs.filePath(QStringLiteral("../lib/tes/libsetupaction.so")));
    if (!library.load()) {
        library.setFileName(programs.filePath(QStringLiteral("libsetupaction.so")));
        if (!library.load())
            return false;
    }
    using Open = SETUPHANDLE (*)(const char*, const char*);
    using Action = unsigned int (*)(SETUPHANDLE);
    using Close = void (*)(SETUPHANDLE);
    const auto open = reinterpret_cast<Open>(library.resolve("SetupOpenPackage"));
    const auto readMe = reinterpret_cast<Action>(library.resolve("LaunchReadMe"));
    const auto program = reinterpret_cast<Action>(library.resolve("LaunchProgram"));
    const auto close = reinterpret_cast<Close>(library.resolve("SetupCloseHandle"));
    if (!open || !readMe || !program || !close)
        return false;
    SETUPHANDLE handle = open(QFile::encodeName(setupFile).constData(), nullptr);
    if (handle == nullptr)
        return false;
    readMe(handle);
    TellUnshownReadMe();
    UserdeskFirstWhileNoUser();
    program(handle);
    close(handle);
    return true;
}

// A box needs a display; a start from a terminal without one still goes on to the programs.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString stamp = QDir(data).filePath(QStringLiteral("tes/setup-finished"));
    const QString setupFile = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("tes/setupaction.conf"));
    if (!data.isEmpty() && !setupFile.isEmpty() && !QFile::exists(stamp) && MarkFinished(stamp)) {
        if (RunActions(setupFile))
            return 0;
    }
    // Only a start on the own stock needs its first administrator; a start string of the user's
    // names its data source first.
    if (argc < 2 || QString::fromLocal8Bit(argv[1]).compare(FirstStart::DefaultDataSource(),
                                                            Qt::CaseInsensitive) == 0)
        UserdeskFirstWhileNoUser();
    // The main program beside this one, with the arguments given; without any it starts on the
    // own stock, so that its logon dialog offers the data source the first logon used.
    const QByteArray program = QFile::encodeName(Beside(kProgram));
    const QByteArray ownStock = QFile::encodeName(FirstStart::DefaultDataSource());
    std::vector<char*> arguments{const_cast<char*>(program.constData())};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    if (argc < 2)
        arguments.push_back(const_cast<char*>(ownStock.constData()));
    arguments.push_back(nullptr);
    execv(program.constData(), arguments.data());
    return 127;
}
