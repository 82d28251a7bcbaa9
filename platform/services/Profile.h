#pragma once
// The per-user profile of a program: sections of named values under the maker's name.
// A missing value reads as the caller's default.

#include <QHash>
#include <QString>

#include <memory>

class QSettings;

class CProfile {
public:
    static QString Organization() { return QStringLiteral("Pell GmbH"); }

    // A profile that lives in memory only (the default until a program installs its own).
    CProfile();
    // The user's profile of the given name.
    explicit CProfile(const QString& profileName);
    // The profile of the given name kept in a folder of the caller (tests).
    CProfile(const QString& profileName, const QString& folder);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = QString()) const;
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    // Removes one value; an empty entry removes the whole section.
    bool DeleteProfileValue(const QString& section, const QString& entry);

    // The file behind the profile; empty for a profile in memory.
    QString FileName() const;

    // A setting of the deployment: the environment variable when it is set and not empty,
    // otherwise the value of this profile, otherwise the default. The text stays as it is: a
    // setting with blanks is the caller's to refuse.
    QString DeploymentSetting(const char* variable, const QString& section, const QString& entry,
                              const QString& defaultValue = QString()) const;

private:
    bool Read(const QString& section, const QString& entry, QString& value) const;
    bool Write(const QString& section, const QString& entry, const QString& value);

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QString> m_memory;
};
