// The user-management program.

#include "UserdeskApp.h"

#include "MainFrame.h"
#include "program/DlgVorgabenImport.h"
#include "program/ProgramMain.h"

namespace {

const char* const kUsage =
    "usage: Userdesk [data-source [profile [user[/password]]]]\n";

} // namespace

int main(int argc, char** argv) {
    // The first administrator's logon loads the defaults through the import dialog.
    return RunProgram<CUserdeskApp>(argc, argv, CUserdeskApp::ProfileName(), LogonProgram::Userdesk,
                                    kUsage, [] { InstallDefaultsImportDialog(); });
}
