#include "program/CommandRules.h"

namespace CommandRules {

unsigned ModesOf(std::span<const Rule> rules, int id, unsigned fallback) {
    for (const Rule& rule : rules) {
        if (rule.id == id)
            return rule.modes;
    }
    return fallback;
}

unsigned ModesOf(std::span<const Rule> rules, const CommandItem& item) {
    return ModesOf(rules, item.id, item.right >= 0 ? kLoggedOn : kAlways);
}

int LookOf(int id, const LookCommands& commands) {
    const struct {
        int id;
        int look;
    } looks[] = {{commands.xp2003, 8},
                 {commands.xp, 2},
                 {commands.xpClassic, 0},
                 {commands.ice, 6},
                 {commands.colourful, 10}};
    for (const auto& look : looks) {
        if (look.id == id)
            return look.look;
    }
    return -1;
}

CCommandMenus::State Resolve(const CommandItem& item, unsigned modes, Mode mode,
                             const std::function<bool(int right)>& hasRight) {
    CCommandMenus::State state;
    state.enabled = (modes & mode) != 0;
    state.allowed = item.right < 0 || mode == LoggedOff || (hasRight && hasRight(item.right));
    return state;
}

} // namespace CommandRules
