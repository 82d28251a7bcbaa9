#include "FileDialog.h"

#include "Profile.h"
#include "Services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>

QIcon CNameIconProvider::icon(IconType type) const {
    QStyle* style = QApplication::style();
    switch (type) {
    case Computer:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case Desktop:
        return style->standardIcon(QStyle::SP_DesktopIcon);
    case Trashcan:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case Network:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    case Drive:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    case Folder:
        return style->standardIcon(QStyle::SP_DirIcon);
    case File:
        break;
    }
    return style->standardIcon(QStyle::SP_FileIcon);
}

QIcon CNameIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir())
        return icon(Folder);
    if (!info.exists())
        return QIcon();
    // MatchExtension: the name decides; the content is not read.
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    const QIcon themed =
        QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (!themed.isNull())
        return themed;
    return QApplication::style()->standardIcon(info.isSymLink() ? QStyle::SP_FileLinkIcon
                                                                : QStyle::SP_FileIcon);
}

QString CNameIconProvider::type(const QFileInfo& info) const {
    if (!info.isFile())
        return QAbstractFileIconProvider::type(info);
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

CNameIconProvider* CNameIconProvider::Shared() {
    // Never destroyed: a dialog's model may still ask while the program ends.
    static auto* provider = new CNameIconProvider;
    return provider;
}

CFileDialog::CFileDialog(QWidget* parent, const QString& caption, const QString& directory)
    // Without a folder of its own Qt's dialog would start in the program's working folder.
    : QFileDialog(parent, caption, directory.isEmpty() ? DocumentsFolder() : directory) {
    // The desktop's dialog brings its own way of finding types, which this provider cannot
    // replace. The provider is set before the event loop runs again, which is where the model
    // asks for icons and types of what its folder lists.
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(CNameIconProvider::Shared());
}

QString CFileDialog::OpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QStringList& filters, const QString& kind) {
    const QStringList files = ChooseFiles(parent, caption, directory, filters, kind, false);
    return files.isEmpty() ? QString() : files.first();
}

QStringList CFileDialog::OpenFileNames(QWidget* parent, const QString& caption,
                                       const QString& directory, const QStringList& filters,
                                       const QString& kind) {
    return ChooseFiles(parent, caption, directory, filters, kind, true);
}

QStringList CFileDialog::ChooseFiles(QWidget* parent, const QString& caption,
                                     const QString& directory, const QStringList& filters,
                                     const QString& kind, bool several) {
    const bool byKind = directory.isEmpty() && !kind.isEmpty();
    CFileDialog dialog(parent, caption, byKind ? StartFolder(kind) : directory);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QStringList();
    if (byKind)
        RememberFolder(kind, dialog.selectedFiles().first());
    return dialog.selectedFiles();
}

QString CFileDialog::ExistingDirectory(QWidget* parent, const QString& caption,
                                       const QString& directory) {
    CFileDialog dialog(parent, caption, directory);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString CFileDialog::StartFolder(const QString& kind) {
    const QString last =
        CServices::Profile().GetProfileString(QStringLiteral("Folders"), kind).trimmed();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return DocumentsFolder();
}

void CFileDialog::RememberFolder(const QString& kind, const QString& chosen) {
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    CServices::Profile().WriteProfileString(QStringLiteral("Folders"), kind,
                                            info.isDir() ? info.absoluteFilePath()
                                                         : info.absolutePath());
}

QString CFileDialog::DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}
