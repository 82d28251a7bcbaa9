#pragma once
// The desktop's wait cursor, desktop folder and system font.

#include "Desktop.h"

class QtDesktop : public IDesktop {
public:
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool CreateShortcut(const ShortcutSpec& shortcut) override;
    bool RemoveShortcut(const QString& name) override;
    FontFacts DefaultFont() const override;

private:
    int m_waitDepth = 0;
};
