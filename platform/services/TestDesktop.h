#pragma once
// Test double of the desktop: counts the wait cursor, writes shortcuts into a folder of the
// test (or only records them when none is set); Shortcuts() are those still there.

#include "Desktop.h"

#include <QList>

class TestDesktop : public IDesktop {
public:
    void BeginWaitCursor() override { ++m_waitDepth; }
    void EndWaitCursor() override { --m_waitDepth; }
    bool CreateShortcut(const ShortcutSpec& shortcut) override;
    bool RemoveShortcut(const QString& name) override;
    FontFacts DefaultFont() const override { return m_font; }

    int WaitDepth() const { return m_waitDepth; }
    const QList<ShortcutSpec>& Shortcuts() const { return m_shortcuts; }
    void SetDesktopFolder(const QString& folder) { m_folder = folder; }
    void SetDefaultFont(const FontFacts& font) { m_font = font; }

private:
    int m_waitDepth = 0;
    QList<ShortcutSpec> m_shortcuts;
    QString m_folder;
    FontFacts m_font{QStringLiteral("Sans Serif"), 9};
};
