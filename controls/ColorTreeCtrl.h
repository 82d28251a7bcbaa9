#pragma once
// Tree with check boxes that shows single items bold and keeps a colour and a font per item.
// Only the bold look is drawn: the stored colour and font are marks for the owner and leave
// the tree looking as an ordinary tree.

#include "TesTreeCtrl.h"

#include <QColor>
#include <QFont>

class CColorTreeCtrl : public CTesTreeCtrl {
    Q_OBJECT
public:
    explicit CColorTreeCtrl(bool checkBoxes = true, bool rootDecorated = true,
                            QWidget* parent = nullptr);

    // False for no item or an item of another tree.
    bool SetItemBold(QTreeWidgetItem* item, bool bold);
    bool GetItemBold(const QTreeWidgetItem* item) const;

    // An invalid colour stands for the default colour, and is the answer for an item that was
    // given none.
    void SetItemColor(QTreeWidgetItem* item, const QColor& color);
    QColor GetItemColor(const QTreeWidgetItem* item) const;

    // A font without a family of its own stands for the tree's font; such a font, or none,
    // gives false and leaves font as it is.
    void SetItemFont(QTreeWidgetItem* item, const QFont& font);
    bool GetItemFont(const QTreeWidgetItem* item, QFont& font) const;

signals:
    // The user ticked or cleared the item's box, with the mouse or the space bar; the item
    // already has its new state. Changes made by the program are not reported.
    void checkToggled(QTreeWidgetItem* item);

private:
    bool IsOwnItem(const QTreeWidgetItem* item) const;
    // Looks and marks are no changes of the item the owner hears of (itemChanged).
    void SetQuietly(QTreeWidgetItem* item, int role, const QVariant& value);
};
