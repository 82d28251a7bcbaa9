// The defaults program.

#include "PresetdeskApp.h"

#include "MainFrame.h"
#include "program/DlgAttributLoeschen.h"
#include "program/ProgramMain.h"

int main(int argc, char** argv) {
    return RunProgram<CPresetdeskApp>(argc, argv, CPresetdeskApp::ProfileName(),
                                      LogonProgram::Presetdesk,
                                      [] { InstallAttributeDeleteDialog(); });
}
