/*
 * Maintains the user accounts: a list shows the stored users, and the controls beside it hold the
 * values for a new or changed one. Opening takes the user table lock, fills the choice boxes and
 * then the list, whose rows translate stored numbers through the tables FillCombos built. A click
 * loads a user into m_user and the controls; New and Change check the entries, gather them with
 * FillRecord, write the record and then the password. After a write or deletion RefillUserList
 * rebuilds everything and clears the selection, so m_user counts only while m_nSelected is not -1.
 */
#include "DlgBenutzer.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "UserIcons.h"
#include "WaitCursor.h"
#include "address/Attribut.h"
#include "address/IOAttribute.h"
#include "admin/AdminGruppe.h"
#include "admin/AdminGruppen.h"
#include "admin/IOAdminUser.h"
#include "logon/IOLogIn.h"
#include "templates/BenutzerTemplate.h"

namespace {
namespace benutzer {

using namespace BenutzerTemplate;

// Texts of the user-management dialog category.
enum DlgText {
    kTxtPassword = 3,
    kTxtCaption = 153,
    kTxtName = 154,
    kTxtFullName = 155,
    kTxtGroup = 156,
    kTxtLevel = 157,
    kTxtGlobal = 158,
    kTxtAttribute = 159,
    kTxtEffect0 = 160, // 160 to 162, then 225
    kTxtEffect3 = 225,
    kTxtNew = 163,
    kTxtChange = 164,
    kTxtDelete = 165,
    kTxtClose = 166,
    kTxtScheme = 214,
    kTxtScheme0 = 215,     // names 215 to 219
    kTxtSchemeText0 = 220, // descriptions 220 to 224
};

// Messages.
enum DlgMsg {
    kMsgNoAttribute = 92,
    kMsgNoGroup = 93,
    kMsgGroupNone = 95,
    kMsgAttributeNone = 96,
    // Shares its number with kTxtSchemeText0 without a clash: messages are fetched by Msg, dialog
    // texts by GetDlgText4.
    kMsgAttributeColumn = 220,
    kMsgGroupColumn = 222,
    kMsgStillLoggedOn = 282,
    kMsgNameTaken = 283,
    kMsgFullNameTaken = 287,
    kMsgNoInformation = 454,
    kMsgNameColumn = 510,
    kMsgLastAdminChange = 605,
    kMsgLastAdminDelete = 607,
    kMsgLevelColumn = 634,
    kMsgTextTip = 647,
    kMsgFullNameColumn = 669,
    kMsgEffectLabel = 942,
    kMsgPasswordTooLong = 1071,
};

// Has to fit the two runs of texts above: five schemes use 215 to 219 for the names and 220 to 224
// for the descriptions.
constexpr int kSchemes = 5;
// Levels are stored from 0 and shown from 1: the stored values 0 to 5 appear as 1 to 6.
constexpr int kLevels = 6;
constexpr int kEffects = 4;

// A typed text as the checks and the record take it: without leading blanks.
QString LeadTrimmed(const QString& text) {
    // Blanks at the end stay: "  Anna " becomes "Anna ". A text of blanks alone becomes empty,
    // which is how the callers recognise a missing name.
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// An index out of range becomes 0, not the nearest valid one: Clamped(7, 5) and Clamped(-1, 5)
// both give 0. Unexpected values in a record thus show the first entry of a box.
int Clamped(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

} // namespace benutzer
} // namespace

CDlgBenutzer::CDlgBenutzer(QWidget* parent)
    : CUserdeskDialog(BenutzerTemplate::kTemplate, "::/uduser.htm", parent) {
    using namespace benutzer;
    MapNotify(IDC_BENUTZERLISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(IDC_BENUTZERLISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickBenutzerliste(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgBenutzer::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgBenutzer::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgBenutzer::OnLoeschen);
    // Both name fields share one handler; the flag tells which was edited, because only the login
    // name may switch Delete off.
    MapNotify(IDC_NAME, Notify::Changed, [this] { OnNameChanged(true); });
    MapNotify(IDC_VOLLERNAME, Notify::Changed, [this] { OnNameChanged(false); });
    MapNotify(IDC_ATTRIBUT, Notify::SelChange, [this] { OnAttributChanged(); });
    MapNotify(IDC_SCHEMA, Notify::SelChange, [this] { ShowSchemeText(); });
}

CDlgBenutzer::~CDlgBenutzer() = default;

// Decides whether the password field is shown, checked and stored. All three places ask here, so a
// hidden field can neither block a change nor write a password.
bool CDlgBenutzer::TakesPassword() const {
    using namespace benutzer;
    return m_pIOLogIn && m_pIOLogIn->ChecksPasswordItself();
}

// Sets the dialog up in a fixed order: helpers, lock, columns, boxes, list. RefillUserList needs
// the columns and the number tables of FillCombos, so it cannot run earlier. When the database,
// the login or the texts are missing, or the lock is refused, the dialog ends before anything is
// filled.
bool CDlgBenutzer::OnInitDialog() {
    using namespace benutzer;
    CTesDialog::OnInitDialog();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    if (!db || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_users = std::make_unique<CIOAdminUser>(db, m_pLogIn);
    m_groups = std::make_unique<CAdminGruppen>(db, m_pLogIn);
    m_attributes = std::make_unique<CIOAttribute>(db);

    // The lock routine has said why when it refuses.
    if (m_users->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Set only once the lock is held; done relies on it to know that m_users exists and has
    // something to unlock.
    m_bLocked = true;

    auto* list = Item<CTesListCtrl>(IDC_BENUTZERLISTE);
    list->SetImageList({UserListIcon(UserIconMark::None), UserListIcon(UserIconMark::Globe)});
    list->setRootIsDecorated(false);
    list->InsertColumn(0, Msg(kMsgNameColumn), 100);
    list->InsertColumn(1, Msg(kMsgFullNameColumn), 140);
    list->InsertColumn(2, Msg(kMsgLevelColumn), 40);
    list->InsertColumn(3, Msg(kMsgAttributeColumn), 120);
    list->InsertColumn(4, Msg(kMsgGroupColumn), 140);
    list->InsertColumn(5, Texts()->GetDlgText4(kTxtScheme), 140);

    ShowDlgItem(IDC_INTRANET, false);
    EnableDlgItem(IDC_INTRANET, false);
    ShowDlgItem(IDC_INTRANET_LABEL, false);

    const bool password = TakesPassword();
    ShowDlgItem(IDC_PASSWORT, password);
    EnableDlgItem(IDC_PASSWORT, password);
    ShowDlgItem(IDC_PASSWORT_LABEL, password);

    FillCombos();
    SetToolTip(IDC_ATTRIBUT, Msg(kMsgNoInformation));
    SetToolTip(IDC_BENUTZERLISTE, Msg(kMsgTextTip));

    RefillUserList();
    // Keeps typed names within the widths CAdminUser gives for these two fields.
    LimitText(IDC_NAME, CAdminUser::NameWidth);
    LimitText(IDC_VOLLERNAME, CAdminUser::VollerNameWidth);
    SetTexts();
    return true;
}

void CDlgBenutzer::SetTexts() {
    using namespace benutzer;
    CTextTable* t = Texts();
    auto caption = [t](int number) { return CTextTable::ToWidgetCaption(t->GetDlgText4(number)); };
    SetWindowText(t->GetDlgText4(kTxtCaption));
    SetDlgItemText(IDC_NAME_LABEL, caption(kTxtName));
    SetDlgItemText(IDC_VOLLERNAME_LABEL, caption(kTxtFullName));
    SetDlgItemText(IDC_PASSWORT_LABEL, caption(kTxtPassword));
    SetDlgItemText(IDC_GRUPPE_LABEL, caption(kTxtGroup));
    SetDlgItemText(IDC_STUFE_LABEL, caption(kTxtLevel));
    SetDlgItemText(IDC_GLOBAL, caption(kTxtGlobal));
    SetDlgItemText(IDC_ATTRIBUT_LABEL, caption(kTxtAttribute));
    SetDlgItemText(IDC_NEU, caption(kTxtNew));
    SetDlgItemText(IDC_AENDERN, caption(kTxtChange));
    SetDlgItemText(IDC_LOESCHEN, caption(kTxtDelete));
    SetDlgItemText(IDOK, caption(kTxtClose));
    SetDlgItemText(IDC_SCHEMA_FRAME, caption(kTxtScheme));
    SetDlgItemText(IDC_SCHEMA_TEXT, QString());
    SetDlgItemText(IDC_WIRKUNG_LABEL, CTextTable::ToWidgetCaption(Msg(kMsgEffectLabel)));
    // Must follow the line that empties the description, or the text of the chosen scheme would be
    // lost.
    ShowSchemeText();
}

// Fills the boxes and the tables that turn a box position into a stored number. Entries must stay
// in the order in which they are added, since position i in the box is looked up at index i of the
// table.
void CDlgBenutzer::FillCombos() {
    using namespace benutzer;
    CTextTable* t = Texts();

    QList<int32_t> numbers;
    QList<int32_t> levels;
    QList<int32_t> onceOnly;
    m_attributeNames.clear();
    m_attributes->List1(&numbers, &m_attributeNames, &levels, &onceOnly);
    m_attributeNumbers = QList<int>(numbers.begin(), numbers.end());
    auto* attributes = Item<CTesComboBox>(IDC_ATTRIBUT);
    attributes->ResetContent();
    for (const QString& name : m_attributeNames)
        attributes->AddString(StripBlanked(name));
    attributes->AddString(Msg(kMsgNoAttribute));
    // The "none" entry closes the box and has -1 in the table. Attributes 4 and 9 give the table
    // 4, 9, -1, so position 2 means no attribute. The name list has no such entry and is one
    // shorter.
    m_attributeNumbers.append(-1);

    auto* effects = Item<CTesComboBox>(IDC_WIRKUNG);
    effects->ResetContent();
    // The position is what FillRecord stores in BATTRART, so this order must not change: 0 to 2
    // show the texts 160 to 162, and 3 shows 225.
    for (int number : {int(kTxtEffect0), kTxtEffect0 + 1, kTxtEffect0 + 2, int(kTxtEffect3)})
        effects->AddString(t->GetDlgText4(number));
    effects->SetCurSel(0);

    QList<uint32_t> groupNumbers;
    m_groupNames.clear();
    m_groups->List(&groupNumbers, &m_groupNames);
    m_groupNumbers = QList<int>(groupNumbers.begin(), groupNumbers.end());
    auto* groups = Item<CTesComboBox>(IDC_GRUPPE);
    groups->ResetContent();
    for (const QString& name : m_groupNames)
        groups->AddString(StripBlanked(name));
    groups->AddString(Msg(kMsgNoGroup));
    // Same scheme as for the attributes: the last position stands for no group and has the number
    // -1.
    m_groupNumbers.append(-1);

    auto* schemes = Item<CTesComboBox>(IDC_SCHEMA);
    schemes->ResetContent();
    m_schemeTexts.clear();
    // The position is the scheme number stored in Pos1. Name and description go by the same i:
    // scheme 3 shows text 218 and is described by 223.
    for (int i = 0; i < kSchemes; ++i) {
        schemes->AddString(t->GetDlgText4(kTxtScheme0 + i));
        m_schemeTexts << t->GetDlgText4(kTxtSchemeText0 + i);
    }
    schemes->SetCurSel(0);

    auto* levelBox = Item<CTesComboBox>(IDC_STUFE);
    levelBox->ResetContent();
    for (int i = 1; i <= kLevels; ++i)
        levelBox->AddString(QString::number(i));
}

// Rebuilds list and row numbers from the database, counts the administrators anew and puts the
// entry controls back to their defaults. Entries not yet stored are lost, which is why the
// handlers return without calling it when a check refuses them.
void CDlgBenutzer::RefillUserList() {
    using namespace benutzer;
    CWaitCursor wait;
    auto* list = Item<CTesListCtrl>(IDC_BENUTZERLISTE);
    m_nAdmins = 0;
    m_nLastAdmin = -1;
    m_userNumbers.clear();
    m_users->ListNumbers(&m_userNumbers);
    list->DeleteAllItems();

    QList<uint32_t> listed;
    for (uint32_t number : std::as_const(m_userNumbers)) {
        CAdminUser user;
        // ReadByNr gives 0 on success; a user who cannot be read is left out of list, numbers and
        // administrator count alike.
        if (m_users->ReadByNr(int(number), &user) != 0)
            continue;
        const int row = list->GetItemCount();
        list->InsertItem(row, StripBlanked(user.Name),
                         StripBlanked(user.Global) == QLatin1String("j") ? 1 : 0);
        list->SetItemText(row, 1, user.GetVollerName());
        list->SetItemText(row, 2, QString::number(user.STUFE + 1));
        // 0 stands for no attribute and is not looked up. A number missing from the table gives -1
        // as well, and both show the "none" text.
        const int attribute = user.BENUTZERATTRIBUT != 0
                                  ? int(m_attributeNumbers.indexOf(user.BENUTZERATTRIBUT))
                                  : -1;
        list->SetItemText(row, 3,
                          attribute >= 0 ? StripBlanked(m_attributeNames.value(attribute))
                                         : Msg(kMsgAttributeNone));
        // A group missing from the table and the closing -1 entry both end in the "none" text; the
        // second test is needed because -1 has a position in the table but no name.
        const int group = int(m_groupNumbers.indexOf(user.GRUPPENR));
        list->SetItemText(row, 4,
                          group >= 0 && m_groupNumbers[group] >= 0
                              ? StripBlanked(m_groupNames.value(group))
                              : Msg(kMsgGroupNone));
        // Pos1 is text: a blank or non-numeric one converts to 0, and a number beyond the last
        // scheme is clamped to 0, so the text number stays within 215 to 219.
        list->SetItemText(
            row, 5,
            Texts()->GetDlgText4(kTxtScheme0 + Clamped(StripBlanked(user.Pos1).toInt(), kSchemes)));
        listed.append(number);
        // Users of group 1 count as administrators. m_nLastAdmin keeps the row of the last one
        // found, which is the only one when m_nAdmins is 1; Change and Delete use the pair to
        // protect him.
        if (user.GRUPPENR == 1) {
            ++m_nAdmins;
            m_nLastAdmin = row;
        }
    }
    // A user who vanished between the list and his read has no row, nor a number.
    m_userNumbers = listed;

    // The last position is the "none" entry, for the attribute as for the group.
    Item<CTesComboBox>(IDC_ATTRIBUT)->SetCurSel(int(m_attributeNumbers.size()) - 1);
    Item<CTesComboBox>(IDC_GRUPPE)->SetCurSel(int(m_groupNumbers.size()) - 1);
    Item<CTesComboBox>(IDC_STUFE)->SetCurSel(kLevels - 1);
    Item<CTesComboBox>(IDC_SCHEMA)->SetCurSel(0);
    // With no row selected there is no administrator's scheme to protect: a new user gets one.
    EnableDlgItem(IDC_SCHEMA, true);
    ShowSchemeText();
    SetDlgItemText(IDC_NAME, QString());
    SetDlgItemText(IDC_VOLLERNAME, QString());
    SetDlgItemText(IDC_PASSWORT, QString());
    // The buttons are switched off after the name fields are emptied, so this state stands
    // whatever a change notice from those fields did before.
    EnableDlgItem(IDC_WIRKUNG, false);
    EnableDlgItem(IDC_NEU, false);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    m_nSelected = -1;
    EntryTaken();
}

// Loads the clicked user into m_user and the controls. A row outside the list or a failed read
// only clears the selection: the controls keep their contents, and Change and Delete do nothing
// while m_nSelected is -1.
void CDlgBenutzer::OnClickBenutzerliste(int row) {
    using namespace benutzer;
    auto* list = Item<CTesListCtrl>(IDC_BENUTZERLISTE);
    if (row < 0 || row >= m_userNumbers.size()) {
        m_nSelected = -1;
        return;
    }
    m_nSelected = row;
    if (m_users->ReadByNr(int(m_userNumbers[row]), &m_user) != 0) {
        m_nSelected = -1;
        return;
    }
    SetDlgItemText(IDC_NAME, StripBlanked(m_user.Name));
    SetDlgItemText(IDC_VOLLERNAME, m_user.GetVollerName());
    // The stored password is not shown. A field left empty means that it stays as it is, since
    // StorePassword skips an empty entry.
    SetDlgItemText(IDC_PASSWORT, QString());
    CheckDlgButton(IDC_GLOBAL, StripBlanked(m_user.Global) == QLatin1String("j") ? 1 : 0);

    auto* attributes = Item<CTesComboBox>(IDC_ATTRIBUT);
    // Begins with "none" and the effect switched off; only an attribute found in the table changes
    // that. A user whose attribute is no longer listed therefore appears without one.
    attributes->SetCurSel(int(m_attributeNumbers.size()) - 1);
    EnableDlgItem(IDC_WIRKUNG, false);
    SetToolTip(IDC_ATTRIBUT, QString());
    if (m_user.BENUTZERATTRIBUT != 0) {
        const int index = int(m_attributeNumbers.indexOf(m_user.BENUTZERATTRIBUT));
        if (index >= 0) {
            attributes->SetCurSel(index);
            EnableDlgItem(IDC_WIRKUNG, true);
            Item<CTesComboBox>(IDC_WIRKUNG)->SetCurSel(Clamped(m_user.BATTRART, kEffects));
            ShowAttributeInfo(m_user.BENUTZERATTRIBUT);
        }
    }

    const int group = int(m_groupNumbers.indexOf(m_user.GRUPPENR));
    // A group number not in the table selects the closing "none" entry: with three groups that is
    // position 3.
    Item<CTesComboBox>(IDC_GRUPPE)->SetCurSel(group >= 0 ? group : int(m_groupNumbers.size()) - 1);
    const QString created = m_users->CreatedText(m_user);
    // The creation text goes on each column of the row as well as on the list itself.
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        for (int column = 0; column < list->columnCount(); ++column)
            item->setToolTip(column, created);
    SetToolTip(IDC_BENUTZERLISTE, created);

    Item<CTesComboBox>(IDC_STUFE)->SetCurSel(Clamped(m_user.STUFE, kLevels));
    Item<CTesComboBox>(IDC_WIRKUNG)->SetCurSel(Clamped(m_user.BATTRART, kEffects));
    Item<CTesComboBox>(IDC_SCHEMA)->SetCurSel(Clamped(StripBlanked(m_user.Pos1).toInt(), kSchemes));
    ShowSchemeText();

    // Goes by the stored group, not by the group box: the scheme of a user in group 1 cannot be
    // chosen here.
    EnableDlgItem(IDC_SCHEMA, m_user.GRUPPENR != 1);
    // New is offered as well, because the loaded values can serve for another user once both names
    // have been changed.
    UpdateNewButton(true);
    EnableDlgItem(IDC_AENDERN, true);
    EnableDlgItem(IDC_LOESCHEN, true);
    EntryTaken();
}

void CDlgBenutzer::UpdateNewButton(bool enable) {
    using namespace benutzer;
    // A full user table keeps New off whatever the name fields contain; the size of the list as
    // last filled is what counts.
    EnableDlgItem(IDC_NEU, enable && m_userNumbers.size() < CIOAdminUser::MaxUsers);
}

void CDlgBenutzer::OnNameChanged(bool fromNameEdit) {
    using namespace benutzer;
    const bool both = !LeadTrimmed(GetDlgItemText(IDC_NAME)).isEmpty() &&
                      !LeadTrimmed(GetDlgItemText(IDC_VOLLERNAME)).isEmpty();
    UpdateNewButton(both);
    EnableDlgItem(IDC_AENDERN, both);
    // Emptying the full name switches New and Change off but leaves Delete as it was; emptying the
    // login name switches off all three. The buttons can come on with no row selected, so the
    // handlers test m_nSelected themselves.
    if (both || fromNameEdit)
        EnableDlgItem(IDC_LOESCHEN, both);
}

void CDlgBenutzer::OnAttributChanged() {
    using namespace benutzer;
    const int index = Item<CTesComboBox>(IDC_ATTRIBUT)->GetCurSel();
    // No selection and the "none" entry both give -1 here, so one test for a positive number
    // covers both.
    const int attribute = m_attributeNumbers.value(index, -1);
    EnableDlgItem(IDC_WIRKUNG, attribute > 0);
    if (attribute > 0)
        ShowAttributeInfo(attribute);
    else
        SetToolTip(IDC_ATTRIBUT, QString());
}

void CDlgBenutzer::ShowAttributeInfo(int attribute) {
    using namespace benutzer;
    CAttribut record;
    // Only a successful read, reported as 0, sets the tip; otherwise the present one stays.
    if (m_attributes->Read(attribute, &record) == 0)
        SetToolTip(IDC_ATTRIBUT, m_attributes->CreatedText(record, true));
}

void CDlgBenutzer::ShowSchemeText() {
    using namespace benutzer;
    const int scheme = Item<CTesComboBox>(IDC_SCHEMA)->GetCurSel();
    // value() gives an empty text when nothing is selected, so position -1 needs no test.
    SetDlgItemText(IDC_SCHEMA_TEXT, m_schemeTexts.value(scheme));
}

// Searches the names shown in the first column without regard to case, so "ANNA" finds "Anna". The
// row in except is passed over, which lets a user keep his own name on a change; -1 excludes none,
// as rows start at 0.
int CDlgBenutzer::RowOfName(const QString& name, int except) const {
    using namespace benutzer;
    auto* list = Item<CTesListCtrl>(IDC_BENUTZERLISTE);
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (row != except && list->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void CDlgBenutzer::Highlight(int row) {
    using namespace benutzer;
    // Shown, not loaded: the selected row and the controls stay as they are.
    auto* list = Item<CTesListCtrl>(IDC_BENUTZERLISTE);
    // Until the function ends the list emits no signals, so nothing connected to them can load the
    // row over the entries just typed.
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->SetSelected(row, true);
    list->scrollToItem(list->topLevelItem(row));
    list->viewport()->update();
}

// Carries the controls into the record and sets the change stamp. Fields without a control are not
// touched, so the caller decides whether they come from a fresh record or from the one read.
void CDlgBenutzer::FillRecord(CAdminUser* pUser) const {
    using namespace benutzer;
    pUser->Name = LeadTrimmed(GetDlgItemText(IDC_NAME));
    pUser->VollerName = LeadTrimmed(GetDlgItemText(IDC_VOLLERNAME));
    // Never a password: the hash goes through SetPassword alone.
    pUser->Passwort.clear();
    pUser->Global = IsDlgButtonChecked(IDC_GLOBAL) ? QStringLiteral("j") : QStringLiteral("n");
    // The position is the stored level: a shown 3 is stored as 2. Without a selection, GetCurSel
    // gives -1 and qMax makes it 0.
    pUser->STUFE = qMax(0, Item<CTesComboBox>(IDC_STUFE)->GetCurSel());
    const int attribute =
        m_attributeNumbers.value(Item<CTesComboBox>(IDC_ATTRIBUT)->GetCurSel(), -1);
    if (attribute > 0) {
        pUser->BENUTZERATTRIBUT = attribute;
        pUser->BATTRART = qMax(0, Item<CTesComboBox>(IDC_WIRKUNG)->GetCurSel());
    } else {
        // Without an attribute the effect goes back to 0 too, so none is left over from an earlier
        // one.
        pUser->BENUTZERATTRIBUT = 0;
        pUser->BATTRART = 0;
    }
    // "None" has -1 in the table and is stored as 0, as is a missing selection.
    pUser->GRUPPENR =
        qMax(0, m_groupNumbers.value(Item<CTesComboBox>(IDC_GRUPPE)->GetCurSel(), -1));
    pUser->Pos1 = QString::number(qMax(0, Item<CTesComboBox>(IDC_SCHEMA)->GetCurSel()));
    pUser->ModifyUser = Me();
    pUser->ModifyDate = TimeStamp::Now();
}

// Called before the record is written, so a password that is too long stops the whole action
// rather than leaving a changed record with the old password. A password of exactly PasswordWidth
// characters still passes.
bool CDlgBenutzer::PasswordAcceptable() const {
    using namespace benutzer;
    if (!TakesPassword())
        return true;
    // Refused rather than cut: a cut password would not be the one the user types.
    if (GetDlgItemText(IDC_PASSWORT).size() <= CAdminUser::PasswordWidth)
        return true;
    CServices::Messages().Show(
        CTextTable::Format(Msg(kMsgPasswordTooLong), {QString::number(CAdminUser::PasswordWidth)}),
        MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

// Runs after the record has been written, because the password is stored under the user number and
// a new user has none until Add returns it.
void CDlgBenutzer::StorePassword(int userNr) {
    using namespace benutzer;
    if (!TakesPassword())
        return;
    const QString password = GetDlgItemText(IDC_PASSWORT);
    if (!password.isEmpty())
        m_users->SetPassword(userNr, password);
}

// Creates a user from the controls. The full name, the login name, the rows shown and the password
// are checked in turn, and the first objection ends the attempt with the entries still in place.
// Once Add has been tried, the list is refilled whether it succeeded or not.
void CDlgBenutzer::OnNeu() {
    using namespace benutzer;
    const QString name = LeadTrimmed(GetDlgItemText(IDC_NAME));
    const QString fullName = LeadTrimmed(GetDlgItemText(IDC_VOLLERNAME));
    // The full name is what locks and stamps carry: a user without one is not made either.
    if (name.isEmpty() || fullName.isEmpty())
        return;
    if (m_users->CountNames(fullName, QString()) > 0) {
        CServices::Messages().Show(Msg(kMsgFullNameTaken));
        return;
    }
    if (m_users->CountNames(QString(), name) > 0) {
        CServices::Messages().Show(Msg(kMsgNameTaken));
        return;
    }
    // Catches a name already in the list that differs only in case, and shows its row instead of a
    // message.
    const int existing = RowOfName(name, -1);
    if (existing >= 0) {
        Highlight(existing);
        return;
    }
    if (!PasswordAcceptable())
        return;

    // A fresh record: a new user inherits nothing of the one shown before.
    CAdminUser user;
    FillRecord(&user);
    // Marks the new user as not logged on. OnLoeschen compares with this value and would otherwise
    // refuse to delete him.
    user.AktivIn = CLogIn::kNowhere;
    // Taken from the stamps FillRecord has just set, so creation and last change are the same for
    // a new user.
    user.CreateUser = user.ModifyUser;
    user.CreateDate = user.ModifyDate;
    // A number above 0 is the new user's; with any other result there is no user to give a
    // password to.
    const int number = m_users->Add(&user, true);
    if (number > 0)
        StorePassword(number);
    RefillUserList();
}

void CDlgBenutzer::OnAendern() {
    using namespace benutzer;
    // The only administrator cannot be changed at all, since a change could move him out of group
    // 1. With two of them, either may be changed.
    if (m_nAdmins == 1 && m_nSelected >= 0 && m_nSelected == m_nLastAdmin) {
        CServices::Messages().Show(Msg(kMsgLastAdminChange));
        return;
    }
    if (m_nSelected < 0)
        return;
    const QString name = LeadTrimmed(GetDlgItemText(IDC_NAME));
    const QString fullName = LeadTrimmed(GetDlgItemText(IDC_VOLLERNAME));
    if (name.isEmpty() || fullName.isEmpty())
        return;
    // Passes the login name as it was read; this has to come before FillRecord, which overwrites
    // it with the typed one.
    if (m_users->CountNames(fullName, StripBlanked(m_user.Name)) > 0) {
        CServices::Messages().Show(Msg(kMsgFullNameTaken));
        return;
    }
    const int existing = RowOfName(name, m_nSelected);
    if (existing >= 0) {
        Highlight(existing);
        return;
    }
    if (!PasswordAcceptable())
        return;

    // Logged-on marks, creation stamps and the other columns stay as read.
    FillRecord(&m_user);
    // Only a result of 1 counts as written; otherwise the password is left alone too. The refill
    // then clears the selection, so the altered m_user is not used again before another click
    // loads a user.
    if (m_users->Modify(&m_user) == 1)
        StorePassword(m_user.USERNR);
    RefillUserList();
}

void CDlgBenutzer::OnLoeschen() {
    using namespace benutzer;
    if (m_nSelected < 0)
        return;
    // Deleting the only administrator would leave no user in group 1.
    if (m_nAdmins == 1 && m_nSelected == m_nLastAdmin) {
        CServices::Messages().Show(Msg(kMsgLastAdminDelete));
        return;
    }
    m_user.ModifyUser = Me();
    // Only a user marked as logged on nowhere may be deleted. Leading blanks in the column do not
    // count in the comparison.
    if (LeadTrimmed(m_user.AktivIn) != CLogIn::kNowhere) {
        CServices::Messages().Show(Msg(kMsgStillLoggedOn));
        return;
    }
    m_users->Delete(&m_user);
    RefillUserList();
}

void CDlgBenutzer::done(int result) {
    using namespace benutzer;
    // The flag is false when OnInitDialog ended early, perhaps before m_users was created;
    // clearing it afterwards keeps a second call from unlocking again.
    if (m_bLocked) {
        m_users->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
