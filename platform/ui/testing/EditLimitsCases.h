#pragma once
// A table of dialogs whose typed fields are walked against the widths of their columns: each
// case makes its dialog, runs it and compares its limits whole (0: no limit).

#include "EditLimits.h"
#include "TesDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct EditLimitsCase {
    const char* dialog;
    std::function<std::unique_ptr<CTesDialog>()> make;
    QMap<int, int> expected;
};

inline void ExpectEditLimits(std::initializer_list<EditLimitsCase> cases) {
    for (const EditLimitsCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<CTesDialog> dialog = c.make();
        QStringList problems;
        EXPECT_EQ(EditLimitsShown(*dialog, &problems), c.expected);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    }
}
