/*
 * Carries out the shared rows' handlers by passing each on to the document, and finds looks and
 * languages in a command table by handler, not by id.
 */
#include "program/ProgramCommands.h"

namespace ProgramCommands {

void StartTes(CProgramDoc& doc, int) {
    doc.LaunchProgram(QStringLiteral("tes"));
}

void StartUserdesk(CProgramDoc& doc, int) {
    doc.LaunchProgram(QStringLiteral("Userdesk"));
}

void StartPresetdesk(CProgramDoc& doc, int) {
    doc.LaunchProgram(QStringLiteral("Presetdesk"));
}

void SetLook(CProgramDoc& doc, int id) {
    doc.SetAmbiente(doc.LookOf(id), id);
}

void SetGerman(CProgramDoc& doc, int) {
    doc.OnDeutsch();
}

void SetEnglish(CProgramDoc& doc, int) {
    doc.OnEnglisch();
}

// The handler is compared first, because the text number alone doesn't make a row a look. Text 136
// gives index 3 and so look value 6.
int LookOf(std::span<const CommandRow> rows, int id) {
    const CommandRow* row = CommandRules::RowOf(rows, id);
    if (!row || row->run != &SetLook)
        return -1;
    const int index = row->textNumber - kFirstLookText;
    return index >= 0 && index < int(std::size(kLookValues)) ? kLookValues[index] : -1;
}

int LanguageCommand(std::span<const CommandRow> rows, int language) {
    // Every language other than 2 looks for the German row.
    const auto run = language == 2 ? &SetEnglish : &SetGerman;
    for (const CommandRow& row : rows) {
        if (row.kind == CommandItem::Command && row.run == run)
            return row.id;
    }
    return 0;
}

} // namespace ProgramCommands
