#pragma once
// The attribute tree of the data classes on a tree control, so that the attribute page of the
// address sheet and the attribute filter dialogs can let CIOAttribute build and search their
// trees.

#include "address/IOAttribute.h"

#include <QIcon>
#include <QList>
#include <QStringList>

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

    // One group level: the text before the first "-" or ".", and the rest of the name as
    // written.
    static QStringList TreeParts(const QString& name);
    // Images 0 to 3 of both attribute trees: a tag in blue for a plain attribute, in orange for
    // a once-only one, then both greyed for an attribute below the user's level.
    static QList<QIcon> AttributeTags();

    // Puts the attribute of the name into the tree and gives its leaf the data as user role.
    // The groups are looked for among all nodes, so that an attribute joins the group that an
    // earlier one made; the leaf is the one just inserted, because two names that differ only
    // in "-" and "." look alike in the tree and each leaf must still carry its own attribute.
    void InsertAttribute(CIOAttribute& attributes, const QString& name, int leafImage,
                         int groupSelectedImage, int groupImage, bool expand, qint64 data);

private:
    CTesTreeCtrl* m_tree;
    QTreeWidgetItem* m_lastInserted = nullptr;
};
