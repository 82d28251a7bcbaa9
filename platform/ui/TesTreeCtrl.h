#pragma once
// Tree control: items with texts, images of the control's image list, item data and optional
// check boxes.

#include <QIcon>
#include <QList>
#include <QTreeWidget>

class CTesTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    CTesTreeCtrl(bool checkBoxes, bool rootDecorated, QWidget* parent);

    void SetImageList(const QList<QIcon>& images) { m_images = images; }
    // Appends under parent (nullptr: a root item).
    QTreeWidgetItem* InsertItem(const QString& text, int image = -1,
                                QTreeWidgetItem* parent = nullptr);
    void DeleteAllItems() { clear(); }
    int GetCount() const;
    QString GetItemText(const QTreeWidgetItem* item) const;
    void SetItemData(QTreeWidgetItem* item, qint64 data);
    qint64 GetItemData(const QTreeWidgetItem* item) const;
    bool GetCheck(const QTreeWidgetItem* item) const;
    void SetCheck(QTreeWidgetItem* item, bool checked);
    QTreeWidgetItem* GetSelectedItem() const { return currentItem(); }
    void SelectItem(QTreeWidgetItem* item);

private:
    bool m_checkBoxes;
    QList<QIcon> m_images;
};
