#include "TesTreeCtrl.h"

#include <QTreeWidgetItemIterator>

CTesTreeCtrl::CTesTreeCtrl(bool checkBoxes, bool rootDecorated, QWidget* parent)
    : QTreeWidget(parent), m_checkBoxes(checkBoxes) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(rootDecorated);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QTreeWidgetItem* CTesTreeCtrl::InsertItem(const QString& text, int image, QTreeWidgetItem* parent) {
    auto* it = new QTreeWidgetItem;
    it->setText(0, text);
    if (image >= 0 && image < m_images.size())
        it->setIcon(0, m_images.at(image));
    if (m_checkBoxes)
        it->setCheckState(0, Qt::Unchecked);
    if (parent)
        parent->addChild(it);
    else
        addTopLevelItem(it);
    return it;
}

int CTesTreeCtrl::GetCount() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<CTesTreeCtrl*>(this)); *it; ++it)
        ++n;
    return n;
}

QString CTesTreeCtrl::GetItemText(const QTreeWidgetItem* item) const {
    return item ? item->text(0) : QString();
}

void CTesTreeCtrl::SetItemData(QTreeWidgetItem* item, qint64 data) {
    if (item)
        item->setData(0, Qt::UserRole, data);
}

qint64 CTesTreeCtrl::GetItemData(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

bool CTesTreeCtrl::GetCheck(const QTreeWidgetItem* item) const {
    return item && item->checkState(0) == Qt::Checked;
}

void CTesTreeCtrl::SetCheck(QTreeWidgetItem* item, bool checked) {
    if (item && m_checkBoxes)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CTesTreeCtrl::SelectItem(QTreeWidgetItem* item) {
    setCurrentItem(item);
    if (item)
        scrollToItem(item);
}
