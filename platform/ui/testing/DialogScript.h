#pragma once
// Drives a modal dialog headless: the steps run one after the other once the dialog is shown,
// each on the topmost running dialog (so a step can act on a dialog the previous one opened).
// A script that ends with the dialog still open closes it and says so.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CTesDialog;

class CDialogScript {
public:
    // Gives the control the focus and types the text key by key.
    CDialogScript& Type(int id, const QString& text);
    // Sets the text as the program would (no keys).
    CDialogScript& SetText(int id, const QString& text);
    // Clicks a button, check box or radio button.
    CDialogScript& Press(int id);
    // A key on the control (0: on the control with the focus, else the dialog).
    CDialogScript& Key(int id, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Chooses an item as the user would (combo box, list box, tab control).
    CDialogScript& Select(int id, int index);
    // Answers the message box on top with IDOK, IDCANCEL, IDYES or IDNO; waits for it a little.
    CDialogScript& AnswerMessageBox(int answer);
    // Looks at or acts on the open dialog.
    CDialogScript& Do(std::function<void(CTesDialog& dialog)> step);
    CDialogScript& Screenshot(const QString& folder, const QString& name);
    // The message box on top, as Screenshot saves a dialog; waits for it as AnswerMessageBox.
    CDialogScript& ScreenshotMessageBox(const QString& folder, const QString& name);

    struct Run {
        int result = 0;        // what DoModal returned
        bool leftOpen = false; // the script ended before the dialog did
        QStringList problems;  // steps that found no control to act on
    };
    Run RunModal(CTesDialog& dialog) const;
    // Runs code that opens a modal dialog of its own; the steps act on that dialog.
    Run RunWhile(const std::function<void()>& opens) const;

    struct Step {
        std::function<bool(CTesDialog&, QStringList&)> act; // false: try again shortly
    };

private:
    std::vector<Step> m_steps;
};
