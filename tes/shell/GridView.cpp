#include "GridView.h"

#include "AddressListModel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace GridViewLocal {

// A width of -1 in a layout means the grid's standard width.
constexpr int kStandardWidth = 150;

// Cells in the model's colours (marked rows red on white, never the style's inverted
// selection) with the current row's top and bottom border.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetModel(const CAddressListModel* model) {
        if (m_model)
            QObject::disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        ForgetTexts();
        if (!model)
            return;
        // Any change the model announces may change a cell's text, its font or its place.
        const auto forget = [this] { ForgetTexts(); };
        connect(model, &QAbstractItemModel::dataChanged, this, forget);
        connect(model, &QAbstractItemModel::headerDataChanged, this, forget);
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
        connect(model, &CAddressListModel::ColumnsChanged, this, forget);
    }
    void SetMergeCells(bool merge) { m_merge = merge; }
    bool MergeCells() const { return m_merge; }
    // The laid-out texts are dropped; the next paint lays them out again.
    void ForgetTexts() { m_texts.clear(); }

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
        if (cell.backgroundBrush.style() != Qt::NoBrush && !IsViewBackground(cell))
            painter->fillRect(cell.rect, cell.backgroundBrush);
        if (!cell.text.isEmpty()) {
            const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
            const int margin =
                style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
            const QRect text = cell.rect.adjusted(margin, 0, -margin, 0);
            const LaidText& laid = Laid(index, cell, text.width());
            painter->save();
            painter->setFont(cell.font);
            QPalette::ColorGroup group =
                cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
                group = QPalette::Inactive;
            painter->setPen(cell.palette.color(group, QPalette::Text));
            // As the painter's own text drawing: clipped only where the line does not fit.
            if (laid.size.width() > text.width() || laid.lineHeight > text.height())
                painter->setClipRect(text, Qt::IntersectClip);
            painter->drawStaticText(Place(laid, cell.displayAlignment, text), laid.text);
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
    // A cell's text as it was laid out: for the value, font and width it was laid out with.
    struct LaidText {
        QString value;
        QFont font;
        int width = 0;
        QStaticText text;
        QSizeF size;
        qreal lineHeight = 0;
    };
    // More cells than several screens hold are not kept: the oldest pages go together.
    static constexpr qsizetype kMaxTexts = 8192;

    // The viewport has painted its base colour under every cell already.
    static bool IsViewBackground(const QStyleOptionViewItem& cell) {
        const auto* view = qobject_cast<const QAbstractItemView*>(cell.widget);
        return view && view->viewport()->autoFillBackground() &&
               cell.backgroundBrush.style() == Qt::SolidPattern &&
               cell.backgroundBrush.color() ==
                   view->viewport()->palette().color(view->viewport()->backgroundRole());
    }

    // The cell's text laid out once for its row, column and width, and again only when the
    // value or the font differs from the one it was laid out with.
    const LaidText& Laid(const QModelIndex& index, const QStyleOptionViewItem& cell,
                         int width) const {
        const quint64 key = (quint64(uint32_t(index.row())) << 32) | uint32_t(index.column());
        auto it = m_texts.find(key);
        if (it != m_texts.end() && it->width == width && it->value == cell.text &&
            it->font == cell.font)
            return *it;
        if (it == m_texts.end()) {
            if (m_texts.size() >= kMaxTexts)
                m_texts.clear();
            it = m_texts.insert(key, LaidText());
        }
        LaidText& laid = *it;
        laid.value = cell.text;
        laid.font = cell.font;
        laid.width = width;
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.text.setText(cell.text);
        laid.text.prepare(QTransform(), cell.font);
        laid.size = laid.text.size();
        // Only a text wider than its cell is elided, and laid out a second time.
        if (laid.size.width() > width) {
            laid.text.setText(
                QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, width));
            laid.text.prepare(QTransform(), cell.font);
            laid.size = laid.text.size();
        }
        laid.lineHeight = QFontMetricsF(cell.font).height();
        return laid;
    }

    // Where a laid-out line starts in its rectangle, as a one-line text is aligned there.
    static QPointF Place(const LaidText& laid, Qt::Alignment alignment, const QRect& rect) {
        qreal x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.left() + rect.width() - laid.size.width();
        else if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - laid.size.width()) / 2;
        qreal y = rect.top();
        if (alignment & Qt::AlignBottom)
            y = rect.top() + rect.height() - laid.lineHeight;
        else if (alignment & Qt::AlignVCenter)
            y = rect.top() + (rect.height() - laid.lineHeight) / 2;
        return QPointF(x, y);
    }

    const CAddressListModel* m_model = nullptr;
    bool m_merge = false;
    mutable QHash<quint64, LaidText> m_texts;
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
    delegate->ForgetTexts();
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
