#include "TesListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {
// Draws item texts with their tab characters expanded to the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    QList<int> stops;
    int defaultStop = 48;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.contains(QLatin1Char('\t'))) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QTextOption to;
        to.setWrapMode(QTextOption::NoWrap);
        if (stops.size() <= 1) {
            // One stop means a stop every so many pixels.
            to.setTabStopDistance(stops.isEmpty() ? defaultStop : stops.first());
        } else {
            QList<QTextOption::Tab> tabs;
            for (int s : stops)
                tabs.append(QTextOption::Tab(s, QTextOption::LeftTab));
            to.setTabs(tabs);
        }
        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QVariant fg = index.data(Qt::ForegroundRole);
        if (!selected && fg.canConvert<QBrush>())
            painter->setPen(fg.value<QBrush>().color());
        painter->setFont(opt.font);
        painter->drawText(QRectF(opt.rect.adjusted(3, 0, -3, 0)), text, to);
        painter->restore();
    }
};
} // namespace

CTesListBox::CTesListBox(Selection selection, bool sorted, QWidget* parent)
    : QListWidget(parent), m_sorted(sorted) {
    switch (selection) {
    case Selection::Single:
        setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case Selection::Multiple:
        setSelectionMode(QAbstractItemView::MultiSelection);
        break;
    case Selection::Extended:
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    }
    setUniformItemSizes(true);
    setItemDelegate(new TabStopDelegate(this));
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_quiet)
            emit selectionChangedByUser();
    });
}

int CTesListBox::AddString(const QString& text) {
    int index = count();
    if (m_sorted) {
        index = 0;
        while (index < count() &&
               QString::localeAwareCompare(item(index)->text().toLower(), text.toLower()) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int CTesListBox::InsertString(int index, const QString& text) {
    if (index < 0 || index > count())
        index = count();
    m_quiet = true;
    insertItem(index, text);
    m_quiet = false;
    return index;
}

int CTesListBox::DeleteString(int index) {
    if (index < 0 || index >= count())
        return -1;
    m_quiet = true;
    delete takeItem(index);
    m_quiet = false;
    return count();
}

void CTesListBox::ResetContent() {
    m_quiet = true;
    clear();
    m_quiet = false;
}

QString CTesListBox::GetText(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int CTesListBox::GetCurSel() const {
    if (selectionMode() != QAbstractItemView::SingleSelection)
        return currentRow();
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

bool CTesListBox::SetCurSel(int index) {
    m_quiet = true;
    const bool inRange = index >= 0 && index < count();
    if (inRange) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(index));
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
    m_quiet = false;
    return inRange;
}

bool CTesListBox::GetSel(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

bool CTesListBox::SetSel(int index, bool select) {
    if (index >= count())
        return false;
    m_quiet = true;
    if (index < 0) {
        for (int i = 0; i < count(); ++i)
            item(i)->setSelected(select);
    } else {
        item(index)->setSelected(select);
    }
    m_quiet = false;
    return true;
}

int CTesListBox::GetSelCount() const {
    return static_cast<int>(selectedItems().size());
}

QList<int> CTesListBox::GetSelItems() const {
    QList<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            rows.append(i);
    return rows;
}

int CTesListBox::Find(int start, const QString& text, bool exact) const {
    const int n = count();
    if (n == 0)
        return -1;
    const int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        const QString t = item(i)->text();
        if (exact ? t.compare(text, Qt::CaseInsensitive) == 0
                  : t.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int CTesListBox::FindString(int start, const QString& prefix) const {
    return Find(start, prefix, false);
}

int CTesListBox::FindStringExact(int start, const QString& text) const {
    return Find(start, text, true);
}

int CTesListBox::SelectString(int start, const QString& prefix) {
    const int i = FindString(start, prefix);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

void CTesListBox::SetItemData(int index, qint64 data) {
    if (QListWidgetItem* it = item(index))
        it->setData(Qt::UserRole, data);
}

qint64 CTesListBox::GetItemData(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void CTesListBox::SetTabStopPixels(const QList<int>& stops) {
    auto* d = static_cast<TabStopDelegate*>(itemDelegate());
    d->stops = stops;
    viewport()->update();
}

void CTesListBox::SetItemColors(int index, const QColor& text, const QColor& background) {
    if (QListWidgetItem* it = item(index)) {
        it->setForeground(text);
        it->setBackground(background);
    }
}
