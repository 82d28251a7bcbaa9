#pragma once
// List box whose items each carry a colour: an item is written in its colour, and when
// selected it becomes a bar of that colour with the text in the complementary colour. Items
// of colour 0 look like those of a plain list box, except that selected they are grey on black.

#include "TesListBox.h"

#include <cstdint>

class CDrawListBox : public CTesListBox {
    Q_OBJECT
public:
    // tabStops: tab characters in item texts are expanded to a stop every 32 dialog units.
    CDrawListBox(Selection selection, bool sorted, bool tabStops, QWidget* parent = nullptr);

    // Appends the text with the colour (0x00BBGGRR, as the tables store colours) as its item
    // data; the new index, or a negative error without data.
    int AddItem(const QString& text, uint32_t colorRef);
    // The same before the item at index (-1 appends).
    int InsertItem(int index, const QString& text, uint32_t colorRef);
    uint32_t GetItemColor(int index) const { return uint32_t(GetItemData(index)); }

    static QColor FromColorRef(uint32_t colorRef);
    static uint32_t ToColorRef(const QColor& color);

    bool HasTabStops() const { return m_bTabStops; }

private:
    bool m_bTabStops;
};
