#include "Shell.h"

#include "MessageBox.h"
#include "Services.h"

#include <QProcess>
#include <QStandardPaths>

bool IShell::OpenUrl(const QString& url) {
    if (!ShellUrl::IsAllowedUrl(url))
        return false;
    return Launch(QUrl(url, QUrl::StrictMode));
}

bool IShell::OpenFile(const QString& path, const QString& fragment,
                      ShellUrl::FileRefusal* refusal) {
    const ShellUrl::FileCheck check = ShellUrl::CheckFile(path);
    if (refusal != nullptr)
        *refusal = check.refusal;
    if (!check.IsOpenable())
        return false;
    // The path that was checked, never the caller's again.
    QUrl url = QUrl::fromLocalFile(check.canonicalPath);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return Launch(url);
}

bool IShell::HasProgramFor(const QUrl& url) const {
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
    QString type = QStringLiteral("x-scheme-handler/") + url.scheme();
    if (url.isLocalFile()) {
        type = query({QStringLiteral("query"), QStringLiteral("filetype"), url.toLocalFile()});
        if (type.isEmpty())
            return true;
    }
    return !query({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}

bool OpenDocumentOrTell(const QString& path, const QString& refusal) {
    // The shell opens documents only, never programs or launchers; nor a document the desktop
    // names no program for, which nothing would show.
    IShell& shell = CServices::Shell();
    if (ShellUrl::IsOpenableFile(path) && shell.HasProgramFor(QUrl::fromLocalFile(path)) &&
        shell.OpenFile(path))
        return true;
    MessageRequest request;
    request.text = refusal + QStringLiteral("\n\n") + path;
    request.icon = MessageIcon::Exclamation;
    CServices::Messages().Show(request);
    return false;
}
