#include "ShellUrl.h"

#include <QFileInfo>

namespace {

bool IsHex(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters that must never appear unencoded, so that no part can break out of its place.
bool IsPlainUrlChar(QChar c) {
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
        return false;
    return !QStringLiteral("\"<>\\^`{|}").contains(c);
}

} // namespace

bool ShellUrl::IsAllowedUrl(const QString& url) {
    for (qsizetype i = 0; i < url.size(); ++i) {
        if (!IsPlainUrlChar(url[i]))
            return false;
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
            return false;
    }
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == "mailto")
        return !parsed.path().isEmpty();
    if (scheme == "http" || scheme == "https" || scheme == "ftp")
        return !parsed.host().isEmpty();
    return false;
}

bool ShellUrl::IsOpenableFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(QFileInfo(path).canonicalFilePath());
    if (info.filePath().isEmpty() || !info.isFile() || info.isExecutable())
        return false;
    // A launcher file starts a program when opened, executable bit or not.
    return info.suffix().compare("desktop", Qt::CaseInsensitive) != 0;
}

QString ShellUrl::Encode(const QString& part) {
    return QString::fromLatin1(part.toUtf8().toPercentEncoding());
}

QString ShellUrl::Mailto(const QString& address, const QString& subject, const QString& body) {
    // '@' may stay in the address; everything else that is not unreserved is encoded.
    QString url = "mailto:" + QString::fromLatin1(address.toUtf8().toPercentEncoding("@"));
    QStringList query;
    if (!subject.isEmpty())
        query << "subject=" + Encode(subject);
    if (!body.isEmpty())
        query << "body=" + Encode(body);
    if (!query.isEmpty())
        url += '?' + query.join('&');
    return url;
}
