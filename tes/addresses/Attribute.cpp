// The attributes page: set-up, activation in each mode of the sheet, the rights, the two trees
// of assignable and assigned attributes, moving attributes between them, and the variant's
// attributes.

#include "Attribute.h"

#include "AttributeTreeCtrl.h"
#include "DlgAdresse.h"
#include "LogIn.h"
#include "SheetDocument.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "TreeCtrlEx.h"
#include "address/Attribut.h"
#include "address/IOAttribute.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace AttributeLocal {

// The images of group nodes. A leaf carries its attribute's place in the page's list + 1 as
// item data.
constexpr int kGroupImage = 4, kGroupOpenImage = 5;

} // namespace AttributeLocal

using namespace AttributeLocal;

// The sheet's own buttons are mapped here, while selections in the two trees are connected in
// OnInitDialog, since they need the tree widgets to exist.
CAttribute::CAttribute(QWidget* parent) : CAddressSheetPage(AttributeTemplate::kTemplate, parent) {
    MapNotify(IDC_ZUWEISEN, Notify::Clicked, &CAttribute::OnZuweisen);
    MapNotify(IDC_ENTFERNEN, Notify::Clicked, &CAttribute::OnEntfernen);
    MapNotify(IDC_CHECKLISTE, Notify::Clicked, &CAttribute::OnCheckliste);
    MapNotify(IDC_BAEUME_OFFEN, Notify::Clicked, &CAttribute::OnBaeumeOffenHalten);
}

// The destructor is defined here because the header only forward-declares CAttribut and
// CIOAttribute; the unique_ptr members need the complete types, which this file includes, to
// delete their objects.
CAttribute::~CAttribute() = default;

QWidget* CAttribute::CreateControl(const ControlTemplate& control) {
    // Both trees must be CTreeCtrlEx, because Zuweisbar() and Zugewiesen() fetch them as that
    // type.
    if (control.kind == ControlKind::TreeView)
        return new CTreeCtrlEx(false, true, this);
    if (control.id == IDC_BAEUME_OFFEN) {
        auto* button = new QPushButton(QString::fromUtf8(control.text), this);
        // A checkable push button keeps its pressed state by itself; FillTrees reads it through
        // IsDlgButtonChecked to decide whether the groups are expanded.
        button->setCheckable(true);
        return button;
    }
    return CAddressSheetPage::CreateControl(control);
}

CTreeCtrlEx* CAttribute::Zuweisbar() const {
    return Item<CTreeCtrlEx>(IDC_ZUWEISBAR);
}

CTreeCtrlEx* CAttribute::Zugewiesen() const {
    return Item<CTreeCtrlEx>(IDC_ZUGEWIESEN);
}

// The order of this list is a contract: Image() yields 0 to 3 for the attribute tags, and the
// group constants 4 and 5 address the closed and the open folder appended after them. Inserting an
// icon earlier would shift every later number. Both trees share the one list.
void CAttribute::BuildImages() {
    QStyle* style = QApplication::style();
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    m_images = CAttributeTreeCtrl::AttributeTags();
    m_images << QIcon::fromTheme(QStringLiteral("folder"), closed)
             << QIcon::fromTheme(QStringLiteral("folder-open"), open)
             << QIcon::fromTheme(QStringLiteral("checkbox"),
                                 style->standardIcon(QStyle::SP_DialogApplyButton))
             << QIcon::fromTheme(QStringLiteral("dialog-cancel"),
                                 style->standardIcon(QStyle::SP_DialogCancelButton));
    Zuweisbar()->SetImageList(m_images);
    Zugewiesen()->SetImageList(m_images);
}

bool CAttribute::OnInitDialog() {
    // Both objects are made before any fill, because FillTrees and ShowTip dereference
    // m_pIOAttribute and m_pAttribut without a test. Without a logon the database pointer is null
    // and the attribute list is not loaded below.
    m_pAttribut = std::make_unique<CAttribut>();
    m_pIOAttribute = std::make_unique<CIOAttribute>(m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr);
    CAddressSheetPage::OnInitDialog();
    BuildImages();
    // Taken over from the button before SetLabels, which chooses between the two sets of headings
    // by this value.
    m_nCheckList = IsDlgButtonChecked(IDC_CHECKLISTE);
    if (m_pIOLogIn)
        m_pIOAttribute->BulkList(&m_attrNumbers, &m_attrLevels, &m_attrOnceOnly, &m_attrNames);
    SetLabels();
    // The name of the list for attributes without a separator. GroupOf returns it and
    // FillCheckLists inserts it as the first list.
    m_strNoPrefix = Msg(764);
    EnableDlgItem(IDC_SPEICHERN, false);
    CheckDlgButton(IDC_BAEUME_OFFEN, 0);
    SetButtonIcon(IDC_VORHERIGE, QIcon::fromTheme(QStringLiteral("go-previous"),
                                                  style()->standardIcon(QStyle::SP_ArrowLeft)));
    SetButtonIcon(IDC_NAECHSTE, QIcon::fromTheme(QStringLiteral("go-next"),
                                                 style()->standardIcon(QStyle::SP_ArrowRight)));

    for (CTreeCtrlEx* tree : {Zuweisbar(), Zugewiesen()}) {
        // The caret follows mouse and keys; a Ctrl+click that takes an item out of the
        // selection leaves the caret where it was, and the item's button goes off.
        connect(tree, &QTreeWidget::currentItemChanged, this,
                [this, tree](QTreeWidgetItem* current) { OnTreeSelection(tree, current); });
        connect(tree, &CTreeCtrlEx::selChanged, this, [this, tree](QTreeWidgetItem* item) {
            if (item != tree->currentItem())
                OnTreeSelection(tree, item);
        });
    }
    return true;
}

// Run again whenever the view changes, because the headings above the trees differ: messages 761
// and 762 in the check-list view, the dialog texts 0 and 1 otherwise. Without a text table the
// labels stay as they are.
void CAttribute::SetLabels() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    if (m_nCheckList) {
        SetDlgItemText(IDC_LABEL_ZUWEISBAR, Msg(761));
        SetDlgItemText(IDC_LABEL_ZUGEWIESEN, Msg(762));
    } else {
        SetDlgItemText(IDC_LABEL_ZUWEISBAR, texts->GetDlgText6(0));
        SetDlgItemText(IDC_LABEL_ZUGEWIESEN, texts->GetDlgText6(1));
    }
    SetDlgItemText(IDC_BAEUME_OFFEN, CTextTable::ToWidgetCaption(Msg(1015)));
    SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(texts->GetDlgText6(2)));
    SetDlgItemText(IDC_LABEL_CHECKLISTE, Msg(763));
}

QString CAttribute::EditCaption() const {
    return Msg(184);
}

QString CAttribute::NewCaption() const {
    return Msg(183);
}

// --- Activation and rights -----------------------------------------------------------------

bool CAttribute::ApplyEditRights(bool readOnlyView) {
    const bool right = Allowed(78);
    m_bEditable = !readOnlyView && m_pSheet && !m_pSheet->m_bReadOnly && right;
    for (CTreeCtrlEx* tree : {Zuweisbar(), Zugewiesen()}) {
        QPalette palette = tree->palette();
        // The text colour follows function 78 alone. A user with the right sees black text even
        // when the mode or the sheet forbids changes at the moment.
        palette.setColor(QPalette::Text, right ? QColor(Qt::black) : QColor(50, 50, 50));
        tree->setPalette(palette);
    }
    EnableDlgItem(IDC_SPEICHERN, m_bEditable && m_pSheet && m_pSheet->IsModified());
    return !m_bEditable;
}

// A refill deletes every item and with it the selection, so both move buttons go off until
// OnTreeSelection finds a selected leaf that may move.
void CAttribute::FillControls() {
    if (m_nCheckList)
        FillCheckLists();
    else
        FillTrees();
    EnableDlgItem(IDC_ZUWEISEN, false);
    EnableDlgItem(IDC_ENTFERNEN, false);
}

// Search mode makes the page read-only, and only edit mode offers paging to the previous and next
// address. A new address has no neighbours to page to, so both buttons stay off there.
void CAttribute::EnableControls() {
    const int mode = m_pSheet->m_nMode;
    ApplyEditRights(mode == CDlgAdresse::ModeSearch);
    const bool browse = mode == CDlgAdresse::ModeEdit;
    EnableDlgItem(IDC_VORHERIGE, browse);
    EnableDlgItem(IDC_NAECHSTE, browse);
}

bool CAttribute::OnSetActive() {
    const bool result = CAddressSheetPage::OnSetActive();
    // The base enables saving while the sheet is modified; a page that may change nothing
    // offers no save.
    if (m_pSheet && !m_bEditable)
        EnableDlgItem(IDC_SPEICHERN, false);
    return result;
}

void CAttribute::Refresh() {
    if (!m_pSheet)
        return;
    // Tracking is off for the refill, so that showing another address does not count as a change
    // by the user.
    m_pSheet->SetTracking(false);
    FillControls();
    SetToolTip(IDC_VORHERIGE, m_pSheet->m_strInfo);
    SetToolTip(IDC_NAECHSTE, m_pSheet->m_strInfo);
    EnableDlgItem(IDC_VORHERIGE, true);
    EnableDlgItem(IDC_NAECHSTE, true);
    EnableDlgItem(IDC_SPEICHERN, false);
    m_pSheet->SetTracking(true);
}

// --- The attribute list and the flags --------------------------------------------------------

QString& CAttribute::Flags() {
    // The flags belong to the sheet's pending changes, not to this page. A short or empty string
    // is padded with '0' to MaxAttributes characters, so callers may index it by attribute number
    // - 1. The reference is to the live string: writing through it changes the address's
    // attributes.
    QString& flags = m_pSheet->m_changes.attrFlags;
    if (flags.size() < CIOAttribute::MaxAttributes)
        flags += QString(CIOAttribute::MaxAttributes - flags.size(), QLatin1Char('0'));
    return flags;
}

// An attribute's number, not its place in the list, selects the flag: number 7 is character 6. An
// index outside the list gives number 0 through value(), which the range test turns into "not
// held".
bool CAttribute::Holds(int index) {
    const int number = m_attrNumbers.value(index);
    return number >= 1 && number <= CIOAttribute::MaxAttributes &&
           Flags().at(number - 1) == QLatin1Char('1');
}

// Groups have children and yield -1. A leaf stores its place + 1, so data 3 means index 2, while
// an item without data reads as 0 and becomes -1. The upper bound guards the lookups in the
// attribute lists that callers make with the result.
int CAttribute::IndexOfItem(const QTreeWidgetItem* item) const {
    if (!item || item->childCount() > 0)
        return -1;
    const int index = int(item->data(0, Qt::UserRole).toLongLong()) - 1;
    return index >= 0 && index < m_attrNumbers.size() ? index : -1;
}

// Two facts are packed into one image number: 1 for once-only, plus 2 for a level below the
// user's. A once-only attribute of level 3 shown to a user of level 5 gets 1 + 2 = 3; an ordinary
// one of level 5 or more gets 0. Without a logon the level part is left out.
int CAttribute::Image(int index) const {
    int image = m_attrOnceOnly.value(index) == 1 ? 1 : 0;
    if (m_pLogIn && m_attrLevels.value(index) < m_pLogIn->Stufe)
        image += 2;
    return image;
}

// The level outweighs the once-only flag: image 3, which carries both, becomes StateBelowLevel.
// Only image 1 gives StateOnceOnly.
void CAttribute::UpdateStates() {
    m_states = QList<int>(m_attrNumbers.size(), StateNormal);
    for (int i = 0; i < m_attrNumbers.size(); ++i) {
        const int image = Image(i);
        m_states[i] = image >= 2 ? StateBelowLevel : image == 1 ? StateOnceOnly : StateNormal;
    }
}

// The tests run from cheap to costly, so the count of other holders is asked for only when nothing
// else forbids the change. It applies to giving alone: taking a once-only attribute away is always
// free of it. A negative index, as IndexOfItem returns for a group, is refused at once.
bool CAttribute::MayChange(int index, bool assign) {
    if (index < 0 || !m_pSheet || m_pSheet->m_nMode == CDlgAdresse::ModeSearch || !m_bEditable)
        return false;
    if (m_pLogIn && m_attrLevels.value(index) < m_pLogIn->Stufe)
        return false;
    // A local address needs function 80 in addition to function 78, which is already contained in
    // m_bEditable.
    if (m_pSheet->m_bLocal && !Allowed(80))
        return false;
    if (assign && m_attrOnceOnly.value(index) == 1) {
        const CAdresse& record = *m_pSheet->m_pAdresse;
        // The address code and the record's own TESNR are both passed, so that the count concerns
        // the other records of the same code. One other holder is enough to refuse.
        if (m_pIOAttribute->CountOtherHolders(m_pLogIn, record.ADRESSE, m_attrNumbers.at(index),
                                              record.TESNR) > 0)
            return false;
    }
    return true;
}

// On true the page is left in the filling state with repainting off; the caller must call
// setUpdatesEnabled(true) and reset m_bFilling when done. On false nothing has been touched and
// the caller must simply return.
bool CAttribute::BeginFill() {
    if (!m_pSheet || !Zuweisbar())
        return false;
    // Set before the items are deleted, because deleting moves the caret and the trees report it;
    // OnTreeSelection ignores such reports while this is set.
    m_bFilling = true;
    setUpdatesEnabled(false);
    m_assignedNumbers.clear();
    m_assignableNumbers.clear();
    Zuweisbar()->DeleteAllItems();
    Zugewiesen()->DeleteAllItems();
    UpdateStates();
    return true;
}

// Each attribute lands in exactly one tree, chosen by its flag, and its number goes into the list
// kept for that tree. The whole view is rebuilt from the flags, so code that moves attributes only
// has to write flags and call this.
void CAttribute::FillTrees() {
    if (!BeginFill())
        return;
    const bool expand = IsDlgButtonChecked(IDC_BAEUME_OFFEN) != 0;
    CAttributeTreeCtrl assigned(Zugewiesen()), assignable(Zuweisbar());
    for (int i = 0; i < m_attrNumbers.size(); ++i) {
        const int image = Image(i);
        const bool holds = Holds(i);
        CAttributeTreeCtrl& tree = holds ? assigned : assignable;
        // The place + 1 travels with the leaf as item data, which is how IndexOfItem finds the
        // attribute again whatever group the name was sorted into.
        tree.InsertAttribute(*m_pIOAttribute, m_attrNames.at(i), image, kGroupOpenImage,
                             kGroupImage, expand, qint64(i + 1));
        (holds ? m_assignedNumbers : m_assignableNumbers).append(m_attrNumbers.at(i));
    }
    // The check-list view switches this button off, as it has no branches to keep open; coming
    // back to the trees switches it on again.
    EnableDlgItem(IDC_BAEUME_OFFEN, true);
    setUpdatesEnabled(true);
    m_bFilling = false;
}

// --- Selection, tips and moving --------------------------------------------------------------

void CAttribute::ShowTip(QTreeWidgetItem* item, int index, bool red) {
    m_pIOAttribute->Read(m_attrNumbers.at(index), m_pAttribut.get());
    m_strTipText = m_pIOAttribute->CreatedText(*m_pAttribut, true);
    // A permanent warning is shown red as well.
    if (m_pAttribut->AttrWarnDel.startsWith(QLatin1Char('j')) &&
        !StripBlanked(m_pAttribut->AttrWarntext).isEmpty())
        red = true;
    m_tipColor = red ? QColor(255, 0, 0) : QColor(Qt::black);
    // The tip is rich text, so the attribute's text is escaped to keep characters such as "<"
    // literal, and pre-wrap preserves its line breaks. Both values go into one arg() call, so a
    // "%1" inside the text is not replaced.
    item->setToolTip(0, QStringLiteral("<p style=\"white-space:pre-wrap; color:%1\">%2</p>")
                            .arg(m_tipColor.name(), m_strTipText.toHtmlEscaped()));
}

// The common entry for both trees and both views. It drops reports that come from a fill, then
// passes the item to the handler for the current view and side.
void CAttribute::OnTreeSelection(CTreeCtrlEx* tree, QTreeWidgetItem* item) {
    if (m_bFilling || !item || !m_pSheet)
        return;
    const bool left = tree == Zuweisbar();
    // The caret alone (the tree taking the focus, a Ctrl+click that took the item out of the
    // selection) offers nothing to move.
    if (!item->isSelected()) {
        EnableDlgItem(left ? IDC_ZUWEISEN : IDC_ENTFERNEN, false);
        m_bPressed = false;
        return;
    }
    if (m_nCheckList) {
        if (left) {
            OnSelChangedCheckliste(item);
        } else {
            // A press recorded by eventFilter counts for one selection only: it is tested against
            // the item's box and then forgotten, so that a later selection by keyboard cannot tick
            // anything.
            const bool onBox = m_bPressed && CheckBoxHit(item, m_pressPoint);
            m_bPressed = false;
            OnSelChangedCheckpunkt(item, onBox);
        }
        return;
    }
    if (left)
        OnSelChangedZuweisbar(item);
    else
        OnSelChangedZugewiesen(item);
}

void CAttribute::OnSelChangedZuweisbar(QTreeWidgetItem* item) {
    // Switched off first, so that choosing a group, which has no index, leaves the button off.
    EnableDlgItem(IDC_ZUWEISEN, false);
    const int index = IndexOfItem(item);
    if (index < 0)
        return;
    const bool may = MayChange(index, true);
    EnableDlgItem(IDC_ZUWEISEN, may);
    // On this side the tip turns red when the attribute may not be given, so the user sees why the
    // button stays off.
    ShowTip(item, index, !may);
}

// Here a refusal does not colour the tip; only the attribute's own warning can make it red.
void CAttribute::OnSelChangedZugewiesen(QTreeWidgetItem* item) {
    EnableDlgItem(IDC_ENTFERNEN, false);
    const int index = IndexOfItem(item);
    if (index < 0)
        return;
    EnableDlgItem(IDC_ENTFERNEN, MayChange(index, false));
    ShowTip(item, index, false);
}

void CAttribute::MoveSelected(CTreeCtrlEx* tree, bool assign) {
    // Each selected attribute passes the tests on its own: the button was enabled for the
    // item selected last, and a once-only attribute of another variant must not come along.
    QList<int> moving;
    for (QTreeWidgetItem* it = tree->GetFirstSelected(); it; it = tree->GetNextSelected(it)) {
        // Selected groups yield -1 and are skipped. The places are gathered as plain numbers,
        // since FillTrees below deletes the items.
        const int index = IndexOfItem(it);
        if (index >= 0 && m_states.value(index) != StateBelowLevel && MayChange(index, assign))
            moving.append(index);
    }
    // The flags are written before the refill because FillTrees sorts the attributes by them.
    // Assigning number 12 sets character 11 to '1', and the attribute then appears in the right
    // tree.
    QString& flags = Flags();
    for (int index : moving)
        flags[m_attrNumbers.at(index) - 1] = assign ? QLatin1Char('1') : QLatin1Char('0');
    FillTrees();
    Changed();
    EnableDlgItem(IDC_ZUWEISEN, false);
    EnableDlgItem(IDC_ENTFERNEN, false);
}

void CAttribute::OnZuweisen() {
    // In the check-list view the left tree holds groups, not attributes, and ticking a box does
    // the moving, so both move handlers do nothing there.
    if (m_pSheet && !m_nCheckList)
        MoveSelected(Zuweisbar(), true);
}

void CAttribute::OnEntfernen() {
    if (m_pSheet && !m_nCheckList)
        MoveSelected(Zugewiesen(), false);
}

void CAttribute::OnBaeumeOffenHalten() {
    // The button keeps its own state; the trees follow it.
    if (m_pSheet && !m_nCheckList)
        FillTrees();
}

// --- Variants --------------------------------------------------------------------------------

void CAttribute::PrepareVariantAttributes() {
    if (!m_pSheet)
        return;
    // A variant can be prepared before this page was ever opened and its list read. The list is
    // then fetched through the sheet's own attribute object, because the page's is created only in
    // OnInitDialog.
    if (m_attrNumbers.isEmpty() && m_pSheet->m_pIOAttribute)
        m_pSheet->m_pIOAttribute->List1(&m_attrNumbers, &m_attrNames, &m_attrLevels,
                                        &m_attrOnceOnly);
    QString& flags = Flags();
    for (int i = 0; i < m_attrNumbers.size(); ++i) {
        const int number = m_attrNumbers.at(i);
        // Numbers outside 1 to MaxAttributes have no character in the flags and would index past
        // the string.
        if (number < 1 || number > CIOAttribute::MaxAttributes)
            continue;
        // With a user of level 5, an attribute of level 3 is cleared from the variant, while one
        // of level 5 keeps its flag unless it is once-only. Without a logon only the once-only
        // rule applies.
        const bool below = m_pLogIn && m_attrLevels.value(i) < m_pLogIn->Stufe;
        if (m_attrOnceOnly.value(i) == 1 || below)
            flags[number - 1] = QLatin1Char('0');
    }
}
