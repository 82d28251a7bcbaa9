#pragma once

class CTextTable;

// What the gift management dialog asks of the document that opens it. The main program's
// document implements it; the dialog's tests use a double of their own.
class CGeschenkeDocument {
public:
    virtual ~CGeschenkeDocument() = default;

    virtual CTextTable* Texts() const = 0;
    // The current evaluation takes this FILTERART, the document keeps the one it had, and the
    // evaluation is applied to the address list.
    virtual void ApplyFilterArt(int filterArt) = 0;
};
