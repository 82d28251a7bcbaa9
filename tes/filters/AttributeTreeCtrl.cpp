/*
 * Lends a tree widget to CIOAttribute, which builds and searches trees through the abstract calls
 * for root, parent, child and sibling; a null item ends such a walk. InsertAttribute splits the
 * name into at most two parts and hands them to InsertTreePath, which calls back into Insert.
 * Insert notes each new item in m_lastInserted, and through that member the attribute's data
 * reaches its leaf.
 */
#include "AttributeTreeCtrl.h"

#include "TesTreeCtrl.h"

#include <QPainter>
#include <QPixmap>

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

// An item at the top level has no parent item, so its place is looked up in the tree itself. The
// last item of either level gives null.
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
    m_lastInserted = it;
    return it;
}

void CAttributeTreeCtrl::Expand(Item item) {
    TreeItem(item)->setExpanded(true);
}

// The replaced copy serves only to find the first separator, the parts are cut from the name as
// written: "Kunde-A.B" gives "Kunde" and "A.B". A name without a separator stays one part, and a
// backslash in the name cuts it as well.
QStringList CAttributeTreeCtrl::TreeParts(const QString& name) {
    QString path = name;
    path.replace(QLatin1Char('-'), QLatin1Char('\\')).replace(QLatin1Char('.'), QLatin1Char('\\'));
    const qsizetype cut = path.indexOf(QLatin1Char('\\'));
    return cut < 0 ? QStringList{name} : QStringList{name.left(cut), name.mid(cut + 1)};
}

QList<QIcon> CAttributeTreeCtrl::AttributeTags() {
    const auto tag = [](const QColor& fill, bool greyed) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = greyed ? QColor(150, 150, 150) : fill;
        painter.setPen(colour.darker(150));
        painter.setBrush(colour);
        const QPointF outline[] = {{2, 5}, {6, 2}, {14, 2}, {14, 13}, {6, 13}, {2, 10}};
        painter.drawPolygon(outline, 6);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(6, 7.5), 1.5, 1.5);
        if (greyed) {
            painter.setPen(QPen(QColor(90, 90, 90), 1.5));
            painter.drawLine(QPointF(9, 10), QPointF(13, 10));
        }
        return QIcon(pixmap);
    };
    const QColor plain(40, 110, 200), onceOnly(230, 140, 20);
    return {tag(plain, false), tag(onceOnly, false), tag(plain, true), tag(onceOnly, true)};
}

void CAttributeTreeCtrl::InsertAttribute(CIOAttribute& attributes, const QString& name,
                                         int leafImage, int groupSelectedImage, int groupImage,
                                         bool expand, qint64 data) {
    CAttributeTree::Item start = nullptr;
    // Cleared first, so that a call that inserts nothing does not overwrite the data of a leaf
    // from an earlier call.
    m_lastInserted = nullptr;
    attributes.InsertTreePath(*this, TreeParts(name), &start, leafImage, groupSelectedImage,
                              groupImage, expand);
    if (m_lastInserted)
        m_lastInserted->setData(0, Qt::UserRole, data);
}
