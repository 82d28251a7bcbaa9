// The exported entry points of libsetupaction.so.
#include "setupaction.h"

#include "PackageInstaller.h"
#include "SetupActions.h"
#include "SystemDesktop.h"

#include <QFile>

namespace {

// A handle that SetupOpenPackage made: it owns its installer and desktop.
struct PackageSession : SetupSession {
    // The base's pointers lead to this object's own members, so they hold only while it lives, and
    // a copy would still point into the first object.
    PackageSession(const QString& setupFile, const QString& fileListFolder)
        : package(setupFile, fileListFolder) {
        installer = &package;
        desktop = &system;
    }
    CPackageInstaller package;
    CSystemDesktop system;
};

} // namespace

extern "C" {

unsigned int LaunchReadMe(SETUPHANDLE hInstall) {
    return SetupActions::LaunchReadMe(hInstall);
}

unsigned int LaunchProgram(SETUPHANDLE hInstall) {
    return SetupActions::LaunchProgram(hInstall);
}

SETUPHANDLE SetupOpenPackage(const char* setupFile, const char* fileListFolder) {
    if (setupFile == nullptr)
        return nullptr;
    auto* session = new PackageSession(QFile::decodeName(setupFile),
                                       fileListFolder != nullptr ? QFile::decodeName(fileListFolder)
                                                                 : QString());
    // The constructor has already tried to read the set-up file, so a failure shows here and the
    // caller gets null instead of a handle.
    if (!session->package.IsOpen()) {
        delete session;
        return nullptr;
    }
    return session;
}

void SetupCloseHandle(SETUPHANDLE hInstall) {
    // The cast back to the full type is needed, since SetupSession has no virtual destructor. A
    // null handle does nothing.
    delete static_cast<PackageSession*>(hInstall);
}

// LaunchProgram reads its command line from these properties when it runs, so a value must be set
// before that call. A null value is stored as an empty text.
unsigned int SetupSetProperty(SETUPHANDLE hInstall, const char* name, const char* value) {
    if (hInstall == nullptr || name == nullptr)
        return 1;
    static_cast<PackageSession*>(hInstall)->package.SetProperty(
        QByteArray(name), value != nullptr ? QByteArray(value) : QByteArray());
    return 0;
}
}
