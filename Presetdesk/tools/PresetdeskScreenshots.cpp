// Screenshots of the main window of the defaults program; see ProgramScreenshots.h.

#include "MainFrame.h"
#include "PresetdeskApp.h"
#include "PresetdeskCommands.h"
#include "PresetdeskDoc.h"

#include "program/testing/ProgramScreenshots.h"

int main(int argc, char** argv) {
    return WriteProgramScreenshots<CPresetdeskApp>(argc, argv, "presetdesk",
                                                   PresetdeskCommands::ID_ENGLISCH);
}
