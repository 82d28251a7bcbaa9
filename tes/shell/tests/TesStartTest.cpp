// The program's start: the window opens and the list view's first update logs on.

#include "TesTestSupport.h"

class TesStartTest : public TesProgramTest {};

TEST_P(TesStartTest, TheWindowOpensWithItsListAndPanes) {
    Start(StartString(1));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_NE(Frame().View(), nullptr);
}

TES_DB_TEST_SUITE(TesStartTest);
