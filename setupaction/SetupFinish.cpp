// tes-setup-finish: the end of the set-up, once per user. Debian's package scripts run as root
// and without the user's desktop, so the custom actions of the set-up run here instead, on the
// user's first start of the main program from the applications menu: the read-me opens and the
// main program starts. Every later start goes straight on to the main program.

#include "setupaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>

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
    program(handle);
    close(handle);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString stamp = QDir(data).filePath(QStringLiteral("tes/setup-finished"));
    const QString setupFile = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("tes/setupaction.conf"));
    if (!data.isEmpty() && !setupFile.isEmpty() && !QFile::exists(stamp) && MarkFinished(stamp)) {
        if (RunActions(setupFile))
            return 0;
    }
    // The main program beside this one, with the arguments given.
    const QByteArray program =
        QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath(kProgram));
    std::vector<char*> arguments{const_cast<char*>(program.constData())};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execv(program.constData(), arguments.data());
    return 127;
}
