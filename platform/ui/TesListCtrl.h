#pragma once
// List control in report view: columns with titles and widths, rows of texts with an image of the
// control's image list, optional check boxes and full-row selection.

#include <QIcon>
#include <QList>
#include <QTreeWidget>

class CTesListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    CTesListCtrl(bool fullRowSelect, bool singleSel, bool checkBoxes, bool header, QWidget* parent);

    int InsertColumn(int column, const QString& title, int widthPixels = 80,
                     Qt::Alignment align = Qt::AlignLeft);
    int GetColumnCount() const { return columnCount(); }
    void SetImageList(const QList<QIcon>& images) { m_images = images; }

    int InsertItem(int row, const QString& text, int image = -1); // -1 or beyond: appended
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    bool SetItemImage(int row, int image);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return topLevelItemCount(); }
    void SetItemData(int row, qint64 data);
    qint64 GetItemData(int row) const;
    bool GetCheck(int row) const;
    void SetCheck(int row, bool checked);
    // The next selected row after start (-1: from the top), or -1.
    int GetNextSelected(int start) const;
    bool SetSelected(int row, bool selected);
    int GetSelectedCount() const { return static_cast<int>(selectedItems().size()); }
    // White background and text background, whatever the look's palette says.
    void SetWhiteBackground();
    // The tip over every column of the row; the row that had the last one loses it, so only
    // one row (the clicked one) carries a tip.
    void SetRowTip(int row, const QString& tip);

private:
    bool m_checkBoxes;
    int m_tipRow = -1;
    QList<QIcon> m_images;
};
