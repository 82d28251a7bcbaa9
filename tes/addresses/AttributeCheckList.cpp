// The attributes page's check-list view: the groups of the attribute names on the left, the
// attributes of the chosen group as check points on the right, ticked when the address carries
// them.

#include "Attribute.h"

#include "DlgAdresse.h"
#include "TreeCtrlEx.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QStyleOptionViewItem>

namespace AttributeCheckListLocal {
// The place of the open-folder icon in the list that BuildImages sets up for both trees.
constexpr int kListImage = 5;

// Whichever of '-', '.' and '\' comes first ends the group name, so "A-B.C" is cut at 1 into group
// "A" and rest "B.C". -1 means the name has no group.
qsizetype FirstSeparator(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('\\'))
            return i;
    }
    return -1;
}
} // namespace AttributeCheckListLocal

using namespace AttributeCheckListLocal;

QString CAttribute::GroupOf(const QString& name) const {
    const qsizetype cut = FirstSeparator(name);
    return cut < 0 ? m_strNoPrefix : name.left(cut);
}

void CAttribute::OnCheckliste() {
    if (!m_pSheet)
        return;
    // The new view must be stored first: SetLabels and FillControls both choose by it. Tracking is
    // off during the refill, since changing the view does not change the address.
    m_nCheckList = IsDlgButtonChecked(IDC_CHECKLISTE);
    SetLabels();
    m_pSheet->SetTracking(false);
    FillControls();
    m_pSheet->SetTracking(true);
}

// The left tree gets the groups; the right one stays empty until a group is chosen, because
// OnSelChangedCheckliste fills it.
void CAttribute::FillCheckLists() {
    if (!BeginFill())
        return;
    // One list a group, in the order the groups first occur.
    QTreeWidgetItem* chosen = Zuweisbar()->InsertItem(m_strNoPrefix, kListImage);
    QSet<QString> groups;
    for (const QString& name : m_attrNames) {
        if (FirstSeparator(name) < 0)
            continue;
        const QString group = GroupOf(name);
        if (groups.contains(group))
            continue;
        groups.insert(group);
        QTreeWidgetItem* item = Zuweisbar()->InsertItem(group, kListImage);
        if (group == m_strCheckList)
            chosen = item;
    }
    EnableDlgItem(IDC_BAEUME_OFFEN, false);
    setUpdatesEnabled(true);
    m_bFilling = false;
    // The list chosen before stays chosen when the page shows another address.
    if (!m_strCheckList.isEmpty() && chosen->text(0) == m_strCheckList) {
        // This runs after m_bFilling is reset, because OnSelChangedCheckliste sets and clears the
        // same flag and would end an outer fill too early.
        Zuweisbar()->SelectItems(chosen, chosen);
        OnSelChangedCheckliste(chosen);
    } else {
        m_strCheckList.clear();
    }
}

void CAttribute::OnSelChangedCheckliste(QTreeWidgetItem* item) {
    if (!item)
        return;
    m_strCheckList = item->text(0);
    // The text alone is not enough: an attribute group could carry the same name as the list
    // without prefix. Only the top-level item at place 0 is that list.
    const bool noPrefix = m_strCheckList == m_strNoPrefix && !item->parent() &&
                          Zuweisbar()->indexOfTopLevelItem(item) == 0;
    m_bFilling = true;
    CTreeCtrlEx* points = Zugewiesen();
    points->DeleteAllItems();
    for (int i = 0; i < m_attrNames.size(); ++i) {
        const QString& name = m_attrNames.at(i);
        const qsizetype cut = FirstSeparator(name);
        // For the group "Kunde" the name "Kunde-Nord" has its cut at 5, matches, and is shown as
        // "Nord", the text from place 6. The list without prefix takes just the names with no
        // separator and shows them whole.
        if (noPrefix ? cut >= 0 : (cut < 0 || name.left(cut) != m_strCheckList))
            continue;
        QTreeWidgetItem* point = points->InsertItem(noPrefix ? name : name.mid(cut + 1), Image(i));
        // The same place + 1 as in the trees, so IndexOfItem serves both views.
        point->setData(0, Qt::UserRole, qint64(i + 1));
        // The page ticks the boxes itself, after its tests.
        point->setFlags(point->flags() & ~Qt::ItemIsUserCheckable);
        point->setCheckState(0, Holds(i) ? Qt::Checked : Qt::Unchecked);
    }
    m_bFilling = false;
    EnableDlgItem(IDC_ZUWEISEN, false);
    EnableDlgItem(IDC_ENTFERNEN, false);
}

// Reached by selecting a point, by clicking its box and by the space bar. The tip is shown in each
// case, but the flag changes only when the box was meant and MayChange agrees.
void CAttribute::OnSelChangedCheckpunkt(QTreeWidgetItem* item, bool onBox) {
    const int index = IndexOfItem(item);
    if (index < 0)
        return;
    const bool holds = Holds(index);
    // Only ticking a box gives the attribute: the once-only rule does not keep one from going.
    const bool may = MayChange(index, !holds);
    ShowTip(item, index, !may);
    if (!may || !onBox)
        return;
    // Flag and tick are turned together: for a held attribute number 12, character 11 becomes '0'
    // and the box is emptied.
    Flags()[m_attrNumbers.at(index) - 1] = holds ? QLatin1Char('0') : QLatin1Char('1');
    m_bFilling = true;
    item->setCheckState(0, holds ? Qt::Unchecked : Qt::Checked);
    m_bFilling = false;
    Changed();
}

// The tree does not tell where its box lies, so an option is filled with the item's parts and the
// style is asked for the indicator's rectangle. visualItemRect and the recorded point both use
// viewport coordinates and can be compared directly.
bool CAttribute::CheckBoxHit(QTreeWidgetItem* item, QPoint point) const {
    CTreeCtrlEx* tree = Zugewiesen();
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasDecoration;
    option.checkState = item->checkState(0);
    option.text = item->text(0);
    option.icon = item->icon(0);
    option.decorationSize = QSize(16, 16);
    const QRect box =
        tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    // When the style gives no rectangle, the leftmost 20 pixels of the row count as the box.
    return box.isValid() ? box.contains(point)
                         : option.rect.contains(point) && point.x() < option.rect.left() + 20;
}

// Mouse presses arrive at the tree's viewport and keys at the tree itself, hence the two tests.
// The filter sees the press before the tree does, so the point is ready when the selection report
// reaches OnTreeSelection.
bool CAttribute::eventFilter(QObject* watched, QEvent* event) {
    if (IsBuilt() && m_nCheckList) {
        CTreeCtrlEx* points = Zugewiesen();
        if (watched == points->viewport() && event->type() == QEvent::MouseButtonPress) {
            m_pressPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
            m_bPressed = true;
        } else if (watched == points && event->type() == QEvent::KeyPress) {
            // A key press cancels a remembered click, so moving with the arrow keys never counts
            // as hitting a box.
            m_bPressed = false;
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
                if (QTreeWidgetItem* item = points->currentItem())
                    OnSelChangedCheckpunkt(item, true);
                // The space bar is consumed here, so the tree does not act on it a second time.
                return true;
            }
        }
    }
    return CAddressSheetPage::eventFilter(watched, event);
}
