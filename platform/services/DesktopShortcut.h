#pragma once
// Writes a shortcut as a desktop entry file ("<name>.desktop") into a folder.

#include "Desktop.h"

class DesktopShortcut {
public:
    // The file name the shortcut gets: its name reduced to letters, digits, '_' and '-'.
    static QString FileName(const ShortcutSpec& shortcut);
    // The file's text.
    static QString Contents(const ShortcutSpec& shortcut);
    // Writes the file into the folder (made when missing); false on any failure.
    static bool Write(const QString& folder, const ShortcutSpec& shortcut);
    // Removes the file of the shortcut of this name from the folder; true when none is left.
    static bool Remove(const QString& folder, const QString& name);
    // One argument of the Exec line, quoted as the desktop entry format asks.
    static QString QuoteArgument(const QString& argument);
};
