// The defaults program.

#include "PresetdeskApp.h"

#include "MainFrame.h"
#include "program/DlgAttributLoeschen.h"
#include "program/ProgramMain.h"

namespace {

const char* const kUsage =
    "usage: Presetdesk [data-source [profile [user[/password]]]]\n";

} // namespace

int main(int argc, char** argv) {
    // The lambda is handed over without being called, so RunProgram decides when the attribute
    // dialog is installed. Its return value becomes the exit code of the process.
    return RunProgram<CPresetdeskApp>(argc, argv, CPresetdeskApp::ProfileName(),
                                      LogonProgram::Presetdesk, kUsage,
                                      [] { InstallAttributeDeleteDialog(); });
}
