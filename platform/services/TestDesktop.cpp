#include "TestDesktop.h"

#include "DesktopShortcut.h"

bool TestDesktop::CreateShortcut(const ShortcutSpec& shortcut) {
    m_shortcuts << shortcut;
    return m_folder.isEmpty() || DesktopShortcut::Write(m_folder, shortcut);
}
