#include "GridView.h"

#include "AddressListModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace GridViewLocal {

// A width of -1 in a layout means the grid's standard width.
constexpr int kStandardWidth = 150;

// Cells in the model's colours (marked rows red on white, never the style's inverted
// selection) with the current row's top and bottom border.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetModel(const CAddressListModel* model) { m_model = model; }
    void SetMergeCells(bool merge) { m_merge = merge; }
    bool MergeCells() const { return m_merge; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // Merged cells: a cell that says what the one above says is drawn as part of it, so
        // that the list reads as indented groups.
        if (m_merge && index.row() > 0 && !option->text.isEmpty() &&
            index.sibling(index.row() - 1, index.column()).data().toString() == option->text)
            option->text.clear();
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A cell is its background and one line of text: drawn here as the style draws a plain
        // item (text inset by the focus frame's margin and one pixel, elided at the right),
        // without the style's round trip for every cell of a scrolled page.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (cell.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(cell.rect, cell.backgroundBrush);
        if (!cell.text.isEmpty()) {
            const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
            const int margin =
                style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
            const QRect text = cell.rect.adjusted(margin, 0, -margin, 0);
            painter->save();
            painter->setFont(cell.font);
            QPalette::ColorGroup group =
                cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
                group = QPalette::Inactive;
            painter->setPen(cell.palette.color(group, QPalette::Text));
            painter->drawText(
                text, int(cell.displayAlignment) | Qt::TextSingleLine,
                QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, text.width()));
            painter->restore();
        }
        if (!m_model || m_model->FramedRow() != index.row() + 1)
            return;
        painter->save();
        painter->setPen(QPen(m_model->FrameColour(), 1));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    const CAddressListModel* m_model = nullptr;
    bool m_merge = false;
};

} // namespace GridViewLocal

using namespace GridViewLocal;

CGridView::CGridView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Fixed heights: the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new CellDelegate(this));
}

CGridView::~CGridView() = default;

void CGridView::SetMergeCells(bool merge) {
    auto* delegate = static_cast<CellDelegate*>(itemDelegate());
    if (delegate->MergeCells() == merge)
        return;
    delegate->SetMergeCells(merge);
    viewport()->update();
}

bool CGridView::MergeCells() const {
    return static_cast<const CellDelegate*>(itemDelegate())->MergeCells();
}

void CGridView::AttachListModel(CAddressListModel* model) {
    if (m_pListModel)
        disconnect(m_pListModel, nullptr, this, nullptr);
    m_pListModel = model;
    setModel(model);
    if (!model)
        return;
    static_cast<CellDelegate*>(itemDelegate())->SetModel(model);
    connect(model, &CAddressListModel::ColumnsChanged, this, &CGridView::ApplyColumnWidths);
    connect(model, &QAbstractItemModel::modelReset, this, &CGridView::ApplyColumnWidths);
    connect(model, &CAddressListModel::ScrollRequested, this, [this](int row) {
        if (!m_pListModel || row < 1 || row > m_pListModel->RowCount())
            return;
        // The view does not scroll to a cell of a hidden column, and the first one (the
        // address number) usually is.
        int column = 0;
        while (column < m_pListModel->ColCount() && isColumnHidden(column))
            ++column;
        if (column < m_pListModel->ColCount())
            scrollTo(m_pListModel->index(row - 1, column), QAbstractItemView::EnsureVisible);
    });
    ApplyColumnWidths();
}

void CGridView::ApplyColumnWidths() {
    if (!m_pListModel)
        return;
    for (int c = 1; c <= m_pListModel->ColCount(); ++c) {
        int width = m_pListModel->ColumnWidth(c);
        if (width < 0)
            width = kStandardWidth;
        setColumnHidden(c - 1, width == 0);
        if (width > 0)
            setColumnWidth(c - 1, width);
    }
    const QFont font = m_pListModel->StandardFont();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}
