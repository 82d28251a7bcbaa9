#pragma once
// What the custom actions need of the installer: its properties and the installed path of a
// component's key file. Both answer as the installer's own calls do: the caller hands over
// its buffer and that buffer's size, gets the value cut to fit with a terminating zero, and
// learns from the answer whether it was cut.

#include <QString>
#include <QStringList>

namespace SetupAnswer {
constexpr unsigned kSuccess = 0;
// The value did not fit; *length holds its full length.
constexpr unsigned kMoreData = 234;
} // namespace SetupAnswer

// What GetComponentPath says of the component.
enum class InstallState {
    Unknown = -1,  // the product or the component is not known
    MoreData = -3, // the path did not fit
    Absent = 2,    // known, but not installed
    Local = 3,     // installed; the buffer holds its key file's path
};

class ISetupInstaller {
public:
    virtual ~ISetupInstaller() = default;
    // A property's value; a property that is not set reads as an empty text. *length: in the
    // buffer's size, out the value's length without the terminating zero.
    virtual unsigned GetProperty(const char* name, char* buffer, unsigned* length) = 0;
    // The full path of the key file of the product's component.
    virtual InstallState GetComponentPath(const char* product, const char* component, char* buffer,
                                          unsigned* length) = 0;
};

// What the actions do on the desktop; neither answers, since the actions check no result.
class ISetupDesktop {
public:
    virtual ~ISetupDesktop() = default;
    // Opens the file with the program the desktop has for its type, in a normal window.
    virtual void OpenFile(const QString& path) = 0;
    // Starts the program with its arguments, each one as it stands.
    virtual void StartProgram(const QString& path, const QStringList& arguments) = 0;
};

// What an installation handle stands for: the installer and the desktop of one run.
struct SetupSession {
    ISetupInstaller* installer = nullptr;
    ISetupDesktop* desktop = nullptr;
};
