/*
 * Answers property and component-path questions about an installed package from two text sources.
 * The constructor reads the set-up file once into a hash; SetProperty changes that hash in memory
 * and GetProperty reads from it. GetComponentPath opens the package's file list afresh, after both
 * codes have passed a check of their form. Both getters hand their value out through CopyOut,
 * which reports a cut one.
 */
#include "PackageInstaller.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cstring>

namespace {

// A Debian package name, so that the product code cannot lead out of the list folder.
bool IsPackageName(const QByteArray& name) {
    if (name.size() < 2)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // The first character must be a letter or digit, so ".." fails at once; a "/" fails at any
        // position.
        if (!alnum && (i == 0 || (c != '+' && c != '-' && c != '.')))
            return false;
    }
    return true;
}

// A relative path of plain parts.
bool IsComponentCode(const QByteArray& code) {
    if (code.isEmpty() || code.startsWith('/') || code.endsWith('/'))
        return false;
    for (const QByteArray& part : code.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    return true;
}

// The value into the caller's buffer as the installer's calls put it: cut to fit and always
// terminated; *length: in the size, out the value's full length.
bool CopyOut(const QByteArray& value, char* buffer, unsigned* length) {
    // The size is taken before *length is overwritten with the full length. For the 12 bytes of
    // "/usr/bin/tes" a size of 13 fits; a size of 12 copies 11 bytes, puts the zero at index 11,
    // leaves 12 in *length and returns false.
    const unsigned size = *length;
    *length = unsigned(value.size());
    if (size == 0)
        return false;
    const unsigned copied = unsigned(value.size()) < size ? unsigned(value.size()) : size - 1;
    memcpy(buffer, value.constData(), copied);
    buffer[copied] = '\0';
    return copied == unsigned(value.size());
}

} // namespace

CPackageInstaller::CPackageInstaller(const QString& setupFile, const QString& fileListFolder)
    : m_fileListFolder(fileListFolder.isEmpty() ? QStringLiteral("/var/lib/dpkg/info")
                                                : fileListFolder) {
    QFile file(setupFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_open = true;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype equals = line.indexOf('=');
        // Skips a line without "=" or with nothing before it. Only the name is trimmed: spaces
        // around the value stay, and a later line of the same name replaces the earlier one.
        if (line.trimmed().startsWith('#') || equals <= 0)
            continue;
        m_properties.insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
}

unsigned CPackageInstaller::GetProperty(const char* name, char* buffer, unsigned* length) {
    return CopyOut(m_properties.value(QByteArray(name)), buffer, length) ? SetupAnswer::kSuccess
                                                                         : SetupAnswer::kMoreData;
}

void CPackageInstaller::SetProperty(const QByteArray& name, const QByteArray& value) {
    m_properties.insert(name, value);
}

InstallState CPackageInstaller::GetComponentPath(const char* product, const char* component,
                                                 char* buffer, unsigned* length) {
    const QByteArray package(product);
    const QByteArray code(component);
    if (!IsPackageName(package) || !IsComponentCode(code))
        return InstallState::Unknown;
    QFile list(m_fileListFolder + QLatin1Char('/') + QString::fromLatin1(package) +
               QStringLiteral(".list"));
    if (!list.open(QIODevice::ReadOnly))
        return InstallState::Unknown;
    // The leading "/" makes the code match whole path parts: "bin/tes" finds /usr/bin/tes but not
    // /usr/sbin/tes. The first matching line decides the answer.
    const QByteArray ending = '/' + code;
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (!line.endsWith(ending))
            continue;
        // Listed, but taken away since (or a folder of that name).
        if (!QFileInfo(QFile::decodeName(line)).isFile())
            return InstallState::Absent;
        return CopyOut(line, buffer, length) ? InstallState::Local : InstallState::MoreData;
    }
    return InstallState::Unknown;
}
