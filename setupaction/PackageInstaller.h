#pragma once
// The installer of an installed Debian package: its properties come from the package's set-up
// file (one NAME=value a line; "#" starts a comment line), the path of a component from the
// list of the package's installed files that dpkg keeps. The product code is the package's
// name, a component code the path of the component's key file below the installation prefix
// ("bin/tes" is /usr/bin/tes).

#include "SetupInstaller.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class CPackageInstaller : public ISetupInstaller {
public:
    // The file-list folder empty: dpkg's own.
    CPackageInstaller(const QString& setupFile, const QString& fileListFolder = QString());

    // False when the set-up file could not be read.
    bool IsOpen() const { return m_open; }

    unsigned GetProperty(const char* name, char* buffer, unsigned* length) override;
    // Sets a property for the actions that follow, as the installer lets its custom actions do.
    void SetProperty(const QByteArray& name, const QByteArray& value);
    InstallState GetComponentPath(const char* product, const char* component, char* buffer,
                                  unsigned* length) override;

private:
    QHash<QByteArray, QByteArray> m_properties;
    QString m_fileListFolder;
    bool m_open = false;
};
