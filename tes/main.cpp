// The main program.

#include "TesApp.h"

#include "MainFrame.h"
#include "program/DlgAttributLoeschen.h"
#include "program/ProgramMain.h"

namespace {

const char* const kUsage =
    "usage: tes [data-source [profile [user[/password]]]]\n"
    "       tes /Automation | /Embedding\n";

} // namespace

// Hands what is specific to this program to RunProgram. The attribute delete dialog goes in as a
// callback, so RunProgram decides when it is installed.
int main(int argc, char** argv) {
    return RunProgram<CTesApp>(argc, argv, CTesApp::ProfileName(), LogonProgram::Main, kUsage,
                               [] { InstallAttributeDeleteDialog(); });
}
