#include "Shell.h"

#include "ShellUrl.h"

#include <QFileInfo>

bool IShell::OpenUrl(const QString& url) {
    if (!ShellUrl::IsAllowedUrl(url))
        return false;
    return Launch(QUrl(url, QUrl::StrictMode));
}

bool IShell::OpenFile(const QString& path, const QString& fragment) {
    if (!ShellUrl::IsOpenableFile(path))
        return false;
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return Launch(url);
}
