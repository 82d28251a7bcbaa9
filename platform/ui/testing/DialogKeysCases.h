#pragma once
// A table of dialogs whose keys are tried as DialogKeysShown does: each case makes its dialog,
// runs it and compares what Enter and Escape pressed; Alt with a letter never types or presses.

#include "DialogKeys.h"
#include "TesDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

struct DialogKeysCase {
    const char* dialog;
    std::function<std::unique_ptr<CTesDialog>()> make;
    int enter;
    int escape;
};

inline std::ostream& operator<<(std::ostream& out, const DialogKeys& keys) {
    return out << "Enter " << keys.enter << ", Escape " << keys.escape << ", Alt typed ["
               << keys.altTyped.join("; ").toStdString() << "]";
}

inline void ExpectDialogKeys(std::initializer_list<DialogKeysCase> cases) {
    for (const DialogKeysCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<CTesDialog> dialog = c.make();
        QStringList problems;
        EXPECT_EQ(DialogKeysShown(*dialog, &problems), (DialogKeys{c.enter, c.escape, {}}));
        EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    }
}
