#include "TesCommands.h"

namespace TesCommands {

namespace {

using K = CommandItem;

constexpr CommandItem kTable[] = {
    {K::Popup, 0, kMenuTexts, 0},
    {K::Command, ID_ANMELDEN, kMenuTexts, 1, "Ctrl+L", -1, "dialog-password"},
    {K::Separator},
    {K::Command, ID_APP_EXIT, kMenuTexts, 11},
    {K::End},
};

constexpr CommandItem kRowMenu[] = {
    {K::Command, ID_ANWAEHLEN, kMenuTexts, 117},
};

constexpr CommandItem kHeaderMenu[] = {
    {K::Command, ID_AUFSTEIGEND, kMenuTexts, 112},
    {K::Command, ID_ABSTEIGEND, kMenuTexts, 113},
    {K::Separator},
    {K::Command, ID_SPALTE_EINFUEGEN, kMenuTexts, 114},
    {K::Command, ID_SPALTE_ENTFERNEN, kMenuTexts, 115},
};

} // namespace

std::span<const CommandItem> Table() {
    return kTable;
}
std::span<const CommandItem> RowMenu() {
    return kRowMenu;
}
std::span<const CommandItem> HeaderMenu() {
    return kHeaderMenu;
}

int LookOf(int id) {
    switch (id) {
    case ID_AMBIENTE_XP_KLASSISCH:
        return 0;
    case ID_AMBIENTE_XP:
        return 2;
    case ID_AMBIENTE_EIS:
        return 6;
    case ID_AMBIENTE_XP2003:
        return 8;
    case ID_AMBIENTE_BUNT:
        return 10;
    default:
        return -1;
    }
}

const CommandItem* Find(int id) {
    for (const CommandItem& item : kTable) {
        if (item.kind == CommandItem::Command && item.id == id)
            return &item;
    }
    return nullptr;
}

} // namespace TesCommands
