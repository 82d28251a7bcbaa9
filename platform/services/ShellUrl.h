#pragma once
// The checks behind the shell service and the helpers that build safe URLs.

#include <QString>
#include <QStringList>
#include <QUrl>

class ShellUrl {
public:
    // http, https and ftp with a host, or mailto; printable ASCII only, every '%' followed
    // by two hex digits.
    static bool IsAllowedUrl(const QString& url);
    // An http or https address with a host.
    static bool IsWebPage(const QString& page);
    // The maker's web page of the deployment's settings when it is an http or https address
    // with a host, else the built-in one.
    static QString MakerWebPage();

    // Why a local file is not handed to the desktop.
    enum class FileRefusal {
        None,            // passed every check
        NoPath,          // an empty path
        Missing,         // no such file, or a link that leads nowhere
        NotAFile,        // a folder, device, pipe or socket
        NoExtension,     // the desktop would guess its type
        NotADocument,    // the extension is on no list of document types
        Executable,      // an executable bit is set
        Unreadable,      // its start cannot be read to look for a program
        RunnableContent, // a script, program or launcher under a document's name
    };
    // The outcome of the check: the canonical path (links resolved) that was checked, which is
    // the one to open, and the refusal or None.
    struct FileCheck {
        QString canonicalPath;
        FileRefusal refusal = FileRefusal::NoPath;
        bool IsOpenable() const { return refusal == FileRefusal::None; }
    };

    // Local files open only as documents whose handler shows them and runs nothing: the
    // path is made canonical once (every link resolved) and that path is checked. It must be
    // an existing regular file with an extension of DocumentExtensions(), without any
    // executable bit, and must not start like a script, an ELF program or a desktop launcher.
    static FileCheck CheckFile(const QString& path);
    static bool IsOpenableFile(const QString& path) { return CheckFile(path).IsOpenable(); }
    // The extensions (lower case) of the document types that open: text, PDF, images,
    // OpenDocument and the common word-processor, spreadsheet and presentation formats
    // (without their macro variants), mail (.eml, .msg) and web pages (.html, .htm).
    static bool IsDocumentExtension(const QString& extension);
    static QStringList DocumentExtensions();
    // A short English reason for logs and tests; the shell shows nothing itself.
    static QString RefusalReason(FileRefusal refusal);

    // Percent-encodes every byte of the UTF-8 text except the unreserved characters.
    static QString Encode(const QString& part);
    // mailto:address?subject=..&body=.. with every part encoded.
    static QString Mailto(const QString& address, const QString& subject, const QString& body);
};
