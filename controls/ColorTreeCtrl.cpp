#include "ColorTreeCtrl.h"

#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <functional>

namespace {

// The stored marks live in the item, so they go when the item goes and a later item at the
// same address does not inherit them.
constexpr int MarkColorRole = Qt::UserRole + 1;
constexpr int MarkFontRole = Qt::UserRole + 2;

// The view toggles a box through its delegate, for a click on the box and for the space bar;
// whatever else sets a check state does not pass here.
class CCheckDelegate : public QStyledItemDelegate {
public:
    CCheckDelegate(QObject* parent, std::function<void(const QModelIndex&)> toggled)
        : QStyledItemDelegate(parent), m_toggled(std::move(toggled)) {}

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (before.isValid() && index.data(Qt::CheckStateRole) != before)
            m_toggled(index);
        return handled;
    }

private:
    std::function<void(const QModelIndex&)> m_toggled;
};

bool HasFamily(const QFont& font) {
    return (font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) &&
           !font.family().isEmpty();
}

} // namespace

CColorTreeCtrl::CColorTreeCtrl(bool checkBoxes, bool rootDecorated, QWidget* parent)
    : CTesTreeCtrl(checkBoxes, rootDecorated, parent) {
    setItemDelegate(new CCheckDelegate(this, [this](const QModelIndex& index) {
        if (QTreeWidgetItem* item = itemFromIndex(index))
            emit checkToggled(item);
    }));
}

bool CColorTreeCtrl::IsOwnItem(const QTreeWidgetItem* item) const {
    return item && item->treeWidget() == this;
}

void CColorTreeCtrl::SetQuietly(QTreeWidgetItem* item, int role, const QVariant& value) {
    const QSignalBlocker quiet(this);
    item->setData(0, role, value);
}

bool CColorTreeCtrl::SetItemBold(QTreeWidgetItem* item, bool bold) {
    if (!IsOwnItem(item))
        return false;
    // Only the weight is the item's own; size and family follow the tree's font.
    QFont weight;
    weight.setBold(true);
    SetQuietly(item, Qt::FontRole, bold ? QVariant(weight) : QVariant());
    return true;
}

bool CColorTreeCtrl::GetItemBold(const QTreeWidgetItem* item) const {
    if (!IsOwnItem(item))
        return false;
    const QVariant font = item->data(0, Qt::FontRole);
    return font.isValid() && font.value<QFont>().bold();
}

void CColorTreeCtrl::SetItemColor(QTreeWidgetItem* item, const QColor& color) {
    if (IsOwnItem(item))
        SetQuietly(item, MarkColorRole, color);
}

QColor CColorTreeCtrl::GetItemColor(const QTreeWidgetItem* item) const {
    if (!IsOwnItem(item))
        return QColor();
    return item->data(0, MarkColorRole).value<QColor>();
}

void CColorTreeCtrl::SetItemFont(QTreeWidgetItem* item, const QFont& font) {
    if (IsOwnItem(item))
        SetQuietly(item, MarkFontRole, font);
}

bool CColorTreeCtrl::GetItemFont(const QTreeWidgetItem* item, QFont& font) const {
    if (!IsOwnItem(item))
        return false;
    const QVariant stored = item->data(0, MarkFontRole);
    if (!stored.isValid() || !HasFamily(stored.value<QFont>()))
        return false;
    font = stored.value<QFont>();
    return true;
}
