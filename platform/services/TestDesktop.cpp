#include "TestDesktop.h"

#include "DesktopShortcut.h"

bool TestDesktop::CreateShortcut(const ShortcutSpec& shortcut) {
    m_shortcuts << shortcut;
    return m_folder.isEmpty() || DesktopShortcut::Write(m_folder, shortcut);
}

bool TestDesktop::RemoveShortcut(const QString& name) {
    m_shortcuts.removeIf([&name](const ShortcutSpec& shortcut) { return shortcut.name == name; });
    return m_folder.isEmpty() || DesktopShortcut::Remove(m_folder, name);
}
