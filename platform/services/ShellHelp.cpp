#include "ShellHelp.h"

#include "DataFiles.h"
#include "Services.h"
#include "Shell.h"

#include <QDir>
#include <QFileInfo>

ShellHelp::ShellHelp(const QString& baseFolder) : m_baseFolder(baseFolder) {}

QString ShellHelp::TopicPath(int fileNumber, const QString& topic) const {
    // Topics are written "/logon.htm" as well as "logon.htm".
    QString name = topic;
    while (name.startsWith('/'))
        name.remove(0, 1);
    const QStringList parts = name.split('/');
    if (fileNumber < 0 || name.isEmpty() || name.contains('\\') || parts.contains("..") ||
        parts.contains("."))
        return QString();
    const QString base = m_baseFolder.isEmpty() ? DataFiles::Folder() : m_baseFolder;
    return QDir(base).filePath(QStringLiteral("html/%1/%2").arg(QString::number(fileNumber), name));
}

bool ShellHelp::ShowTopic(int fileNumber, const QString& topic, const QString& anchor) {
    const QString path = TopicPath(fileNumber, topic);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return CServices::Shell().OpenFile(path, anchor);
}
