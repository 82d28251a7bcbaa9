#include "InstanceName.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

QString InstanceName::For(const QString& program, const QString& programFolder) {
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (folder.isEmpty() ? programFolder : folder).toUtf8(), QCryptographicHash::Sha1);
    const QString name =
        QStringLiteral("tes-%1-%2-%3")
            .arg(program, QString::number(getuid()), QString::fromLatin1(hash.toHex().left(12)));
    // The runtime folder belongs to the user alone; elsewhere the uid in the name and the
    // socket's access rights keep users apart.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

QString InstanceName::OfThisProgram() {
    return For(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
               QCoreApplication::applicationDirPath());
}
