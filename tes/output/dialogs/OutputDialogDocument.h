#pragma once
// What the output target and label choice dialogs ask of the document that opens them: its
// texts. The main program's document implements it; the dialogs' tests use a double.

class CTextTable;

class COutputDialogDocument {
public:
    virtual ~COutputDialogDocument() = default;

    virtual CTextTable* Texts() const = 0;
};
