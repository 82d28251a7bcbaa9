/*
 * Finds the table row that rules a command and works out from its modes and right whether the
 * command is enabled and allowed.
 */
#include "program/CommandRules.h"

namespace CommandRules {

const CommandRow* RowOf(std::span<const CommandRow> rows, int id) {
    for (const CommandRow& row : rows) {
        if (row.kind == CommandItem::Command && row.id == id)
            return &row;
    }
    return nullptr;
}

unsigned ModesOf(std::span<const CommandRow> rows, int id, unsigned fallback) {
    const CommandRow* row = RowOf(rows, id);
    return row && row->modes != kDefault ? row->modes : fallback;
}

unsigned ModesOf(std::span<const CommandRow> rows, const CommandItem& item) {
    return ModesOf(rows, item.id, item.right >= 0 ? kLoggedOn : kAlways);
}

std::vector<CommandItem> Lines(std::span<const CommandRow> rows) {
    // Copies just the CommandItem part of each row; modes and handlers stay behind in the table.
    return std::vector<CommandItem>(rows.begin(), rows.end());
}

CCommandMenus::State Resolve(const CommandItem& item, unsigned modes, Mode mode,
                             const std::function<bool(int right)>& hasRight) {
    CCommandMenus::State state;
    // For kLoggedOn, 2 | 4 = 6: in Normal 6 & 2 is 2, enabled; in LoggedOff 6 & 1 is 0, disabled.
    state.enabled = (modes & mode) != 0;
    state.allowed = item.right < 0 || mode == LoggedOff || (hasRight && hasRight(item.right));
    return state;
}

} // namespace CommandRules
