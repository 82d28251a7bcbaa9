#pragma once
// A program's command table: one row per command with its menu line (id, text, keys, right,
// icon, check mark), the display modes of the document in which it is enabled, its handler and
// what its state adds (a check mark, why it is greyed). The menus are built from the rows' lines,
// the rules and the dispatch read the rest. Whether the right its line names is granted counts
// only while someone is logged on.

#include "CommandMenus.h"

#include <functional>
#include <span>
#include <vector>

class CProgramDoc;

namespace CommandRules {

// The document's display mode: nobody logged on, the usual view, and the program's other view
// (the main program's collection pool).
enum Mode : unsigned { LoggedOff = 1u, Normal = 2u, Other = 4u };
constexpr unsigned kAlways = LoggedOff | Normal | Other;
constexpr unsigned kLoggedOn = Normal | Other;
// The focused control's editing commands, and those not part of the program yet.
constexpr unsigned kNever = 0;
// A row that takes the program's default modes (see ModesOf).
constexpr unsigned kDefault = 8u;

} // namespace CommandRules

// One row of the table. Popups, ends and separators lay out the menus and have nothing else. A
// command that stands in a second place (another text, no key) has a row there without handler:
// the first row of an id rules it.
struct CommandRow : CommandItem {
    unsigned modes = CommandRules::kDefault;
    // Carries the command out; null for the second place of a command.
    void (*run)(CProgramDoc& doc, int id) = nullptr;
    // Adds to the state the modes and the right give: a check mark, a reason to grey the item.
    void (*state)(const CProgramDoc& doc, int id, CCommandMenus::State& state) = nullptr;
};

namespace CommandRules {

// The first row of the id; null when the table has none.
const CommandRow* RowOf(std::span<const CommandRow> rows, int id);
// The modes of the id's row; the fallback when the table has none or the row takes the default.
unsigned ModesOf(std::span<const CommandRow> rows, int id, unsigned fallback);
// The modes of the item's row; without one, or for a row that takes the default, an item with a
// right only while someone is logged on, any other always.
unsigned ModesOf(std::span<const CommandRow> rows, const CommandItem& item);
// The menu lines of the rows, in their order, for the menus.
std::vector<CommandItem> Lines(std::span<const CommandRow> rows);

// The item is enabled in the modes given; its right counts only while someone is logged on
// (before, the logon greys the item).
CCommandMenus::State Resolve(const CommandItem& item, unsigned modes, Mode mode,
                             const std::function<bool(int right)>& hasRight);

} // namespace CommandRules
