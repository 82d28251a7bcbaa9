#include "Shell.h"

#include "MessageBox.h"
#include "Services.h"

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

bool OpenDocumentOrTell(const QString& path, const QString& refusal) {
    // The shell opens documents only, never programs or launchers.
    if (CServices::Shell().OpenFile(path))
        return true;
    MessageRequest request;
    request.text = refusal + QStringLiteral("\n\n") + path;
    request.icon = MessageIcon::Exclamation;
    CServices::Messages().Show(request);
    return false;
}
