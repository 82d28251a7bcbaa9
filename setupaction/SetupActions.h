#pragma once
// The two custom actions on a session of installer and desktop. Whatever happens they answer
// 0, the installer's success: the end of a set-up is no place to fail it.

struct SetupSession;

namespace SetupActions {

// The buffers the values are read into, as the installer's callers size them.
constexpr unsigned kPathSize = 260;
constexpr unsigned kProgramNameSize = 256;
constexpr unsigned kCommandLineSize = 256;

unsigned LaunchReadMe(SetupSession* session);
unsigned LaunchProgram(SetupSession* session);

} // namespace SetupActions
