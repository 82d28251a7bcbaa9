/*
 * Treats paths as text with "/" as separator. TemplateFolder, ExamplesFolder and FolderOf keep the
 * closing "/", so a file name can be appended directly.
 */
#include "LetterFolders.h"

#include "DataFiles.h"
#include "FileDialog.h"

#include <QDir>
#include <QFileInfo>

namespace LetterFolders {

QString TemplateFolder(const QString& stored, bool serial) {
    QString folder = stored.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Tested after the separators are unified: "C:\Briefe" becomes "C:/Briefe/", while a bare
    // "Briefe" gives the examples.
    if (folder.isEmpty() || !folder.contains(QLatin1Char('/')))
        return ExamplesFolder(serial);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ExamplesFolder(bool serial) {
    const QString relative = serial ? QStringLiteral("beispiele_word2000/qfsd")
                                    : QStringLiteral("beispiele_word2000/qfed");
    return DataFiles::Locate(relative) + QLatin1Char('/');
}

QStringList TemplateFiles(const QString& folder) {
    // By name, as the listing of the folders' original file system came.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
}

QString SaveFolder(const QString& proposed) {
    const QFileInfo info(proposed);
    if (info.isAbsolute())
        return info.absolutePath();
    return CFileDialog::DocumentsFolder();
}

QString SafeFileBase(const QString& text) {
    QString base;
    base.reserve(text.size());
    // Umlauts count as letters and stay; dots, slashes and spaces go: "../Haus 7" becomes "Haus7".
    // The result can be empty.
    for (const QChar c : text)
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            base += c;
    return base;
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a/b.txt" gives "/a/"; without a slash there is no folder.
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString FileNameOf(const QString& path) {
    // Without a slash, -1 + 1 starts at 0 and returns the whole text; a path ending in "/" gives
    // an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace LetterFolders
