#include "Profile.h"

#include <QDir>
#include <QSettings>

namespace {

QString Key(const QString& section, const QString& entry) {
    return section + '/' + entry;
}

} // namespace

CProfile::CProfile() = default;

CProfile::CProfile(const QString& profileName)
    : m_settings(std::make_unique<QSettings>(Organization(), profileName)) {}

CProfile::CProfile(const QString& profileName, const QString& folder)
    : m_settings(std::make_unique<QSettings>(
          QDir(folder).filePath(Organization() + '/' + profileName + ".conf"),
          QSettings::IniFormat)) {}

CProfile::~CProfile() = default;

bool CProfile::Read(const QString& section, const QString& entry, QString& value) const {
    const QString key = Key(section, entry);
    if (!m_settings) {
        const auto found = m_memory.constFind(key);
        if (found == m_memory.constEnd())
            return false;
        value = *found;
        return true;
    }
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return false;
    value = stored.toString();
    return true;
}

bool CProfile::Write(const QString& section, const QString& entry, const QString& value) {
    if (section.isEmpty() || entry.isEmpty())
        return false;
    if (!m_settings) {
        m_memory.insert(Key(section, entry), value);
        return true;
    }
    m_settings->setValue(Key(section, entry), value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

int CProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const {
    QString text;
    if (!Read(section, entry, text))
        return defaultValue;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString CProfile::GetProfileString(const QString& section, const QString& entry,
                                   const QString& defaultValue) const {
    QString text;
    return Read(section, entry, text) ? text : defaultValue;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& entry, int value) {
    return Write(section, entry, QString::number(value));
}

bool CProfile::WriteProfileString(const QString& section, const QString& entry,
                                  const QString& value) {
    return Write(section, entry, value);
}

bool CProfile::DeleteProfileValue(const QString& section, const QString& entry) {
    if (section.isEmpty())
        return false;
    const QString key = entry.isEmpty() ? section : Key(section, entry);
    if (!m_settings) {
        if (entry.isEmpty()) {
            m_memory.removeIf([&](const auto& item) { return item.key().startsWith(key + '/'); });
            return true;
        }
        m_memory.remove(key);
        return true;
    }
    m_settings->remove(key);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString CProfile::FileName() const {
    return m_settings ? m_settings->fileName() : QString();
}

QString CProfile::DeploymentSetting(const char* variable, const QString& section,
                                    const QString& entry, const QString& defaultValue) const {
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromProfile = GetProfileString(section, entry);
    return fromProfile.isEmpty() ? defaultValue : fromProfile;
}
