#include "SystemDesktop.h"

#include "Launcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

bool XdgOpenShell::Launch(const QUrl& url) {
    const QFileInfo opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")));
    if (!opener.isFile())
        return false;
    return CLauncher(opener.path())
        .Start(opener.fileName(), {url.toString(QUrl::FullyEncoded)}, QString());
}

void CSystemDesktop::OpenFile(const QString& path) {
    // Only a document passes the shell's checks; the read-me is one. It is handed over also
    // where xdg-mime knows no program, which xdg-open may still find.
    const bool handed = m_shell.OpenFile(path);
    if ((!handed || !m_shell.HasProgramFor(QUrl::fromLocalFile(path))) &&
        QCoreApplication::instance())
        QCoreApplication::instance()->setProperty(kUnshownFileProperty, path);
}

void CSystemDesktop::StartProgram(const QString& path, const QStringList& arguments) {
    const QFileInfo program(path);
    CLauncher(program.path()).Start(program.fileName(), arguments, QString());
}
