#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString ProgramFolder(const QString& given) {
    if (!given.isEmpty())
        return given;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

// Not the user's $XDG_DATA_HOME/tes: that folder holds the stock and is found by its file.
QString Installed(const QString& relative) {
    const QString name = QStringLiteral("tes/") + relative;
    QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
    if (found.isEmpty())
        found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name,
                                       QStandardPaths::LocateDirectory);
    return found.isEmpty() ? QString() : QDir::cleanPath(found);
}

} // namespace

namespace DataFiles {

QString Folder(const QString& programFolder) {
    const QString marker = QStringLiteral("tes6leer.db");
    const QDir beside(ProgramFolder(programFolder));
    if (QFileInfo::exists(beside.filePath(marker)))
        return beside.path();
    const QString installed = Installed(marker);
    return installed.isEmpty() ? beside.path() : QFileInfo(installed).path();
}

QString Locate(const QString& relative, const QString& programFolder) {
    const QString beside = QDir(ProgramFolder(programFolder)).filePath(relative);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = Installed(relative);
    return installed.isEmpty() ? beside : installed;
}

} // namespace DataFiles
