#include "OdtPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The name as it stands and with "/" for "\\"; for a file to write the converted one first,
// since a "\\" in a stored name is far more often a separator than part of a name.
QStringList Candidates(const QString& stored, const QString& base, bool convertedFirst = false) {
    QStringList names{stored};
    if (stored.contains(QLatin1Char('\\'))) {
        QString converted = stored;
        converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (convertedFirst)
            names.prepend(converted);
        else
            names.append(converted);
    }
    QStringList paths;
    for (const QString& name : names)
        paths.append(QDir::isRelativePath(name) && !base.isEmpty() ? QDir(base).filePath(name)
                                                                   : name);
    return paths;
}

} // namespace

QString OdtPath::Existing(const QString& stored, const QString& base, bool folder) {
    if (stored.isEmpty())
        return QString();
    for (const QString& path : Candidates(stored, base)) {
        const QFileInfo info(path);
        if (folder ? info.isDir() : info.isFile())
            return info.absoluteFilePath();
    }
    return QString();
}

QString OdtPath::Writable(const QString& stored, const QString& base) {
    if (stored.isEmpty() || stored.endsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('\\')))
        return QString();
    for (const QString& path : Candidates(stored, base, true)) {
        const QFileInfo info(path);
        if (info.absoluteDir().exists() && !info.isDir())
            return info.absoluteFilePath();
    }
    return QString();
}
