#pragma once
// What the keys do in a dialog while it runs: Enter as it opens, Enter on each control the focus
// reaches, after the focus went once round every control by Tab, and Escape, and Alt with a
// letter that is no mnemonic of the dialog in each typed field. Enter must press the button
// marked as the default one at that moment, the focused push button itself; what it pressed
// otherwise is a problem of the run. The buttons' handlers give way to a log for the run, so
// that nothing a button would do happens.

#include <QStringList>

class CTesDialog;
class QWidget;

struct DialogKeys {
    // The button Enter pressed on every control other than a push button or a field with a
    // button of its own; 0 none, -1 not on all alike.
    int enter = 0;
    int escape = 0; // the button Escape pressed; 0 none
    // "id: text" of each field that Alt with a letter typed into, or "id: pressed n" of a
    // button the key pressed.
    QStringList altTyped;
    // "id: pressed n" of each field with a button of its own.
    QStringList enterOwn;
    int opening = 0; // the button Enter pressed with the focus the dialog opened with

    bool operator==(const DialogKeys&) const = default;
};

// The dialog runs modally and is cancelled; what went wrong on the way lands in problems.
DialogKeys DialogKeysShown(CTesDialog& dialog, QStringList* problems);

// The text a typed field shows: an edit's, a multi-line edit's, a combo box's current text.
QString TypedText(QWidget* field);
