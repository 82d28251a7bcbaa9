#pragma once
// What the editors of the defaults program share (see CProgramDialog); their texts come from the
// program's own dialog category.

#include "program/ProgramDialog.h"

#include "TextTable.h"

class CPresetdeskDialog : public CProgramDialog {
protected:
    // helpTopic: the topic of the help file, as "::/topic.htm".
    CPresetdeskDialog(const DialogTemplate& dialogTemplate, const char* helpTopic, QWidget* parent)
        : CProgramDialog(dialogTemplate, helpTopic, &CTextTable::GetDlgText5, parent) {}
};
