#include "SetupActions.h"

#include "SetupInstaller.h"
#include "SetupPath.h"

#include <QFile>
#include <QProcess>

#include <cstring>

namespace {

using SetupActions::kPathSize;

// The property into its buffer; a property that is not set, or that the installer cannot
// answer, reads as an empty text. False when the value did not fit: a cut value would name
// another file, so the launch is skipped.
bool ReadProperty(ISetupInstaller& installer, const char* name, char* buffer, unsigned size) {
    buffer[0] = '\0';
    unsigned length = size;
    const unsigned answer = installer.GetProperty(name, buffer, &length);
    buffer[size - 1] = '\0';
    if (answer == SetupAnswer::kMoreData)
        return false;
    if (answer != SetupAnswer::kSuccess)
        buffer[0] = '\0';
    return true;
}

// The folder of the key file of the component the property names, without its last
// separator. False when the component's path is not to be had.
bool ComponentFolder(ISetupInstaller& installer, const char* componentProperty, char* folder) {
    char product[kPathSize];
    char component[kPathSize];
    if (!ReadProperty(installer, "ProductCode", product, kPathSize) ||
        !ReadProperty(installer, componentProperty, component, kPathSize))
        return false;
    folder[0] = '\0';
    unsigned length = kPathSize;
    if (installer.GetComponentPath(product, component, folder, &length) != InstallState::Local)
        return false;
    folder[kPathSize - 1] = '\0';
    CutAtLastSeparator(folder);
    return true;
}

// The joined path of the file the property names in the component's folder. Only the name
// after the value's last separator counts; "." and ".." name no file of the folder.
bool FileInComponent(ISetupInstaller& installer, const char* componentProperty,
                     const char* fileProperty, unsigned fileSize, char* path) {
    char folder[kPathSize];
    if (!ComponentFolder(installer, componentProperty, folder))
        return false;
    char value[kPathSize];
    if (!ReadProperty(installer, fileProperty, value, fileSize))
        return false;
    const char* name = FileNamePart(value);
    if (name[0] == '\0' || strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return false;
    return JoinPath(path, kPathSize, folder, name);
}

bool Usable(const SetupSession* session) {
    return session != nullptr && session->installer != nullptr && session->desktop != nullptr;
}

} // namespace

namespace SetupActions {

QByteArray CommandLine(const QStringList& arguments) {
    QByteArray line;
    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            return QByteArray();
        QString quoted = argument;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
        if (!line.isEmpty())
            line += ' ';
        line += '"' + quoted.toUtf8() + '"';
    }
    return line.size() < qsizetype(kCommandLineSize) ? line : QByteArray();
}

unsigned LaunchReadMe(SetupSession* session) {
    if (!Usable(session))
        return 0;
    char path[kPathSize];
    if (FileInComponent(*session->installer, "LAUNCHPREADMECOMPCODE", "READMEFILETOLAUNCHATEND",
                        kPathSize, path))
        session->desktop->OpenFile(QFile::decodeName(path));
    return 0;
}

unsigned LaunchProgram(SetupSession* session) {
    if (!Usable(session))
        return 0;
    char path[kPathSize];
    if (!FileInComponent(*session->installer, "LAUNCHPROGRAMCOMPCODE", "PROGRAMFILETOLAUNCHATEND",
                         kProgramNameSize, path))
        return 0;
    char commandLine[kCommandLineSize];
    if (!ReadProperty(*session->installer, "CMDLINEFORPROGRAMFILE", commandLine, kCommandLineSize))
        return 0;
    // Split into arguments as a command line is (double quotes group), never interpreted:
    // no shell sees the value.
    session->desktop->StartProgram(QFile::decodeName(path),
                                   QProcess::splitCommand(QString::fromUtf8(commandLine)));
    return 0;
}

} // namespace SetupActions
