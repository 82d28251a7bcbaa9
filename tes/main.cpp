// The main program.

#include "TesApp.h"

#include "MainFrame.h"
#include "program/DlgAttributLoeschen.h"
#include "program/ProgramMain.h"

int main(int argc, char** argv) {
    return RunProgram<CTesApp>(argc, argv, CTesApp::ProfileName(), LogonProgram::Main,
                               [] { InstallAttributeDeleteDialog(); });
}
