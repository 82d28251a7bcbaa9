#include "TesListCtrl.h"

#include <QHeaderView>
#include <QPalette>

CTesListCtrl::CTesListCtrl(bool fullRowSelect, bool singleSel, bool checkBoxes, bool header,
                           QWidget* parent)
    : QTreeWidget(parent), m_checkBoxes(checkBoxes) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(fullRowSelect);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(singleSel ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::ExtendedSelection);
    setHeaderHidden(!header);
    setColumnCount(0);
    this->header()->setStretchLastSection(false);
    this->header()->setSectionsMovable(false);
}

int CTesListCtrl::InsertColumn(int column, const QString& title, int widthPixels,
                               Qt::Alignment align) {
    const int n = columnCount();
    if (column < 0 || column > n)
        column = n;
    QTreeWidgetItem* head = headerItem();
    // Shift the titles right of the new column; rows keep their texts per column index.
    setColumnCount(n + 1);
    for (int c = n; c > column; --c) {
        head->setText(c, head->text(c - 1));
        head->setTextAlignment(c, Qt::Alignment(head->textAlignment(c - 1)));
        setColumnWidth(c, columnWidth(c - 1));
    }
    head->setText(column, title);
    head->setTextAlignment(column, align | Qt::AlignVCenter);
    setColumnWidth(column, widthPixels);
    return column;
}

int CTesListCtrl::InsertItem(int row, const QString& text, int image) {
    if (row < 0 || row > topLevelItemCount())
        row = topLevelItemCount();
    auto* it = new QTreeWidgetItem;
    it->setText(0, text);
    if (image >= 0 && image < m_images.size())
        it->setIcon(0, m_images.at(image));
    if (m_checkBoxes)
        it->setCheckState(0, Qt::Unchecked);
    insertTopLevelItem(row, it);
    return row;
}

bool CTesListCtrl::SetItemText(int row, int column, const QString& text) {
    QTreeWidgetItem* it = topLevelItem(row);
    if (!it || column < 0 || column >= qMax(1, columnCount()))
        return false;
    it->setText(column, text);
    return true;
}

void CTesListCtrl::SetRowTip(int row, const QString& tip) {
    const int columns = qMax(1, columnCount());
    if (QTreeWidgetItem* previous = topLevelItem(m_tipRow))
        for (int column = 0; column < columns; ++column)
            previous->setToolTip(column, QString());
    if (QTreeWidgetItem* item = topLevelItem(row))
        for (int column = 0; column < columns; ++column)
            item->setToolTip(column, tip);
    m_tipRow = row;
}

QString CTesListCtrl::GetItemText(int row, int column) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->text(column) : QString();
}

bool CTesListCtrl::SetItemImage(int row, int image) {
    QTreeWidgetItem* it = topLevelItem(row);
    if (!it)
        return false;
    it->setIcon(0, image >= 0 && image < m_images.size() ? m_images.at(image) : QIcon());
    return true;
}

bool CTesListCtrl::DeleteItem(int row) {
    QTreeWidgetItem* it = takeTopLevelItem(row);
    delete it;
    return it != nullptr;
}

void CTesListCtrl::SetWhiteBackground() {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, Qt::white);
    setPalette(colours);
}

void CTesListCtrl::DeleteAllItems() {
    clear();
}

void CTesListCtrl::SetItemData(int row, qint64 data) {
    if (QTreeWidgetItem* it = topLevelItem(row))
        it->setData(0, Qt::UserRole, data);
}

qint64 CTesListCtrl::GetItemData(int row) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->data(0, Qt::UserRole).toLongLong() : 0;
}

bool CTesListCtrl::GetCheck(int row) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    return it && it->checkState(0) == Qt::Checked;
}

void CTesListCtrl::SetCheck(int row, bool checked) {
    if (QTreeWidgetItem* it = topLevelItem(row))
        it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int CTesListCtrl::GetNextSelected(int start) const {
    for (int r = start + 1; r < topLevelItemCount(); ++r)
        if (topLevelItem(r)->isSelected())
            return r;
    return -1;
}

bool CTesListCtrl::SetSelected(int row, bool selected) {
    QTreeWidgetItem* it = topLevelItem(row);
    if (!it)
        return false;
    it->setSelected(selected);
    if (selected)
        setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    return true;
}
