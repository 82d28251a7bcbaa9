// The command rules: in which display modes a command is enabled, and that a missing right
// counts only while someone is logged on.

#include "program/CommandRules.h"
#include "program/ProgramCommands.h"

#include <gtest/gtest.h>

using namespace CommandRules;

namespace {

constexpr int kRight = 58;

TEST(CommandRulesTest, ACommandIsEnabledInItsModesAndAllowedByItsRightOnlyWhileLoggedOn) {
    const struct {
        unsigned modes;
        Mode mode;
        int right;
        bool granted;
        bool enabled;
        bool allowed;
    } cases[] = {
        {kAlways, LoggedOff, -1, false, true, true},
        {kAlways, Other, -1, false, true, true},
        // Before the logon the item is greyed by its mode, never refused by its right.
        {kLoggedOn, LoggedOff, kRight, false, false, true},
        {kLoggedOn, Normal, kRight, false, true, false},
        {kLoggedOn, Normal, kRight, true, true, true},
        {kLoggedOn, Other, -1, false, true, true},
        // The usual view only, the other view only.
        {Normal, Other, -1, false, false, true},
        {Normal, Normal, kRight, true, true, true},
        {Other, Normal, -1, false, false, true},
        {Other, Other, kRight, false, true, false},
        {kNever, Normal, -1, true, false, true},
        {kNever, LoggedOff, kRight, false, false, true},
    };
    for (const auto& c : cases) {
        CommandItem item{CommandItem::Command, 32771};
        item.right = c.right;
        QList<int> asked;
        const CCommandMenus::State state = Resolve(item, c.modes, c.mode, [&](int right) {
            asked << right;
            return c.granted;
        });
        const std::string where = "modes " + std::to_string(c.modes) + ", mode " +
                                  std::to_string(c.mode) + ", right " + std::to_string(c.right);
        EXPECT_EQ(state.enabled, c.enabled) << where;
        EXPECT_EQ(state.allowed, c.allowed) << where;
        EXPECT_FALSE(state.checked) << where;
        // Only an item's own right is asked for, and only while someone is logged on.
        EXPECT_EQ(asked, c.right >= 0 && c.mode != LoggedOff ? QList<int>{c.right} : QList<int>{})
            << where;
    }
}

TEST(CommandRulesTest, AnIdWithoutARuleTakesTheFallback) {
    const CommandRow rules[] = {{{CommandItem::Command, 1}, kAlways},
                                {{CommandItem::Command, 2}, kNever},
                                {{CommandItem::Command, 3}, Other}};
    EXPECT_EQ(ModesOf(rules, 1, kLoggedOn), kAlways);
    EXPECT_EQ(ModesOf(rules, 2, kLoggedOn), kNever);
    EXPECT_EQ(ModesOf(rules, 3, kAlways), unsigned(Other));
    EXPECT_EQ(ModesOf(rules, 4, kLoggedOn), kLoggedOn);
    EXPECT_EQ(ModesOf({}, 1, kAlways), kAlways);
}

TEST(CommandRulesTest, AnItemWithoutARuleIsLoggedOnOnlyWhenItNamesARight) {
    const CommandRow rules[] = {{{CommandItem::Command, 1}, kNever}};
    CommandItem item{CommandItem::Command, 1};
    item.right = kRight;
    EXPECT_EQ(ModesOf(rules, item), kNever);
    item.id = 2;
    EXPECT_EQ(ModesOf(rules, item), kLoggedOn);
    item.right = -1;
    EXPECT_EQ(ModesOf(rules, item), kAlways);
}

TEST(CommandRulesTest, EachLookCommandSetsItsLook) {
    // Made-up ids: each program numbers the commands its own way.
    using ProgramCommands::Look, ProgramCommands::LookRow;
    const CommandRow looks[] = {LookRow(11, Look::Xp2003), LookRow(12, Look::Xp),
                                LookRow(13, Look::XpClassic), LookRow(14, Look::Ice),
                                LookRow(15, Look::Colourful)};
    const int expected[][2] = {{11, 8}, {12, 2}, {13, 0}, {14, 6}, {15, 10}, {16, -1}, {0, -1}};
    for (const auto& c : expected)
        EXPECT_EQ(ProgramCommands::LookOf(looks, c[0]), c[1]) << c[0];
}

} // namespace
