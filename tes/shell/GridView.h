#pragma once
// The grid view that the list and the report share: a table over a model of its owner, with
// fixed row heights (so that any number of rows scrolls without measuring them), column widths
// of the model, and the header row and column of the grid.

#include <QTableView>

class CAddressListModel;

class CGridView : public QTableView {
    Q_OBJECT
public:
    explicit CGridView(QWidget* parent = nullptr);
    ~CGridView() override;

    // Shows the list model; its widths and counts are followed from then on.
    void AttachListModel(CAddressListModel* model);
    CAddressListModel* ListModel() const { return m_pListModel; }
    // Column widths of the model (0 hides a column).
    void ApplyColumnWidths();
    // Neighbouring cells of a column with the same text drawn as one: the first shows the
    // text, the ones below it stay empty.
    void SetMergeCells(bool merge);
    bool MergeCells() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The grid lines between the cells of the region, where the table view would draw them.
    void PaintGridLines(const QRegion& region);

    CAddressListModel* m_pListModel = nullptr;
};
