#include "program/CommandRules.h"

namespace CommandRules {

unsigned ModesOf(std::span<const Rule> rules, int id, unsigned fallback) {
    for (const Rule& rule : rules) {
        if (rule.id == id)
            return rule.modes;
    }
    return fallback;
}

CCommandMenus::State Resolve(const CommandItem& item, unsigned modes, Mode mode,
                             const std::function<bool(int right)>& hasRight) {
    CCommandMenus::State state;
    state.enabled = (modes & mode) != 0;
    state.allowed = item.right < 0 || mode == LoggedOff || (hasRight && hasRight(item.right));
    return state;
}

} // namespace CommandRules
