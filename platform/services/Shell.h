#pragma once
// Opens URLs and local files with the desktop's handler. Only safe targets get through:
// http, https, ftp and mailto URLs whose parts are percent-encoded, and local files that
// exist and are not executable. Implementations only launch what passed these checks.

#include <QString>
#include <QUrl>

class IShell {
public:
    virtual ~IShell() = default;

    // True when the URL was allowed and handed to the desktop.
    bool OpenUrl(const QString& url);
    // A local file, optionally at an anchor inside it (help pages).
    bool OpenFile(const QString& path, const QString& fragment = QString());

protected:
    virtual bool Launch(const QUrl& url) = 0;
};
