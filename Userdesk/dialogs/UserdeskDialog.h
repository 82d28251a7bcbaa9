#pragma once
// What the dialogs of the user-management program share (see CProgramDialog); their texts come from
// the program's own dialog category.

#include "program/ProgramDialog.h"

#include "TextTable.h"

class CUserdeskDialog : public CProgramDialog {
protected:
    // helpTopic: the topic of the help file, as "::/topic.htm".
    CUserdeskDialog(const DialogTemplate& dialogTemplate, const char* helpTopic, QWidget* parent)
        : CProgramDialog(dialogTemplate, helpTopic, &CTextTable::GetDlgText4, parent) {}
};
