#pragma once
// The attribute tree of the data classes on a tree control, so that the attribute page of the
// address sheet and the attribute filter dialogs can let CIOAttribute build and search their
// trees.

#include "address/IOAttribute.h"

class CTesTreeCtrl;
class QTreeWidgetItem;

class CAttributeTreeCtrl : public CAttributeTree {
public:
    explicit CAttributeTreeCtrl(CTesTreeCtrl* tree) : m_tree(tree) {}

    static Item ItemOf(QTreeWidgetItem* item) { return item; }
    static QTreeWidgetItem* TreeItem(Item item) { return static_cast<QTreeWidgetItem*>(item); }

    Item FirstRoot() const override;
    Item Parent(Item item) const override;
    Item FirstChild(Item item) const override;
    Item NextSibling(Item item) const override;
    QString Text(Item item) const override;
    // The control shows one image an item; the selected image is kept as the item's
    // decoration role for a delegate that wants it.
    Item Insert(const QString& text, int image, int selectedImage, Item parent) override;
    void Expand(Item item) override;

private:
    CTesTreeCtrl* m_tree;
};
