#pragma once
// The grid view that the list and the report share: a table over a model of its owner, with
// fixed row heights (so that any number of rows scrolls without measuring them), column widths
// of the model, and the header row and column of the grid.

#include <QPersistentModelIndex>
#include <QTableView>
#include <memory>

class CAddressListModel;
class QStyleOptionViewItem;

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
    // The rows' height from the model's font.
    void ApplyRowHeight();
    // Neighbouring cells of a column with the same text drawn as one: the first shows the
    // text, the ones below it stay empty.
    void SetMergeCells(bool merge);
    bool MergeCells() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The list's cells in the region as the table view paints them; false where the table
    // view's own painting is needed.
    bool PaintListCells(const QRegion& region);
    // Whether the style draws anything for the row panel under a cell of the option's kind.
    bool RowPanelShows(const QStyleOptionViewItem& option);
    // The grid lines between the cells of the region, where the table view would draw them.
    void PaintGridLines(const QRegion& region);

    CAddressListModel* m_pListModel = nullptr;
    // The cell under the mouse, as the table view follows it.
    QPersistentModelIndex m_hover;
    struct RowPanels;
    std::unique_ptr<RowPanels> m_pRowPanels;
};
