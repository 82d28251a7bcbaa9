#pragma once
// The checks behind the shell service and the helpers that build safe URLs.

#include <QString>
#include <QUrl>

class ShellUrl {
public:
    // http, https and ftp with a host, or mailto; printable ASCII only, every '%' followed
    // by two hex digits.
    static bool IsAllowedUrl(const QString& url);
    // An existing regular file (links followed) that is not executable and no launcher.
    static bool IsOpenableFile(const QString& path);
    // Percent-encodes every byte of the UTF-8 text except the unreserved characters.
    static QString Encode(const QString& part);
    // mailto:address?subject=..&body=.. with every part encoded.
    static QString Mailto(const QString& address, const QString& subject, const QString& body);
};
