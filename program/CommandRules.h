#pragma once
// When a command of a program's table is usable: the display modes of the document in which it
// is enabled, and whether the right its item names is granted. Each program keeps its own table
// of rules; an id without a rule takes the program's default.

#include "CommandMenus.h"

#include <functional>
#include <span>

namespace CommandRules {

// The document's display mode: nobody logged on, the usual view, and the program's other view
// (the main program's collection pool).
enum Mode : unsigned { LoggedOff = 1u, Normal = 2u, Other = 4u };
constexpr unsigned kAlways = LoggedOff | Normal | Other;
constexpr unsigned kLoggedOn = Normal | Other;
// The focused control's editing commands, and those not part of the program yet.
constexpr unsigned kNever = 0;

struct Rule {
    int id;
    unsigned modes;
};

// The modes of the rule for the id; the fallback when the table has none.
unsigned ModesOf(std::span<const Rule> rules, int id, unsigned fallback);
// The modes of the item's rule; without one, an item with a right only while someone is logged
// on, any other always.
unsigned ModesOf(std::span<const Rule> rules, const CommandItem& item);

// A program's ids of the look commands every program's look menu has.
struct LookCommands {
    int xp2003, xp, xpClassic, ice, colourful;
};
// The look value the command sets; -1 for any other command.
int LookOf(int id, const LookCommands& commands);

// The item is enabled in the modes given; its right counts only while someone is logged on
// (before, the logon greys the item).
CCommandMenus::State Resolve(const CommandItem& item, unsigned modes, Mode mode,
                             const std::function<bool(int right)>& hasRight);

} // namespace CommandRules
