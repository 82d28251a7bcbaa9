/*
 * Runs the dialog that shows who is logged on and how many address records are locked, and lets an
 * administrator end either. OnInitDialog creates the database helpers, takes the table locks and
 * fills the list; done gives the locks back. m_userNumbers and m_rowSchemes run parallel to the
 * list rows, so FillUserList rebuilds all three together and drops the selection. A click sets
 * m_nSelected, which OnAbmelden then uses. Rights are tested when a button is enabled and once
 * more in its handler, and after an action the figures are read again from the database.
 */
#include "DlgAdministrator.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "UserIcons.h"
#include "WaitCursor.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOAdminUser.h"
#include "admin/RightsStrings.h"
#include "logon/IOLogIn.h"
#include "templates/AdministratorTemplate.h"

namespace {
namespace DlgAdministratorLocal {

using namespace AdministratorTemplate;

// Texts of the user-management dialog category.
enum DlgText {
    kTxtCaption = 6,
    kTxtUsersFrame = 7,
    kTxtUsers = 8,
    kTxtLocksFrame = 9,
    kTxtLocks = 10,
    kTxtLogOff = 13,
    kTxtRelease = 14,
};

// Messages.
enum DlgMsg {
    kMsgFullNameColumn = 669,
    kMsgSinceColumn = 896,
    kMsgSchemeColumn = 895,
    kMsgLockedColumn = 894,
    kMsgUsersActive = 715,
    kMsgOneUserActive = 716,
    kMsgLocksActive = 717,
    kMsgOneLockActive = 718,
    kMsgLogOffMobile = 897,
};

// From this scheme on a mobile copy may change addresses: its row shows the second icon.
constexpr int kChangingScheme = 2;

} // namespace DlgAdministratorLocal
} // namespace

CDlgAdministrator::CDlgAdministrator(QWidget* parent)
    : CUserdeskDialog(AdministratorTemplate::kTemplate, "::/udadmin.htm", parent) {
    using namespace DlgAdministratorLocal;
    // The row is that of the list's current item; without one, OnClickList gets -1 and clears the
    // selection.
    MapNotify(IDC_LISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(IDC_LISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickList(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(IDC_ABMELDEN, Notify::Clicked, &CDlgAdministrator::OnAbmelden);
    MapNotify(IDC_RECORD_LOCKS_FREIGEBEN, Notify::Clicked,
              &CDlgAdministrator::OnRecordLocksFreigeben);
}

// Defined here because the header only forward-declares CIOAdminUser and CIOAdminInfos, and the
// unique_ptr members need the complete types to delete them.
CDlgAdministrator::~CDlgAdministrator() = default;

// Needs m_pLogIn; OnInitDialog ends the dialog when it is null, before anything asks for a right.
bool CDlgAdministrator::Allowed(int right) const {
    const QString functions = StripBlanked(m_pLogIn->Funktionen);
    return CRightsStrings::IsFunctionAllowed(functions, right);
}

// The order matters: the helpers must exist before the locks are asked for, and the columns before
// the rows are filled. Each early way out calls EndDialog and returns false with both lock flags
// still false, so ReleaseTableLocks does not touch helpers that may not have been created.
bool CDlgAdministrator::OnInitDialog() {
    using namespace DlgAdministratorLocal;
    CTesDialog::OnInitDialog();
    CExDatabase* db = DB1();
    if (!db || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_users = std::make_unique<CIOAdminUser>(db, m_pLogIn);
    m_infos = std::make_unique<CIOAdminInfos>(db, m_pLogIn);
    SetTexts();

    // Each lock routine has said why when it refuses; one of the two is enough to go on.
    m_bUserLock = m_users->Lock(Me()) == 1;
    // Asked for even when the user lock was refused. Each flag records its own result, so that
    // closing gives back just what was obtained.
    m_bInfoLock = m_infos->Lock(Me()) == 1;
    if (!m_bUserLock && !m_bInfoLock) {
        EndDialog(IDCANCEL);
        return false;
    }

    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    // The position in this list is the icon number FillUserList passes to InsertItem: 0 plain, 1
    // portable.
    list->SetImageList({UserListIcon(UserIconMark::None), UserListIcon(UserIconMark::Portable)});
    list->setRootIsDecorated(false);
    // The widths are pixels of a font with the average character width 6; they grow with the
    // dialog's font as its controls do.
    const auto width = [this](int pixels) { return pixels * Units().BaseX() / 6; };
    // With a BaseX of 9, for example, the 120 pixels of this column become 120 * 9 / 6 = 180.
    list->InsertColumn(0, Msg(kMsgFullNameColumn), width(120));
    list->InsertColumn(1, Msg(kMsgSinceColumn), width(160));
    list->InsertColumn(2, Msg(kMsgSchemeColumn), width(170));
    list->InsertColumn(3, Msg(kMsgLockedColumn), width(115), Qt::AlignHCenter);

    FillUserList();
    RefreshLockCount();
    return true;
}

void CDlgAdministrator::SetTexts() {
    using namespace DlgAdministratorLocal;
    SetCaptions(kTxtCaption, {{IDC_ANWENDER_FRAME, kTxtUsersFrame},
                              {IDC_ANWENDER, kTxtUsers},
                              {IDC_ABMELDEN, kTxtLogOff},
                              {IDC_RECORD_LOCKS_FRAME, kTxtLocksFrame},
                              {IDC_RECORD_LOCKS, kTxtLocks},
                              {IDC_RECORD_LOCKS_FREIGEBEN, kTxtRelease}});
}

// Reads each user through m_user, which therefore holds the last row's user afterwards, not the
// selected one.
void CDlgAdministrator::FillUserList() {
    using namespace DlgAdministratorLocal;
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->DeleteAllItems();
    m_userNumbers.clear();
    m_users->List3(0, &m_userNumbers);
    // Starts with 0 for each row; only a user with a mobile copy checked out gets his scheme
    // entered below. OnAbmelden takes a value other than 0 as the sign that a copy must be ended.
    m_rowSchemes = QList<int>(m_userNumbers.size(), 0);

    for (int row = 0; row < m_userNumbers.size(); ++row) {
        m_users->ReadByNr(int(m_userNumbers[row]), &m_user);
        // Each user starts without mobile data: nothing of the row above carries over.
        QString key;
        QString checkedOut;
        int scheme = 0;
        QString schemeName;
        int held = 0;
        // A blank Pos1 spares the query; the row then shows the login time and leaves the columns
        // for scheme and locked records empty.
        if (!StripBlanked(m_user.Pos1).isEmpty())
            m_pIOLogIn->ReadMobileState(int(m_user.USERNR), &key, &checkedOut, &scheme, &schemeName,
                                        &held);
        checkedOut = StripBlanked(checkedOut);
        if (!checkedOut.isEmpty())
            m_rowSchemes[row] = scheme;

        list->InsertItem(row, StripBlanked(m_user.VollerName), scheme >= kChangingScheme ? 1 : 0);
        if (checkedOut.isEmpty()) {
            list->SetItemText(row, 1, StripBlanked(m_user.LoginTime));
        } else {
            list->SetItemText(row, 1, QStringLiteral("MOBIL: ") + checkedOut);
            list->SetItemText(row, 2, schemeName);
            list->SetItemText(row, 3, QString::number(held));
            list->topLevelItem(row)->setTextAlignment(3, Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }

    // The old row number means nothing in the new list, so the button goes off and m_nSelected
    // back to -1 until the next click.
    EnableDlgItem(IDC_ABMELDEN, false);
    const int count = int(m_userNumbers.size());
    SetDlgItemText(IDC_ANWENDER,
                   count == 1 ? Msg(kMsgOneUserActive)
                              : CTextTable::Format(Msg(kMsgUsersActive), {QString::number(count)}));
    m_nSelected = -1;
}

void CDlgAdministrator::RefreshLockCount() {
    using namespace DlgAdministratorLocal;
    CWaitCursor wait;
    // The count decides button and wording: 0 disables the release and takes the plural text, 1
    // takes the singular.
    m_nLocks = m_users->CountLockedAdressen(m_pLogIn);
    // Every recount asks the right again: without it the button stays off for good.
    EnableDlgItem(IDC_RECORD_LOCKS_FREIGEBEN, m_nLocks != 0 && Allowed(RightReleaseLocks));
    SetDlgItemText(IDC_RECORD_LOCKS,
                   CTextTable::Format(Msg(m_nLocks == 1 ? kMsgOneLockActive : kMsgLocksActive),
                                      {QString::number(m_nLocks)}));
}

void CDlgAdministrator::OnClickList(int row) {
    using namespace DlgAdministratorLocal;
    // A row outside m_userNumbers becomes -1, so later code can use m_nSelected as an index after
    // testing it for being negative.
    m_nSelected = row >= 0 && row < m_userNumbers.size() ? row : -1;
    EnableDlgItem(IDC_ABMELDEN, m_nSelected >= 0 && Allowed(RightLogOff));
}

// Logs the selected user off. A checked-out mobile copy is ended only after a Yes; any other
// answer changes nothing, though the list is still refilled.
void CDlgAdministrator::OnAbmelden() {
    using namespace DlgAdministratorLocal;
    if (m_nSelected < 0 || m_nSelected >= m_userNumbers.size() || !Allowed(RightLogOff))
        return;
    // Read afresh, because m_user still holds whoever FillUserList read last and the record may
    // have changed since then.
    m_users->ReadByNr(int(m_userNumbers[m_nSelected]), &m_user);
    if (m_user.USERNR <= 0) {
        // Deleted since the list was read: nobody to log off; the refill drops his row.
    } else if (m_rowSchemes[m_nSelected] != 0) {
        // He could not bring his mobile copy back any more.
        if (CServices::Messages().Show(Msg(kMsgLogOffMobile), MessageButtons::YesNo,
                                       MessageIcon::Question, 0, true) == IDYES)
            m_users->EndMobileCheckOut(&m_user, true);
    } else {
        m_users->ReleaseLocks(&m_user);
    }
    // Both displays are renewed, since logging a user off can change the list as well as the
    // number of locked addresses.
    FillUserList();
    RefreshLockCount();
}

void CDlgAdministrator::OnRecordLocksFreigeben() {
    using namespace DlgAdministratorLocal;
    // Tested here too, since the method is public and can be called without the button.
    if (!Allowed(RightReleaseLocks))
        return;
    {
        // The block ends this wait cursor before RefreshLockCount sets its own.
        CWaitCursor wait;
        m_users->ReleaseAdressLocks(m_pLogIn);
    }
    RefreshLockCount();
}

// Clearing the flags makes a second call harmless: a lock is given back once at most.
void CDlgAdministrator::ReleaseTableLocks() {
    if (m_bUserLock)
        m_users->Unlock(Me());
    if (m_bInfoLock)
        m_infos->Unlock(Me());
    m_bUserLock = false;
    m_bInfoLock = false;
}

void CDlgAdministrator::done(int result) {
    // Must come before the base class closes the dialog, while the helpers still exist.
    ReleaseTableLocks();
    CTesDialog::done(result);
}
