#pragma once
// A table of dialogs whose keys are tried as DialogKeysShown does: each case makes its dialog,
// runs it and compares what Enter and Escape pressed; Alt with a letter never types or presses,
// and Enter never presses another button than the one marked as the default.

#include "DialogKeys.h"
#include "TesDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

struct DialogKeysCase {
    static constexpr int kAsEnter = -2;
    const char* dialog;
    std::function<std::unique_ptr<CTesDialog>()> make;
    int enter;
    int escape;
    // "id: pressed n" of the fields whose Enter runs a button of their own.
    QStringList enterOwn = {};
    int opening = kAsEnter; // what the first Enter presses, if not what enter says
};

inline std::ostream& operator<<(std::ostream& out, const DialogKeys& keys) {
    return out << "Enter " << keys.enter << ", Escape " << keys.escape << ", Alt typed ["
               << keys.altTyped.join("; ").toStdString() << "], own Enter ["
               << keys.enterOwn.join("; ").toStdString() << "], Enter at opening " << keys.opening;
}

inline void ExpectDialogKeys(std::initializer_list<DialogKeysCase> cases) {
    for (const DialogKeysCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<CTesDialog> dialog = c.make();
        QStringList problems;
        const int opening = c.opening == DialogKeysCase::kAsEnter ? c.enter : c.opening;
        EXPECT_EQ(DialogKeysShown(*dialog, &problems),
                  (DialogKeys{c.enter, c.escape, {}, c.enterOwn, opening}));
        EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    }
}
