#include "DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// Escapes of a string value: backslash first, then the line breaks and tabs.
QString EscapeValue(QString value) {
    value.replace('\\', "\\\\");
    value.replace('\n', "\\n");
    value.replace('\r', "\\r");
    value.replace('\t', "\\t");
    return value;
}

} // namespace

QString DesktopShortcut::FileName(const ShortcutSpec& shortcut) {
    QString name;
    for (const QChar c : shortcut.name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '-')
            name += c;
    }
    return name.isEmpty() ? QString() : name + ".desktop";
}

QString DesktopShortcut::QuoteArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // '%' starts a field code of the launcher.
    quoted.replace('%', "%%");
    return '"' + quoted + '"';
}

QString DesktopShortcut::Contents(const ShortcutSpec& shortcut) {
    QStringList exec{QuoteArgument(shortcut.program)};
    for (const QString& argument : shortcut.arguments)
        exec << QuoteArgument(argument);
    QString text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + EscapeValue(shortcut.name) + '\n';
    if (!shortcut.description.isEmpty())
        text += "Comment=" + EscapeValue(shortcut.description) + '\n';
    text += "Exec=" + EscapeValue(exec.join(' ')) + '\n';
    if (!shortcut.workingFolder.isEmpty())
        text += "Path=" + EscapeValue(shortcut.workingFolder) + '\n';
    if (!shortcut.icon.isEmpty())
        text += "Icon=" + EscapeValue(shortcut.icon) + '\n';
    text += "Terminal=false\n";
    return text;
}

bool DesktopShortcut::Remove(const QString& folder, const QString& name) {
    ShortcutSpec shortcut;
    shortcut.name = name;
    const QString fileName = FileName(shortcut);
    if (folder.isEmpty() || fileName.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(fileName);
    return !QFile::exists(path) || QFile::remove(path);
}

bool DesktopShortcut::Write(const QString& folder, const ShortcutSpec& shortcut) {
    const QString fileName = FileName(shortcut);
    if (folder.isEmpty() || fileName.isEmpty() || shortcut.program.isEmpty())
        return false;
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Contents(shortcut).toUtf8());
    if (!file.commit())
        return false;
    // Desktops start only launchers that are marked executable.
    return QFile::setPermissions(
        file.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}
