/*
 * Runs the modal editor for user groups on two rights strings, one character position per function
 * or field. Opening takes the table locks of users and groups, then builds the function tree, the
 * group list and the field grid, which later steps rely on. Selecting a group loads its record and
 * spreads its strings over tree and grid; Neu and Ändern gather the controls back into the strings
 * and write the record. Each write, and a delete too, ends by refilling the list, which drops the
 * selection and so makes the shared group record invalid until the next click.
 */
#include "DlgBenutzergruppen.h"

#include "FieldRightsGrid.h"

#include "ColorTreeCtrl.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "admin/AdminGruppen.h"
#include "admin/FunctionTable.h"
#include "admin/IOAdminUser.h"
#include "admin/IOFeldnamen.h"
#include "admin/RightsStrings.h"
#include "core/TableWrite.h"
#include "logon/IOLogIn.h"

#include <QLineEdit>
#include <QTreeWidgetItemIterator>

CDlgBenutzergruppen::CDlgBenutzergruppen(QWidget* parent)
    : CTesDialog(BenutzergruppenTemplate::kTemplate, parent),
      m_defaultFunktionen(CRightsStrings::DefaultFunctions()),
      m_defaultFelder(CRightsStrings::DefaultFields()) {
    MapNotify(IDC_GRUPPEN, Notify::SelChange, &CDlgBenutzergruppen::OnSelchangeGruppen);
    MapNotify(IDC_GRUPPENNAME, Notify::Changed, &CDlgBenutzergruppen::OnChangeGruppenname);
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgBenutzergruppen::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgBenutzergruppen::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgBenutzergruppen::OnLoeschen);
}

CDlgBenutzergruppen::~CDlgBenutzergruppen() {
    ReleaseLocks();
}

QWidget* CDlgBenutzergruppen::CreateControl(const ControlTemplate& control) {
    // The rights tree and the field grid are widgets of their own, so they are made here by
    // control id; the base class makes the rest. Both get the dialog as parent, which therefore
    // owns them.
    if (control.id == IDC_FUNKTIONEN) {
        auto* tree = new CColorTreeCtrl(true, true, this);
        connect(tree, &CColorTreeCtrl::checkToggled, this,
                [this](QTreeWidgetItem* item) { OnClickFunktionen(item); });
        return tree;
    }
    if (control.id == IDC_FELDER)
        return new CFieldRightsGrid(GridRows, this);
    return CTesDialog::CreateControl(control);
}

CColorTreeCtrl* CDlgBenutzergruppen::Tree() const {
    return Item<CColorTreeCtrl>(IDC_FUNKTIONEN);
}

CFieldRightsGrid* CDlgBenutzergruppen::Grid() const {
    return Item<CFieldRightsGrid>(IDC_FELDER);
}

// Texts set by the caller win; otherwise those of the logon are used. The result is null when
// neither is there, which OnInitDialog tests before anything else asks for a text.
CTextTable* CDlgBenutzergruppen::Texts() const {
    if (m_pTexts)
        return m_pTexts;
    return m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
}

// This name is both the holder given to Lock and Unlock and the stamp in the written records. It
// has to stay the same while the dialog is open, or the locks would be released under another name
// than they were taken with.
QString CDlgBenutzergruppen::FullName() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

bool CDlgBenutzergruppen::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    // Ending here is harmless to ReleaseLocks: no lock flag is set yet and the table objects are
    // still null.
    if (!db || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_groups = std::make_unique<CAdminGruppen>(db, m_pLogIn);
    m_feldnamen = std::make_unique<CIOFeldnamen>(db);
    m_users = std::make_unique<CIOAdminUser>(db, m_pLogIn);

    // Both tables or neither: the lock routines say themselves why one was refused.
    m_bUserLock = m_users->Lock(FullName()) == 1;
    // The group lock is tried only once the user lock is held. If it is refused, ReleaseLocks
    // below gives the user lock back, so a failed opening leaves neither behind.
    m_bGroupLock = m_bUserLock && m_groups->Lock(FullName()) == 1;
    if (!m_bGroupLock) {
        ReleaseLocks();
        EndDialog(IDCANCEL);
        return false;
    }

    // Any language other than 2 counts as 1, so BuildGrid reads the field captions in one of these
    // two.
    m_nLanguage = m_pLogIn->Sprache == 2 ? 2 : 1;
    SetToolTip(IDC_GRUPPEN, Texts()->GetMsgText(kMsgTipText));
    SetTexts();
    BuildTree();
    m_strFunktionen = m_defaultFunktionen;
    RefillGroupList();
    BuildGrid();
    m_strFelder = m_defaultFelder;
    // Typing stops at the width of the name column, so a name cannot outgrow the record.
    LimitText(IDC_GRUPPENNAME, CAdminGruppe::GruppeBezWidth);
    return true;
}

void CDlgBenutzergruppen::SetTexts() {
    CTextTable* t = Texts();
    SetWindowText(t->GetDlgText4(kTextCaption));
    SetDlgItemText(IDC_FRAME_GRUPPEN, t->GetDlgText4(kTextGroupList));
    SetDlgItemText(IDC_FRAME_FUNKTIONEN, t->GetDlgText4(kTextFunctions));
    SetDlgItemText(IDC_FRAME_FELDER, t->GetDlgText4(kTextFields));
    SetDlgItemText(IDC_GRUPPENNAME_LABEL, t->GetDlgText4(kTextGroupName));
    SetDlgItemText(IDC_NEU, CTextTable::ToWidgetCaption(t->GetDlgText4(kTextNew)));
    SetDlgItemText(IDC_AENDERN, CTextTable::ToWidgetCaption(t->GetDlgText4(kTextModify)));
    SetDlgItemText(IDC_LOESCHEN, CTextTable::ToWidgetCaption(t->GetDlgText4(kTextDelete)));
    SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(t->GetDlgText4(kTextClose)));
}

// Fills the tree from the function table and keeps two indexes into it: nodes by node number,
// functions by function number. Both hold bare pointers to items the tree owns, so they are reset
// together with the tree's content.
void CDlgBenutzergruppen::BuildTree() {
    m_functions = std::make_unique<CFunctionTable>(Texts());
    CColorTreeCtrl* tree = Tree();
    tree->DeleteAllItems();
    m_nodeItems = QList<QTreeWidgetItem*>(CFunctionTable::NodeCount, nullptr);
    m_functionItems.clear();
    // The table lists every item after its parent, so each parent exists when its child comes.
    const auto& items = m_functions->Items();
    QList<QTreeWidgetItem*> made;
    made.reserve(items.size());
    for (const CFunctionTable::TreeItem& entry : items) {
        // A parent is given as a position in the table, and `made` grows by one per entry, so the
        // positions agree: an entry with parent 2 hangs under made[2]. A negative parent gives
        // null and thus a top-level item.
        QTreeWidgetItem* parent = entry.parent >= 0 ? made.value(entry.parent) : nullptr;
        QTreeWidgetItem* item = tree->InsertItem(entry.text, -1, parent);
        tree->SetItemData(item, entry.function);
        tree->SetCheck(item, false);
        if (entry.IsNode()) {
            m_nodeItems[entry.node] = item;
            tree->SetItemBold(item, true);
        } else {
            m_functionItems.insert(entry.function, item);
        }
        made.append(item);
    }
}

// Gives each usable field a row and records its number in m_fieldNumbers, whose index is the grid
// row. The show and collect methods depend on that pairing.
void CDlgBenutzergruppen::BuildGrid() {
    CFieldRightsGrid* grid = Grid();
    grid->ClearRows();
    grid->SetChoices(Texts()->GetMsgText(kMsgFieldChoices));
    m_fieldNumbers.clear();
    QList<uint32_t> numbers;
    m_feldnamen->List1(1, numbers);
    for (uint32_t number : numbers) {
        // FELDER has a place for the fields 1 to 100 only, and the grid a row for each.
        const int field = int(number);
        // Skipped fields leave no gap, because the row is taken from the size of the list: fields
        // 3, 120 and 7 put 3 in row 0 and 7 in row 1. A number too large for int turns negative
        // and is dropped here as well.
        if (field < CRightsStrings::FirstField || field > CRightsStrings::LastField ||
            m_fieldNumbers.size() >= GridRows)
            continue;
        m_feldnamen->Read(m_nLanguage, field, &m_feldname);
        const int row = int(m_fieldNumbers.size());
        m_fieldNumbers.append(field);
        // A field without a caption of its own still gets a row, under its number.
        const QString caption = m_feldname.FeldBez.trimmed();
        grid->SetCaption(row, caption.isEmpty() ? QString::number(field) : caption);
        grid->SetValue(row, QStringLiteral("1"));
    }
}

// Rebuilds the list from the table and returns the dialog to the state with nothing selected. List
// entry i and m_groupNumbers[i] belong together, so a number is appended for every entry added.
void CDlgBenutzergruppen::RefillGroupList() {
    auto* list = Item<CTesListBox>(IDC_GRUPPEN);
    list->ResetContent();
    QList<uint32_t> numbers;
    QStringList names;
    m_groups->List(&numbers, &names);
    m_groupNumbers.clear();
    for (uint32_t number : numbers) {
        // The loop reads into the same m_group that a selection uses, so afterwards it holds the
        // last group listed. Resetting m_nSelected below keeps Ändern and Löschen from working on
        // that leftover.
        m_groups->Read(int(number), &m_group);
        m_groupNumbers.append(int(number));
        list->AddString(StripBlanked(m_group.GruppeBez));
    }
    // With 50 groups listed a new one can still be added; with 51 the button is disabled.
    EnableDlgItem(IDC_NEU, list->GetCount() <= MaxListedForNew);
    SetToolTip(IDC_GRUPPEN, Texts()->GetMsgText(kMsgTipText));

    ShowMenuMode(0);
    EnableRights(false);
    SetDlgItemText(IDC_GRUPPENNAME, QString());
    m_nSelected = -1;
    // Taken after the name edit is emptied, so that the empty edit is what OnOK compares with.
    m_entry.Take(*this);
}

void CDlgBenutzergruppen::EnableRights(bool enable) {
    for (int id : {IDC_FELDER, IDC_FUNKTIONEN, IDC_FRAME_FUNKTIONEN, IDC_FRAME_FELDER,
                   IDC_MODE_CALLABLE, IDC_MODE_GREYED, IDC_MODE_HIDDEN})
        EnableDlgItem(id, enable);
}

// Loads the chosen group into m_group and into the two working strings, then shows them. Ändern
// later changes this same record, so columns without a control, such as the creator, keep the
// values read here.
void CDlgBenutzergruppen::OnSelchangeGruppen() {
    auto* list = Item<CTesListBox>(IDC_GRUPPEN);
    const int index = list->GetCurSel();
    // An index of -1 means no selection; the upper bound guards the time when list and numbers do
    // not match during a refill.
    if (index < 0 || index >= m_groupNumbers.size())
        return;
    m_nSelected = index;
    m_groups->Read(m_groupNumbers.at(index), &m_group);
    SetDlgItemText(IDC_GRUPPENNAME, StripBlanked(m_group.GruppeBez));

    m_strFunktionen = m_group.Funktionen;
    ShowFunctionRights();
    m_strFelder = m_group.Felder;
    ShowFieldRights();

    // The quick-info belongs to the selected entry alone.
    list->setToolTip(QString());
    for (int i = 0; i < list->GetCount(); ++i)
        list->item(i)->setToolTip(i == index ? m_groups->CreatedText(m_group) : QString());

    ShowMenuMode(m_group.MENUEANZEIGE);
    CColorTreeCtrl* tree = Tree();
    for (QTreeWidgetItem* node : m_nodeItems) {
        // The colour is a mark of the tree only; nothing draws it.
        tree->SetItemColor(node, QColor(0, 255, 255));
        // Node ticks are not part of the stored rights. They are cleared so that a branch tick
        // from the previous group does not seem to belong to this one.
        tree->SetCheck(node, false);
        tree->SetItemBold(node, false);
    }
    EnableRights(true);
    m_entry.Take(*this);
    GotoDlgCtrl(IDC_GRUPPENNAME);
}

// The rights are enabled by a typed name alone, without a selection, so that a new group can be
// set up from scratch. A name of blanks only counts as empty.
void CDlgBenutzergruppen::OnChangeGruppenname() {
    EnableRights(!TypedName().isEmpty());
}

// A click on an item with children passes its tick down the whole branch. Every ancestor then
// loses its tick, whichever way the click went, because the branch may no longer be uniform.
void CDlgBenutzergruppen::OnClickFunktionen(QTreeWidgetItem* item) {
    if (!item)
        return;
    if (item->childCount() > 0) {
        Tree()->SetItemBold(item, true);
        CheckBranch(item, Tree()->GetCheck(item));
    }
    ClearAncestors(item);
}

// Recurses through all levels below the item; the item itself already has the state the click gave
// it.
void CDlgBenutzergruppen::CheckBranch(QTreeWidgetItem* item, bool checked) {
    CColorTreeCtrl* tree = Tree();
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        tree->SetCheck(child, checked);
        if (child->childCount() > 0) {
            tree->SetItemBold(child, true);
            CheckBranch(child, checked);
        }
    }
}

void CDlgBenutzergruppen::ClearAncestors(QTreeWidgetItem* item) {
    CColorTreeCtrl* tree = Tree();
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        tree->SetCheck(up, false);
        tree->SetItemBold(up, false);
    }
}

// Only function items are set from the string; node items have no position in it and keep their
// ticks.
void CDlgBenutzergruppen::ShowFunctionRights() {
    CColorTreeCtrl* tree = Tree();
    for (auto it = m_functionItems.cbegin(); it != m_functionItems.cend(); ++it)
        tree->SetCheck(it.value(), CRightsStrings::IsFunctionAllowed(m_strFunktionen, it.key()));
}

void CDlgBenutzergruppen::ShowFieldRights() {
    CFieldRightsGrid* grid = Grid();
    for (int row = 0; row < m_fieldNumbers.size(); ++row) {
        if (grid->Caption(row).isEmpty())
            continue;
        const auto right = CRightsStrings::GetFieldRight(m_strFelder, m_fieldNumbers.at(row));
        // The enumerators of FieldRight are the characters of the string themselves, so the cast
        // yields the text of the cell.
        grid->SetValue(row, QString(QChar::fromLatin1(char(right))));
    }
}

// Writes over the string loaded last: the selected group's, or the default after a write. It must
// therefore not be emptied before the ticks are collected.
void CDlgBenutzergruppen::CollectFunctionRights() {
    CColorTreeCtrl* tree = Tree();
    // Each item writes the position of its own function number; positions the tree does not
    // show keep what the string had.
    for (auto it = m_functionItems.cbegin(); it != m_functionItems.cend(); ++it)
        CRightsStrings::SetFunctionAllowed(&m_strFunktionen, it.key(), tree->GetCheck(it.value()));
}

void CDlgBenutzergruppen::CollectFieldRights() {
    CFieldRightsGrid* grid = Grid();
    for (int row = 0; row < m_fieldNumbers.size(); ++row) {
        const QString value = grid->Caption(row).isEmpty() ? QString() : grid->Value(row);
        // Optional is the starting value, so an empty cell is stored as Optional. Of a longer cell
        // text only the first character counts.
        CRightsStrings::FieldRight right = CRightsStrings::FieldRight::Optional;
        if (!value.isEmpty())
            CRightsStrings::ToFieldRight(value.at(0), &right);
        CRightsStrings::SetFieldRight(&m_strFelder, m_fieldNumbers.at(row), right);
    }
}

int CDlgBenutzergruppen::MenuMode() const {
    if (IsDlgButtonChecked(IDC_MODE_GREYED))
        return 1;
    if (IsDlgButtonChecked(IDC_MODE_HIDDEN))
        return 2;
    return 0;
}

// The counterpart of MenuMode. Any value other than 1 or 2 shows as callable, so a stored 5 would
// become 0 with the next Ändern.
void CDlgBenutzergruppen::ShowMenuMode(int mode) {
    const int checked = mode == 1   ? IDC_MODE_GREYED
                        : mode == 2 ? IDC_MODE_HIDDEN
                                    : IDC_MODE_CALLABLE;
    CheckRadioButton(IDC_MODE_CALLABLE, IDC_MODE_HIDDEN, checked);
}

// Run after each refill, so that tree and grid no longer show the group just written and the next
// new group starts from the default rights.
void CDlgBenutzergruppen::ShowDefaults() {
    m_strFunktionen = m_defaultFunktionen;
    ShowFunctionRights();
    m_strFelder = m_defaultFelder;
    ShowFieldRights();
}

// Trailing blanks stay: "  Lager " becomes "Lager ".
QString CDlgBenutzergruppen::TypedName() const {
    return WithoutLeadingBlanks(GetDlgItemText(IDC_GRUPPENNAME));
}

// Neu passes -1 for `except`, which no row equals, so every entry is compared. Ändern passes the
// selected row, so that a group may keep its name or change only its case.
int CDlgBenutzergruppen::ListedName(const QString& name, int except) const {
    auto* list = Item<CTesListBox>(IDC_GRUPPEN);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (i != except && list->GetText(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CDlgBenutzergruppen::OnNeu() {
    const QString name = TypedName();
    if (name.isEmpty())
        return;
    const int listed = ListedName(name, -1);
    // A name already in use is not stored a second time; the entry that has it is marked and
    // nothing is written.
    if (listed >= 0) {
        Item<CTesListBox>(IDC_GRUPPEN)->SetCurSel(listed);
        return;
    }
    CollectFunctionRights();
    CollectFieldRights();
    // The record starts empty, so nothing of a group selected before gets into the new one apart
    // from what the controls and strings carry.
    m_group.Clear();
    m_group.GruppeBez = name;
    m_group.Funktionen = m_strFunktionen;
    m_group.Felder = m_strFelder;
    m_group.MENUEANZEIGE = MenuMode();
    m_group.Check1 = QStringLiteral("1");
    m_group.CreateUser = m_group.ModifyUser = FullName();
    m_group.CreateDate = m_group.ModifyDate = TimeStamp::Now();
    // A refusal has been shown by the table object; the list shows what is stored either way.
    m_groups->Add(&m_group);
    RefillGroupList();
    ShowDefaults();
}

void CDlgBenutzergruppen::OnAendern() {
    const QString name = TypedName();
    if (m_nSelected < 0 || m_nSelected >= m_groupNumbers.size())
        return;
    const int number = m_groupNumbers.at(m_nSelected);
    // Built-in groups have the numbers up to LastBuiltIn. The check comes before the one for an
    // empty name, so the message appears even when the edit is empty.
    if (number <= CAdminGruppen::LastBuiltIn) {
        CServices::Messages().Show(Texts()->GetMsgText(kMsgBuiltInNotModified));
        return;
    }
    // A group without a name could no longer be told apart in any list; as with a new group
    // the command then does nothing.
    if (name.isEmpty())
        return;
    const int listed = ListedName(name, m_nSelected);
    if (listed >= 0) {
        Item<CTesListBox>(IDC_GRUPPEN)->SetCurSel(listed);
        return;
    }
    CollectFunctionRights();
    CollectFieldRights();
    // Only the modifier is stamped here; creator and creation date stay as read at the selection.
    m_group.GRUPPENR = number;
    m_group.GruppeBez = name;
    m_group.Funktionen = m_strFunktionen;
    m_group.Felder = m_strFelder;
    m_group.MENUEANZEIGE = MenuMode();
    m_group.Check1 = QStringLiteral("1");
    m_group.ModifyUser = FullName();
    m_group.ModifyDate = TimeStamp::Now();
    m_groups->Modify(&m_group);
    RefillGroupList();
    ShowDefaults();
}

// Deletes a group in two steps: its members are first set to group 0, then the group record goes.
// The list is refilled whether or not the deletion went through.
void CDlgBenutzergruppen::OnLoeschen() {
    if (m_nSelected < 0 || m_nSelected >= m_groupNumbers.size())
        return;
    const int number = m_groupNumbers.at(m_nSelected);
    if (number <= CAdminGruppen::LastBuiltIn) {
        CServices::Messages().Show(Texts()->GetMsgText(kMsgBuiltInNotDeleted));
        return;
    }
    CExDatabase* db = m_pIOLogIn->GetDB1();
    // The members leave the group only when the group can then be deleted: with either lock
    // lost they would be moved out of a group that stays.
    CIODBInfo groupInfo(db, QStringLiteral("ADMINGRUPPE"));
    CIODBInfo userInfo(db, QStringLiteral("ADMINUSER"));
    bool ok = CTableWrite::HoldsLock(db, groupInfo, FullName()) &&
              CTableWrite::HoldsLock(db, userInfo, FullName());
    if (ok) {
        QList<uint32_t> members;
        m_users->ListGroupUsers(number, &members);
        for (uint32_t userNr : members) {
            // The whole user record is read first, because Modify is handed a full record and only
            // the group and the stamp are to change.
            if (m_users->ReadByNr(int(userNr), &m_user) != 0)
                continue;
            m_user.GRUPPENR = 0;
            m_user.ModifyUser = FullName();
            m_user.ModifyDate = TimeStamp::Now();
            // A member still in the group keeps the group, so that nobody points to a
            // number that is gone.
            if (m_users->Modify(&m_user) != 1) {
                ok = false;
                break;
            }
        }
    }
    if (ok) {
        m_group.GRUPPENR = number;
        m_group.ModifyUser = FullName();
        m_groups->Delete(&m_group);
    }
    RefillGroupList();
    ShowDefaults();
}

void CDlgBenutzergruppen::OnOK() {
    // "Beenden" asks before a typed name that no Neu or Ändern stored is lost.
    if (!m_entry.KeepOnClose(*this, Texts()->GetMsgText(CTypedEntry::QuestionMessage)))
        EndDialog(IDOK);
}

bool CDlgBenutzergruppen::OnHelpInfo() {
    // Help file 0 is German, 1 English; without a login record the German one.
    const int file = m_pLogIn && m_pLogIn->Sprache == 2 ? 1 : 0;
    ShowHelpTopic(file, QStringLiteral("::/udgroups.htm"));
    return true;
}

void CDlgBenutzergruppen::done(int result) {
    // The locks go before the base class closes the dialog, while the table objects and the login
    // are still there.
    ReleaseLocks();
    CTesDialog::done(result);
}

// Can be called repeatedly, as done() and the destructor both do: each flag is cleared after its
// unlock, so a second call does nothing. Each lock is tested by itself, since a failed opening may
// hold only the user lock.
void CDlgBenutzergruppen::ReleaseLocks() {
    if (m_bUserLock && m_users)
        m_users->Unlock(FullName());
    m_bUserLock = false;
    if (m_bGroupLock && m_groups)
        m_groups->Unlock(FullName());
    m_bGroupLock = false;
}
