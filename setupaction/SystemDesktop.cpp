#include "SystemDesktop.h"

#include "Launcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool XdgOpenShell::Launch(const QUrl& url) {
    const QFileInfo opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")));
    if (!opener.isFile())
        return false;
    return CLauncher(opener.path())
        .Start(opener.fileName(), {url.toString(QUrl::FullyEncoded)}, QString());
}

namespace {

// False when xdg-mime, where it is installed, knows no program for the file's type: xdg-open
// would then try browsers or fail. Without xdg-mime, xdg-open is left to find one.
bool DesktopHasProgramFor(const QString& path) {
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty())
        return true;
    auto query = [&mime](const QStringList& arguments) {
        QProcess process;
        process.start(mime, arguments);
        if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit)
            return QString();
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    };
    const QString type = query({QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (type.isEmpty())
        return true;
    return !query({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}

} // namespace

void CSystemDesktop::OpenFile(const QString& path) {
    // Only a document passes the shell's checks; the read-me is one. It is handed over also
    // where xdg-mime knows no program, which xdg-open may still find.
    const bool handed = m_shell.OpenFile(path);
    if ((!handed || !DesktopHasProgramFor(path)) && QCoreApplication::instance())
        QCoreApplication::instance()->setProperty(kUnshownFileProperty, path);
}

void CSystemDesktop::StartProgram(const QString& path, const QStringList& arguments) {
    const QFileInfo program(path);
    CLauncher(program.path()).Start(program.fileName(), arguments, QString());
}
