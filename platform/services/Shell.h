#pragma once
// Opens URLs and local files with the desktop's handler. Only safe targets get through:
// http, https, ftp and mailto URLs whose parts are percent-encoded, and local files of a
// document type whose handler shows them and runs nothing (ShellUrl::CheckFile). A file is
// made canonical once, checked, and that same canonical path is what the desktop gets, so that
// a link changed after the check cannot lead elsewhere. Implementations only launch what
// passed these checks. A refusal is the answer false; OpenFile also names its reason.

#include "ShellUrl.h"

#include <QString>
#include <QUrl>

class IShell {
public:
    virtual ~IShell() = default;

    // True when the URL was allowed and handed to the desktop.
    bool OpenUrl(const QString& url);
    // A local file, optionally at an anchor inside it (help pages). True when it passed the
    // checks and the desktop took it; *refusal (when given) says why a file was refused, None
    // when it passed the checks.
    bool OpenFile(const QString& path, const QString& fragment = QString(),
                  ShellUrl::FileRefusal* refusal = nullptr);
    // False when the desktop names no program for the URL: for a local file none for its
    // type, else none for its scheme (xdg-mime, where it is installed, asked; without it
    // xdg-open is left to find one). xdg-open would then try a browser or fail without a word,
    // so a caller tells the user instead of announcing what will not appear.
    virtual bool HasProgramFor(const QUrl& url) const;

protected:
    // The dialler alone hands tel: URLs over, which OpenUrl refuses to everyone else.
    friend class CDialler;
    virtual bool Launch(const QUrl& url) = 0;
};

// A stored document's file through the installed shell. When the shell refuses it (or the
// desktop has no program for it, or does not take it), a message box says `refusal`, a blank
// line and the path, so that the user learns why nothing opened and where the file lies. True
// when it was handed to the desktop.
bool OpenDocumentOrTell(const QString& path, const QString& refusal);
