#pragma once
// Dialog units to pixels, from the dialog font as the templates expect: one horizontal unit is a
// quarter of the font's average character width, one vertical unit an eighth of its height.

#include <QFont>
#include <QRect>

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    // The template's font when the desktop has it, else the desktop's sans-serif font at the
    // template's point size.
    static QFont TemplateFont(const char* face, int pointSize);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int MapX(int dluX) const;
    int MapY(int dluY) const;
    // Both corners are mapped, so that adjacent rectangles stay adjacent in pixels.
    QRect MapRect(int x, int y, int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};
