#pragma once
// What the keys do in a dialog while it runs: Enter in each of its typed fields and Escape, after
// the focus went once round every control by Tab, and Alt with a letter that is no mnemonic of
// the dialog in each typed field. The buttons' handlers give way to a log for the run, so that
// nothing a button would do happens.

#include <QStringList>

class CTesDialog;
class QWidget;

struct DialogKeys {
    int enter = 0;  // the button Enter pressed in every typed field; 0 none, -1 not in all alike
    int escape = 0; // the button Escape pressed; 0 none
    // "id: text" of each field that Alt with a letter typed into, or "id: pressed n" of a
    // button the key pressed.
    QStringList altTyped;

    bool operator==(const DialogKeys&) const = default;
};

// The dialog runs modally and is cancelled; what went wrong on the way lands in problems.
DialogKeys DialogKeysShown(CTesDialog& dialog, QStringList* problems);

// The text a typed field shows: an edit's, a multi-line edit's, a combo box's current text.
QString TypedText(QWidget* field);
