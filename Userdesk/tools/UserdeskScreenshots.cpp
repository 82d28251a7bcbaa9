// Screenshots of the main window of the user-management program; see ProgramScreenshots.h.

#include "MainFrame.h"
#include "UserdeskApp.h"
#include "UserdeskCommands.h"
#include "UserdeskDoc.h"

#include "program/testing/ProgramScreenshots.h"

int main(int argc, char** argv) {
    return WriteProgramScreenshots<CUserdeskApp>(argc, argv, "userdesk",
                                                 UserdeskCommands::ID_ENGLISCH);
}
