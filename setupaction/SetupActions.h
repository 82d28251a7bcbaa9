#pragma once
// The two custom actions on a session of installer and desktop. Whatever happens they answer
// 0, the installer's success: the end of a set-up is no place to fail it.

#include <QByteArray>
#include <QStringList>

struct SetupSession;

namespace SetupActions {

// The buffers the values are read into, as the installer's callers size them.
constexpr unsigned kPathSize = 260;
constexpr unsigned kProgramNameSize = 256;
constexpr unsigned kCommandLineSize = 256;

// The arguments as a command line that LaunchProgram splits into them again: each in double
// quotes, a quote inside as three. Empty when an argument is empty, which a command line cannot
// carry, or when the line does not fit the command line's buffer.
QByteArray CommandLine(const QStringList& arguments);

unsigned LaunchReadMe(SetupSession* session);
unsigned LaunchProgram(SetupSession* session);

} // namespace SetupActions
