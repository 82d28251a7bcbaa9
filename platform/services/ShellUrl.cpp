#include "ShellUrl.h"

#include "Profile.h"
#include "Services.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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

// Text, PDF, images, office documents, mail and web pages. Not on the list because opening
// them runs something or may: scripts and programs of every kind, launchers (.desktop, .lnk),
// archives and packages, SVG (scripts), office files with macros (.docm, .xlsm, ...).
const QSet<QString>& DocumentExtensionSet() {
    static const QSet<QString> set{
        // text
        QStringLiteral("txt"), QStringLiteral("csv"),
        // PDF
        QStringLiteral("pdf"),
        // images
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff"),
        QStringLiteral("webp"),
        // OpenDocument text, spreadsheet, presentation, drawing
        QStringLiteral("odt"), QStringLiteral("ods"), QStringLiteral("odp"), QStringLiteral("odg"),
        // word processor, spreadsheet, presentation
        QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
        QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx"),
        // mail
        QStringLiteral("eml"), QStringLiteral("msg"),
        // web pages
        QStringLiteral("html"), QStringLiteral("htm")};
    return set;
}

// A desktop that looks at the content (xdg-open through the shared MIME database) takes a
// text that starts so for a script or launcher whatever its name.
bool StartsLikeAProgram(const QByteArray& head) {
    if (head.startsWith("#!") || head.startsWith("\177ELF"))
        return true;
    QByteArray text = head;
    if (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 3);
    // A launcher may start with comment lines before its group.
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        return line.startsWith("[Desktop Entry]") || line.startsWith("[KDE Desktop Entry]") ||
               line.startsWith("[Desktop Action");
    }
    return false;
}

// The checks of CheckFile on the canonical path, in their order.
ShellUrl::FileRefusal Refusal(const QString& canonicalPath) {
    using R = ShellUrl::FileRefusal;
    if (canonicalPath.isEmpty())
        return R::Missing;
    const QFileInfo info(canonicalPath);
    if (!info.exists())
        return R::Missing;
    if (!info.isFile())
        return R::NotAFile;
    // "brief.", ".profile": no extension of a document.
    if (info.suffix().isEmpty() || info.completeBaseName().isEmpty())
        return R::NoExtension;
    if (!ShellUrl::IsDocumentExtension(info.suffix()))
        return R::NotADocument;
    // Any executable bit: whoever may run it, a handler might.
    if (info.isExecutable() || (info.permissions() & (QFile::ExeOwner | QFile::ExeUser |
                                                      QFile::ExeGroup | QFile::ExeOther)) != 0)
        return R::Executable;
    QFile file(canonicalPath);
    if (!file.open(QIODevice::ReadOnly))
        return R::Unreadable;
    if (StartsLikeAProgram(file.read(512)))
        return R::RunnableContent;
    return R::None;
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

ShellUrl::FileCheck ShellUrl::CheckFile(const QString& path) {
    FileCheck check;
    if (path.isEmpty())
        return check;
    // Once: every later step looks at this path only, and it is the one that is opened.
    check.canonicalPath = QFileInfo(path).canonicalFilePath();
    check.refusal = Refusal(check.canonicalPath);
    return check;
}

bool ShellUrl::IsDocumentExtension(const QString& extension) {
    return DocumentExtensionSet().contains(extension.toLower());
}

QStringList ShellUrl::DocumentExtensions() {
    QStringList list(DocumentExtensionSet().begin(), DocumentExtensionSet().end());
    list.sort();
    return list;
}

QString ShellUrl::RefusalReason(FileRefusal refusal) {
    switch (refusal) {
    case FileRefusal::None:
        return QStringLiteral("passed every check");
    case FileRefusal::NoPath:
        return QStringLiteral("no path given");
    case FileRefusal::Missing:
        return QStringLiteral("the file does not exist");
    case FileRefusal::NotAFile:
        return QStringLiteral("not a regular file");
    case FileRefusal::NoExtension:
        return QStringLiteral("the file has no extension");
    case FileRefusal::NotADocument:
        return QStringLiteral("the extension is no document type");
    case FileRefusal::Executable:
        return QStringLiteral("the file is executable");
    case FileRefusal::Unreadable:
        return QStringLiteral("the file cannot be read");
    case FileRefusal::RunnableContent:
        return QStringLiteral("the file holds a script, program or launcher");
    }
    return QString();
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

QString ShellUrl::MakerWebPage() {
    static const QString fallback = QStringLiteral("https://www.pell.example/");
    const QString page = CServices::Profile()
                             .DeploymentSetting("TES_MAKER_WEB_PAGE", QStringLiteral("Feedback"),
                                                QStringLiteral("MakerWebPage"))
                             .trimmed();
    return IsWebPage(page) ? page : fallback;
}

bool ShellUrl::IsWebPage(const QString& page) {
    const QUrl url(page, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
