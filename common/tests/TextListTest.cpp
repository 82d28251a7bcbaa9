#include "TextList.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    const char* separator;
    QStringList parts;
};

// A separator of several characters counts as a whole, and one that only begins there is
// no separator.
TEST(TextListTest, SplitListCutsAtWholeSeparators) {
    const SplitCase cases[] = {
        {"Kunde; Lieferant", "; ", {"Kunde", "Lieferant"}},
        {"Kunde;Lieferant; ", "; ", {"Kunde;Lieferant", ""}},
        {"a; ; b", "; ", {"a", "", "b"}},
        {"", "; ", {""}},
        {"ohne", "; ", {"ohne"}},
    };
    for (const SplitCase& c : cases) {
        QStringList parts{"alt"};
        SplitList(QString::fromUtf8(c.text), QString::fromUtf8(c.separator), parts);
        EXPECT_EQ(parts, c.parts) << c.text;
    }
}

} // namespace
