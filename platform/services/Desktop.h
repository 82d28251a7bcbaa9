#pragma once
// Desktop facts and effects: the wait cursor, shortcuts on the desktop, the system font.

#include <QString>
#include <QStringList>

struct ShortcutSpec {
    QString name;    // the shortcut's name, also its file name
    QString program; // the program file it starts
    QStringList arguments;
    QString workingFolder;
    QString icon;        // an icon file or theme name; may be empty
    QString description; // shown as the shortcut's comment
};

struct FontFacts {
    QString family;
    int pointSize = 0;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // Nested calls are counted; the cursor returns with the last End.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // True when the shortcut was written to the desktop folder.
    virtual bool CreateShortcut(const ShortcutSpec& shortcut) = 0;
    // True when the desktop folder holds no shortcut of this name afterwards.
    virtual bool RemoveShortcut(const QString& name) = 0;
    virtual FontFacts DefaultFont() const = 0;
};
