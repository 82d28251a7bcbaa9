#include "AttributeTreeCtrl.h"

#include "TesTreeCtrl.h"

namespace {
constexpr int kSelectedImageRole = Qt::UserRole + 1;
}

CAttributeTree::Item CAttributeTreeCtrl::FirstRoot() const {
    return m_tree->topLevelItemCount() > 0 ? m_tree->topLevelItem(0) : nullptr;
}

CAttributeTree::Item CAttributeTreeCtrl::Parent(Item item) const {
    return TreeItem(item)->parent();
}

CAttributeTree::Item CAttributeTreeCtrl::FirstChild(Item item) const {
    QTreeWidgetItem* it = TreeItem(item);
    return it->childCount() > 0 ? it->child(0) : nullptr;
}

CAttributeTree::Item CAttributeTreeCtrl::NextSibling(Item item) const {
    QTreeWidgetItem* it = TreeItem(item);
    if (QTreeWidgetItem* parent = it->parent()) {
        const int next = parent->indexOfChild(it) + 1;
        return next < parent->childCount() ? parent->child(next) : nullptr;
    }
    const int next = m_tree->indexOfTopLevelItem(it) + 1;
    return next < m_tree->topLevelItemCount() ? m_tree->topLevelItem(next) : nullptr;
}

QString CAttributeTreeCtrl::Text(Item item) const {
    return m_tree->GetItemText(TreeItem(item));
}

CAttributeTree::Item CAttributeTreeCtrl::Insert(const QString& text, int image, int selectedImage,
                                                Item parent) {
    QTreeWidgetItem* it = m_tree->InsertItem(text, image, TreeItem(parent));
    it->setData(0, kSelectedImageRole, selectedImage);
    return it;
}

void CAttributeTreeCtrl::Expand(Item item) {
    TreeItem(item)->setExpanded(true);
}
