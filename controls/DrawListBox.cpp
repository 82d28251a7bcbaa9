/*
 * Paints list rows in a colour of their own and keeps that colour with the item. Adding or
 * inserting first places the text, then stores the colour as item data at the index the list
 * reports. The delegate set up by the constructor reads the value from Qt::UserRole at each paint
 * and derives bar and text colour from it. Colour 0 doubles as the mark of a plain item.
 */
#include "DrawListBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {

// Measures and paints the rows of one list. The list is also its parent and deletes it, so the
// delegate needs no owner elsewhere.
class ColorItemDelegate : public QStyledItemDelegate {
public:
    ColorItemDelegate(CDrawListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // One menu check mark high, but never lower than a line of the list's font, which
        // here is larger than the check mark.
        const int check = m_list->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, m_list);
        size.setHeight(qMax(check, option.fontMetrics.height()));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!index.isValid() || index.row() < 0)
            return;
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        const bool enabled = opt.state & QStyle::State_Enabled;
        // An item without data reads as 0 and is therefore painted as a plain one.
        const uint32_t ref = uint32_t(index.data(Qt::UserRole).toLongLong());
        const QColor own = CDrawListBox::FromColorRef(ref);
        const QPalette& pal = opt.palette;

        // The view's painter serves other rows too, so pen and font are put back at the end.
        painter->save();
        painter->fillRect(opt.rect, selected ? own : pal.color(QPalette::Base));
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies just the QStyleOption base, such as rectangle, state and palette, which is
            // what the two option types have in common.
            focus.QStyleOption::operator=(opt);
            focus.backgroundColor = selected ? own : pal.color(QPalette::Base);
            m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_list);
        }

        const QColor grey = pal.color(QPalette::Disabled, QPalette::Text);
        QColor text;
        // For 0x000000FF, which is red, the text is red on the base colour, and cyan (0, 255, 255)
        // on a red bar when selected. Colour 0 gets grey instead of the complement on its black
        // bar. Disabled rows turn grey unless they are selected and coloured.
        if (ref == 0)
            text = (selected || !enabled) ? grey : pal.color(QPalette::Text);
        else if (selected)
            text = QColor(255 - own.red(), 255 - own.green(), 255 - own.blue());
        else
            text = enabled ? own : grey;
        painter->setPen(text);
        painter->setFont(opt.font);

        QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
        to.setWrapMode(QTextOption::NoWrap);
        QString s = opt.text;
        // A dialog unit is a quarter of the average character width, so 32 units make 8
        // characters. Without tab stops each tab shrinks to one space.
        if (m_list->HasTabStops())
            to.setTabStopDistance(8 * opt.fontMetrics.averageCharWidth());
        else
            s.replace(QLatin1Char('\t'), QLatin1Char(' '));
        painter->drawText(QRectF(opt.rect.adjusted(2, 0, -2, 0)), s, to);
        painter->restore();
    }

private:
    CDrawListBox* m_list;
};

} // namespace

CDrawListBox::CDrawListBox(Selection selection, bool sorted, bool tabStops, QWidget* parent)
    : CTesListBox(selection, sorted, parent), m_bTabStops(tabStops) {
    // The list box's own delegate stays in place for its tab-stop setting; ours draws.
    setItemDelegateForColumn(0, new ColorItemDelegate(this));
}

int CDrawListBox::AddItem(const QString& text, uint32_t colorRef) {
    // The colour goes to the returned index, not to an assumed last row; a negative result is
    // passed on and no data is set.
    const int index = AddString(text);
    if (index >= 0)
        SetItemData(index, qint64(colorRef));
    return index;
}

int CDrawListBox::InsertItem(int index, const QString& text, uint32_t colorRef) {
    const int inserted = InsertString(index, text);
    if (inserted >= 0)
        SetItemData(inserted, qint64(colorRef));
    return inserted;
}

QColor CDrawListBox::FromColorRef(uint32_t colorRef) {
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // ignored.
    return QColor(int(colorRef & 0xff), int((colorRef >> 8) & 0xff), int((colorRef >> 16) & 0xff));
}

uint32_t CDrawListBox::ToColorRef(const QColor& color) {
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}
