#pragma once
// What the label chooser asks of the label preview that opens it: the label definition the
// preview lays out, and its copies per address. The preview frame implements it (through its
// view); the chooser's tests use a double.

class CEtikett;

class CLabelPreview {
public:
    virtual ~CLabelPreview() = default;

    // The definition the preview shows now; the chooser reads its number and, on OK with a
    // chosen label, replaces it by a copy of that label.
    virtual CEtikett& LabelDefinition() = 0;
    virtual void SetCopies(int copies) = 0;
};
