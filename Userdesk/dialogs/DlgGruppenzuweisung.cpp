/*
 * Changes group membership by rewriting the group number in each user's record. FillList loads
 * each of the two user lists together with a list of user numbers, and Move translates selected
 * rows through those numbers. OnHinzu and OnEntfernen choose the source list and the target group;
 * Move then reloads both lists, so the dialog shows what was stored. The locks on both tables are
 * taken in OnInitDialog and given back in done.
 */
#include "DlgGruppenzuweisung.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "admin/AdminGruppe.h"
#include "admin/AdminGruppen.h"
#include "admin/AdminUser.h"
#include "admin/IOAdminUser.h"
#include "logon/IOLogIn.h"
#include "templates/GruppenzuweisungTemplate.h"

namespace {
namespace zuweisung {

using namespace GruppenzuweisungTemplate;

enum DlgText {
    kTxtCaption = 167,
    kTxtGroups = 168,
    kTxtInGroup = 169,
    kTxtWithoutGroup = 170,
    kTxtJoin = 171,
    kTxtLeave = 172,
    kTxtClose = 173,
};

enum DlgMsg {
    kMsgNoInformation = 454,
    kMsgLastAdminRemove = 606,
    kMsgTextTip = 647,
};

} // namespace zuweisung
} // namespace

CDlgGruppenzuweisung::CDlgGruppenzuweisung(QWidget* parent)
    : CUserdeskDialog(GruppenzuweisungTemplate::kTemplate, "::/udug.htm", parent) {
    using namespace zuweisung;
    MapNotify(IDC_HINZU, Notify::Clicked, &CDlgGruppenzuweisung::OnHinzu);
    MapNotify(IDC_ENTFERNEN, Notify::Clicked, &CDlgGruppenzuweisung::OnEntfernen);
    // A change of selection alone only moves the tooltip; a confirmed choice shows the group.
    MapNotify(IDC_GRUPPE, Notify::SelChange, [this] { UpdateGroupTip(); });
    MapNotify(IDC_GRUPPE, Notify::SelEndOk, [this] { ShowGroup(); });
    MapNotify(IDC_IN_GRUPPE, Notify::SelChange, [this] { OnListSelection(IDC_IN_GRUPPE); });
    MapNotify(IDC_OHNE_GRUPPE, Notify::SelChange, [this] { OnListSelection(IDC_OHNE_GRUPPE); });
}

CDlgGruppenzuweisung::~CDlgGruppenzuweisung() = default;

bool CDlgGruppenzuweisung::OnInitDialog() {
    using namespace zuweisung;
    CTesDialog::OnInitDialog();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    if (!db || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_users = std::make_unique<CIOAdminUser>(db, m_pLogIn);
    m_groups = std::make_unique<CAdminGruppen>(db, m_pLogIn);

    // The lock routines say why they refuse; the lock that was taken is given back.
    m_bUserLock = m_users->Lock(Me()) == 1;
    // The second lock is tried only once the first is held. If it is refused, m_bUserLock stays
    // set and ReleaseLocks gives back just that one.
    m_bGroupLock = m_bUserLock && m_groups->Lock(Me()) == 1;
    if (!m_bGroupLock) {
        EndDialog(IDCANCEL);
        return false;
    }

    SetToolTip(IDC_GRUPPE, Msg(kMsgNoInformation));
    SetToolTip(IDC_IN_GRUPPE, Msg(kMsgTextTip));
    SetToolTip(IDC_OHNE_GRUPPE, Msg(kMsgTextTip));

    QList<uint32_t> numbers;
    QStringList names;
    m_groups->List(&numbers, &names);
    auto* combo = Item<CTesComboBox>(IDC_GRUPPE);
    combo->ResetContent();
    m_groupNumbers.clear();
    for (int i = 0; i < numbers.size(); ++i) {
        // Group 0 is "no group": its users are the right-hand list.
        if (numbers[i] == 0)
            continue;
        // Name and number are added in the same turn, so combo row n is m_groupNumbers[n] despite
        // the skipped group: groups 0, 1 and 4 give row 0 for group 1 and row 1 for group 4.
        combo->AddString(StripBlanked(names.value(i)));
        m_groupNumbers.append(int(numbers[i]));
    }
    if (combo->GetCount() > 0)
        combo->SetCurSel(0);
    SetTexts();

    // Users without a group do not depend on the chosen group, so ShowGroup leaves this list alone
    // and only Move fills it again.
    FillList(IDC_OHNE_GRUPPE, 0, &m_freeUsers);
    ShowGroup();
    return true;
}

void CDlgGruppenzuweisung::SetTexts() {
    using namespace zuweisung;
    CTextTable* t = Texts();
    auto caption = [t](int number) { return CTextTable::ToWidgetCaption(t->GetDlgText4(number)); };
    SetWindowText(t->GetDlgText4(kTxtCaption));
    SetDlgItemText(IDC_GRUPPE_LABEL, caption(kTxtGroups));
    SetDlgItemText(IDC_IN_GRUPPE_LABEL, caption(kTxtInGroup));
    SetDlgItemText(IDC_OHNE_GRUPPE_LABEL, caption(kTxtWithoutGroup));
    SetDlgItemText(IDC_HINZU, caption(kTxtJoin));
    SetDlgItemText(IDC_ENTFERNEN, caption(kTxtLeave));
    SetDlgItemText(IDOK, caption(kTxtClose));
}

int CDlgGruppenzuweisung::ChosenGroup() const {
    using namespace zuweisung;
    // An index outside the list, such as -1 for no selection, yields the default 0.
    return m_groupNumbers.value(Item<CTesComboBox>(IDC_GRUPPE)->GetCurSel(), 0);
}

void CDlgGruppenzuweisung::UpdateGroupTip() {
    using namespace zuweisung;
    CAdminGruppe group;
    const int number = ChosenGroup();
    // Read and ReadByNr report success with 0, while Lock and Modify report it with 1.
    if (number > 0 && m_groups->Read(number, &group) == 0)
        SetToolTip(IDC_GRUPPE, m_groups->CreatedText(group));
}

void CDlgGruppenzuweisung::ShowGroup() {
    using namespace zuweisung;
    UpdateGroupTip();
    const int number = ChosenGroup();
    if (number > 0) {
        FillList(IDC_IN_GRUPPE, number, &m_groupUsers);
    } else {
        // FillList cannot serve this case: called with group 0 it would list the users without a
        // group here.
        m_groupUsers.clear();
        Item<CTesListBox>(IDC_IN_GRUPPE)->ResetContent();
    }
}

// Fills the list widget and its numbers in step. A user whose record cannot be read is left out of
// both, so that row n and entry n remain the same user.
void CDlgGruppenzuweisung::FillList(int listId, int groupNr, QList<uint32_t>* numbers) {
    auto* list = Item<CTesListBox>(listId);
    list->ResetContent();
    QList<uint32_t> members;
    m_users->ListGroupUsers(groupNr, &members);
    numbers->clear();
    for (uint32_t number : std::as_const(members)) {
        CAdminUser user;
        if (m_users->ReadByNr(int(number), &user) != 0)
            continue;
        list->AddString(user.GetVollerName());
        numbers->append(number);
    }
}

void CDlgGruppenzuweisung::OnListSelection(int listId) {
    auto* list = Item<CTesListBox>(listId);
    const QList<uint32_t>& numbers =
        listId == GruppenzuweisungTemplate::IDC_IN_GRUPPE ? m_groupUsers : m_freeUsers;
    // The tip goes to the current item, which is one row even when several are selected. The range
    // check keeps a row without a matching number from being looked up.
    QListWidgetItem* item = list->currentItem();
    const int row = item ? list->row(item) : -1;
    if (row < 0 || row >= numbers.size())
        return;
    CAdminUser user;
    if (m_users->ReadByNr(int(numbers[row]), &user) == 0)
        item->setToolTip(m_users->CreatedText(user));
}

void CDlgGruppenzuweisung::Move(int listId, const QList<uint32_t>& numbers, int groupNr) {
    using namespace zuweisung;
    auto* list = Item<CTesListBox>(listId);
    {
        CWaitCursor wait;
        // The limit counts selected rows: with 6000 selected, the first 5000 are moved and the
        // other 1000 stay in their list for another move.
        const QList<int> selected = list->GetSelItems().mid(0, MaxMoved);
        // Numbers first: the list is refilled only after the whole move.
        QList<uint32_t> moved;
        for (int row : selected)
            if (row >= 0 && row < numbers.size())
                moved.append(numbers[row]);
        for (uint32_t number : std::as_const(moved)) {
            CAdminUser user;
            if (m_users->ReadByNr(int(number), &user) != 0)
                break;
            // The record has just been read in full, so setting these three fields leaves its
            // other values as they were stored.
            user.GRUPPENR = groupNr;
            user.ModifyUser = Me();
            user.ModifyDate = TimeStamp::Now();
            // The table object has said why it refused (the lock, the last administrator).
            if (m_users->Modify(&user) != 1)
                break;
        }
    }
    // Also reached after a move that stopped early. Users stored before the stop keep their new
    // group, and reloading both lists shows exactly how far it got.
    FillList(IDC_OHNE_GRUPPE, 0, &m_freeUsers);
    ShowGroup();
}

void CDlgGruppenzuweisung::OnEntfernen() {
    using namespace zuweisung;
    const int group = ChosenGroup();
    if (group <= 0)
        return;
    // Looks at the size of the group, not at the selection, so the message appears for a single
    // member even if nothing is selected. With several members selected together, the loop in Move
    // ends at the first store that Modify refuses.
    if (group == 1 && m_groupUsers.size() == 1) {
        CServices::Messages().Show(Msg(kMsgLastAdminRemove));
        return;
    }
    Move(IDC_IN_GRUPPE, m_groupUsers, 0);
}

void CDlgGruppenzuweisung::OnHinzu() {
    using namespace zuweisung;
    const int group = ChosenGroup();
    if (group <= 0)
        return;
    Move(IDC_OHNE_GRUPPE, m_freeUsers, group);
}

void CDlgGruppenzuweisung::ReleaseLocks() {
    // The flags record which locks are really held and are cleared afterwards, so a second call
    // releases nothing twice. They also spare m_users and m_groups from being used when
    // OnInitDialog ended before creating them.
    if (m_bUserLock)
        m_users->Unlock(Me());
    if (m_bGroupLock)
        m_groups->Unlock(Me());
    m_bUserLock = false;
    m_bGroupLock = false;
}

// Qt's accept() and reject() both go through done(), so releasing here covers either result. It
// happens before the base class closes the dialog.
void CDlgGruppenzuweisung::done(int result) {
    ReleaseLocks();
    CTesDialog::done(result);
}
