/*
 * Manages named settings: an entry can be stored, replaced, made global, proposed, deleted or
 * loaded back into the caller's record. The derived dialogs differ in the CArchivKind their
 * MakeKind returns; the shared code reaches the caller's record and the archive's record of the
 * selected row through Entry pointers. FillList keeps m_rows, m_astrNames and the list box in one
 * order, so a row number fits all three. Selecting or typing sets m_nSaveMode, the global and
 * proposal controls set m_nApplyMode, and these decide what OnSpeichern and OnUebernehmen do.
 * Entries are moved or deleted only between LockReferences and UnlockReferences.
 */
#include "DlgArchiv.h"

#include "ArchivKindOf.h"
#include "DrawListBox.h"
#include "FilterDocument.h"
#include "LogIn.h"
#include "TextTable.h"
#include "core/IOLookupTable.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "logon/IOLogIn.h"
#include "templates/ArchivTemplate.h"

#include <QPushButton>

namespace DlgArchivLocal {

// Colours as the list box takes them, 0x00BBGGRR.
constexpr uint32_t kGlobalColour = 0x00FF0000;   // blue
constexpr uint32_t kProposedColour = 0x000000FF; // red
constexpr uint32_t kPlainColour = 0;
constexpr int kMaxName = 40;
constexpr int kOwnerGlobal = -1;

// These text numbers serve as modes too: SetSaveMode and SetApplyMode store the number whose
// caption they show, and the handlers compare against it. Two modes of one button must therefore
// never share a number.
constexpr int kTextNeu = 45;
constexpr int kTextErsetzen = 46;
constexpr int kTextInhaltAendern = 47;
constexpr int kTextSpeichern = 48;
constexpr int kTextUebernehmen = 49;
constexpr int kTextGlobalisieren = 50;
constexpr int kTextVorschlagen = 51;

//                                        references                  help topic
//                                        new held, propose free, replace removes,
//                                        keeps creator, globalise selected, opens layout
constexpr CArchivKind::Traits kSortFilter{
    CIOAuswertungen::SortFilter, "::/avsortf.htm", true, true, true, false, false, false};
constexpr CArchivKind::Traits kBerFilter{
    CIOAuswertungen::RangeFilter, "::/avberf.htm", false, false, true, false, false, false};
constexpr CArchivKind::Traits kSuchFilter{
    CIOAuswertungen::SearchFilter, "::/avsuchf.htm", false, true, true, false, false, false};
constexpr CArchivKind::Traits kAttrFilter{
    CIOAuswertungen::AttrFilter, "::/avattrf.htm", false, true, true, false, false, false};
// Reference kind 0 means that there are no references to follow: OnInitDialog then creates no
// m_pIOAuswertungen, and LockReferences and MoveReferences succeed without doing anything.
constexpr CArchivKind::Traits kAuswertung{0,     "::/avausw.htm", false, false,
                                          false, false,           true,  false};
constexpr CArchivKind::Traits kDarstellung{
    CIOAuswertungen::Layout, "::/avfilter.htm#Archivieren", true, false, true, true, false, true};

// The name of a listed row. The plain names of the list are used while they are in step with
// the texts; otherwise the prefix that the owner gives is cut off, and for another user's
// entry (whose prefix is his full name) the text after the first colon is taken.
QString RowName(const CArchivKind::Rows& rows, qsizetype row, int32_t userNr,
                const QString& ownPrefix, const QString& globalPrefix) {
    const QString& text = rows.texts.at(row);
    // The list of plain names is empty when the two queries behind it disagreed, which the size
    // test catches. The test of the ending catches a single row whose name is not the one in its
    // text.
    if (row < rows.names.size() && text.endsWith(QStringLiteral(": ") + rows.names.at(row)))
        return rows.names.at(row);
    const int32_t owner = int32_t(rows.owners.at(row));
    if (owner == kOwnerGlobal && text.startsWith(globalPrefix))
        return text.mid(globalPrefix.size());
    if (owner == userNr && text.startsWith(ownPrefix))
        return text.mid(ownPrefix.size());
    // "Full Name: Kunden" has its colon at 9, and the text from 11 on is "Kunden". Further colons
    // belong to the entry's own name, as the search stops at the first.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 2);
}

QString ToolTipHtml(const QString& created, const QString& held) {
    const auto html = [](const QString& text) {
        // Escaping comes first; in the other order the inserted break tags would be escaped as
        // well and show up as text.
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    };
    QString tip = QStringLiteral("<p style=\"white-space:pre\">") + html(created);
    if (!held.isEmpty())
        tip += QStringLiteral("<span style=\"color:#ff000a\">") + html(held) +
               QStringLiteral("</span>");
    return tip + QStringLiteral("</p>");
}

} // namespace DlgArchivLocal

CDlgArchiv::CDlgArchiv(QWidget* parent) : CTesDialog(ArchivTemplate::kTemplate, parent) {
    MapNotify(IDC_GLOBAL, Notify::Clicked, &CDlgArchiv::OnGlobal);
    MapNotify(IDC_PRIVAT, Notify::Clicked, &CDlgArchiv::OnPrivat);
    MapNotify(IDC_VORSCHLAGEN, Notify::Clicked, &CDlgArchiv::OnVorschlagen);
    MapNotify(IDC_NAME, Notify::Changed, &CDlgArchiv::OnChangeName);
    MapNotify(IDC_OEFFNEN, Notify::Clicked, &CDlgArchiv::OnOeffnen);
    MapNotify(IDC_SPEICHERN, Notify::Clicked, &CDlgArchiv::OnSpeichern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgArchiv::OnLoeschen);
    MapNotify(IDC_LISTE, Notify::SelChange, &CDlgArchiv::OnSelchangeListe);
    MapNotify(IDC_UEBERNEHMEN, Notify::Clicked, &CDlgArchiv::OnUebernehmen);
}

CDlgArchiv::~CDlgArchiv() = default;

QWidget* CDlgArchiv::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_LISTE)
        return new CDrawListBox(CTesListBox::Selection::Single, false, false, this);
    QWidget* widget = CTesDialog::CreateControl(control);
    // Enter ends the dialog with IDOK: none of its buttons stands in as the default one.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setAutoDefault(false);
    return widget;
}

CDrawListBox* CDlgArchiv::List() const {
    return Item<CDrawListBox>(IDC_LISTE);
}

QString CDlgArchiv::Dlg(int number) const {
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetDlgText6(number) : QString();
}

QString CDlgArchiv::Msg(int number) const {
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(number) : QString();
}

QString CDlgArchiv::UserName() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

// Cuts leading spaces only: "  A b " becomes "A b ". A name of nothing but spaces comes back
// empty, and OnSpeichern and OnUebernehmen then do nothing.
QString CDlgArchiv::TypedName() const {
    const QString text = GetDlgItemText(IDC_NAME);
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// Judges the entry in the archive record, so m_pKind and m_pLogIn must be set. A global entry has
// owner -1, which is no user's number, and is thereby left to the administrator.
bool CDlgArchiv::MayChange() const {
    return m_pLogIn->Admin == 1 || *m_pKind->Archiv().owner == m_pLogIn->UserNr;
}

// Without a document, login or kind the dialog still opens, but with an empty list, and the
// handlers return at their test of m_pKind. The kind has to exist before FillList, which reads the
// rows through it.
bool CDlgArchiv::OnInitDialog() {
    CTesDialog::OnInitDialog();
    SetTexts();
    LimitText(IDC_NAME, DlgArchivLocal::kMaxName);
    if (!m_pDoc || !m_pLogIn)
        return true;
    m_pKind = MakeKind();
    if (!m_pKind)
        return true;
    if (m_pKind->Kind().referenceKind != 0 && m_pIOLogIn)
        m_pIOAuswertungen = std::make_unique<CIOAuswertungen>(m_pIOLogIn->GetDB1());
    SetHelpTopic(m_pLogIn->Sprache - 1, QString::fromLatin1(m_pKind->Kind().helpTopic));
    m_bSelecting = false;
    // Only an evaluation record can give true here, when one of its slots has an owner above 0,
    // such as SORTUSERNR 7. For other records the answer is false, and they are not barred from
    // becoming global on this account.
    m_bPrivateCurrent = m_pKind->CallerRefersToPrivate();
    m_bPrivateArchiv = false;
    FillList();

    const CArchivKind::Entry caller = m_pKind->Caller();
    bool selected = false;
    if (!caller.name->isEmpty()) {
        // Name and owner must both match, because two users can have entries of the same name. The
        // row's text is kept in m_strCurrent, by which OnSelchangeListe recognises the entry the
        // caller is working with.
        for (qsizetype row = 0; row < m_astrNames.size(); ++row) {
            if (m_astrNames.at(row) != *caller.name ||
                int32_t(m_rows.owners.at(row)) != *caller.owner)
                continue;
            m_strCurrent = m_rows.texts.at(row);
            List()->SetCurSel(int(row));
            OnSelchangeListe();
            selected = true;
            break;
        }
    } else {
        UpdateButtons();
    }
    // Whoever may make entries global gets the two radio buttons; anybody else gets only the box
    // for proposing one.
    if (m_pLogIn->Admin == 1 || m_pLogIn->Global == 1) {
        ShowDlgItem(IDC_VORSCHLAGEN, false);
    } else {
        ShowDlgItem(IDC_GLOBAL, false);
        ShowDlgItem(IDC_PRIVAT, false);
    }
    // The selection put the focus on the name.
    return !selected;
}

void CDlgArchiv::SetTexts() {
    if (!m_pDoc || !m_pDoc->Texts())
        return;
    SetWindowText(Dlg(40));
    const struct {
        int id;
        int text;
    } captions[] = {{IDC_GLOBAL, 41},
                    {IDC_PRIVAT, 42},
                    {IDC_VORSCHLAGEN, 43},
                    {IDC_OEFFNEN, 44},
                    {IDC_LOESCHEN, 52},
                    {IDC_SPEICHERN, m_nSaveMode},
                    {IDC_UEBERNEHMEN, m_nApplyMode}};
    for (const auto& caption : captions)
        SetDlgItemText(caption.id, CTextTable::ToWidgetCaption(Dlg(caption.text)));
}

void CDlgArchiv::SetSaveMode(int textNumber) {
    m_nSaveMode = textNumber;
    SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(Dlg(textNumber)));
}

void CDlgArchiv::SetApplyMode(int textNumber) {
    m_nApplyMode = textNumber;
    SetDlgItemText(IDC_UEBERNEHMEN, CTextTable::ToWidgetCaption(Dlg(textNumber)));
}

void CDlgArchiv::FillList() {
    using namespace DlgArchivLocal;
    CDrawListBox* list = List();
    list->ResetContent();
    m_pKind->List(*m_pLogIn, &m_rows);
    m_astrNames.clear();
    const QString ownPrefix = Msg(23);
    const QString globalPrefix = Msg(18);
    for (qsizetype row = 0; row < m_rows.texts.size(); ++row) {
        m_astrNames << RowName(m_rows, row, m_pLogIn->UserNr, ownPrefix, globalPrefix);
        // A row that is both global and proposed is shown as global. A flag list shorter than the
        // texts counts as not set for the remaining rows.
        const bool global = row < m_rows.global.size() && m_rows.global.at(row) == 1;
        const bool proposed = row < m_rows.proposed.size() && m_rows.proposed.at(row) == 1;
        list->AddItem(m_rows.texts.at(row),
                      global ? kGlobalColour : (proposed ? kProposedColour : kPlainColour));
    }
    SetDlgItemText(IDC_NAME, QString());
}

void CDlgArchiv::OnSelchangeListe() {
    if (!m_pKind)
        return;
    m_bHeld = false;
    // The new text in the name box calls OnChangeName, which would call this method again without
    // the flag.
    m_bSelecting = true;
    const int row = List()->GetCurSel();
    if (row >= 0 && row < m_astrNames.size()) {
        m_pKind->ReadArchiv(int32_t(m_rows.owners.at(row)), m_astrNames.at(row));
        // The mark is set on the record just read, so the order is fixed. When it cannot be set,
        // the entry counts as held: it can still be opened, but not stored over, deleted or made
        // global.
        m_bHeld = !m_pKind->MarkArchiv(*m_pLogIn, true);
        m_bPrivateArchiv = m_pKind->ArchivRefersToPrivate();
        const CArchivKind::Entry archiv = m_pKind->Archiv();
        SetDlgItemText(IDC_NAME, *archiv.name);
        m_bOwn = *archiv.owner == m_pLogIn->UserNr;
        // The caller's own entry offers to change its contents, another one the user may change
        // offers to be replaced. For an entry the user may not change, a caption left over from
        // these two cases is taken back.
        if (m_rows.texts.at(row) == m_strCurrent && MayChange()) {
            SetSaveMode(DlgArchivLocal::kTextInhaltAendern);
            EnableDlgItem(IDC_UEBERNEHMEN, false);
        } else if (MayChange()) {
            SetSaveMode(DlgArchivLocal::kTextErsetzen);
        } else if (m_nSaveMode == DlgArchivLocal::kTextErsetzen ||
                   m_nSaveMode == DlgArchivLocal::kTextInhaltAendern) {
            SetSaveMode(DlgArchivLocal::kTextSpeichern);
        }
        // UpdateButtons switches open and save off, so the lines that switch them on must come
        // after it.
        UpdateButtons();
        EnableDlgItem(IDC_OEFFNEN);
        EnableDlgItem(IDC_SPEICHERN, !m_bHeld);
        EnableDlgItem(IDC_LOESCHEN, MayChange() && !m_bHeld);
    }
    // The name box raises no change when it already showed the name.
    m_bSelecting = false;
    ShowToolTip();
    GotoDlgCtrl(IDC_NAME);
}

// The text is built twice, plain for m_strToolTip and as HTML for the list, where the part about
// the holder gets its own colour. That part names the user and the time of the mark, from
// semaphore and inUse.
void CDlgArchiv::ShowToolTip() {
    m_strToolTip = m_pKind->CreatedText();
    QString held;
    if (m_bHeld) {
        const CArchivKind::Entry archiv = m_pKind->Archiv();
        held = CTextTable::Format(Msg(825), {*archiv.semaphore, *archiv.inUse});
        m_strToolTip += held;
    }
    SetToolTip(IDC_LISTE, DlgArchivLocal::ToolTipHtml(m_pKind->CreatedText(), held));
}

// With "Kunden" selected, typing "Kunden2" switches to a new entry. Deleting the 2 makes the names
// equal again, and OnSelchangeListe reads and marks the selected entry afresh and restores its
// save mode.
void CDlgArchiv::OnChangeName() {
    if (!m_pKind)
        return;
    if (GetDlgItemText(IDC_NAME) != *m_pKind->Archiv().name)
        SetSaveMode(DlgArchivLocal::kTextNeu);
    else if (!m_bSelecting)
        OnSelchangeListe();
    m_bSelecting = false;
    UpdateButtons();
    // An entry that another user holds is not stored over, only a new one under a new name.
    EnableDlgItem(IDC_SPEICHERN, !GetDlgItemText(IDC_NAME).isEmpty() &&
                                     (!m_bHeld || m_nSaveMode == DlgArchivLocal::kTextNeu));
}

// Shows the state of the archive record and leaves open, save and apply switched off; a caller
// that wants one of them enables it afterwards.
void CDlgArchiv::UpdateButtons() {
    using namespace DlgArchivLocal;
    const CArchivKind::Entry archiv = m_pKind->Archiv();
    const bool isNew = m_nSaveMode == kTextNeu;
    EnableDlgItem(IDC_UEBERNEHMEN, false);
    EnableDlgItem(IDC_SPEICHERN, false);
    EnableDlgItem(IDC_OEFFNEN, false);
    EnableDlgItem(IDC_LOESCHEN, !isNew && MayChange() && !m_bHeld);
    EnableDlgItem(IDC_GLOBAL, false);
    EnableDlgItem(IDC_PRIVAT, false);
    if (*archiv.owner == kOwnerGlobal) {
        CheckDlgButton(IDC_GLOBAL, 1);
        CheckDlgButton(IDC_PRIVAT, 0);
        EnableDlgItem(IDC_VORSCHLAGEN, false);
    } else {
        CheckDlgButton(IDC_PRIVAT, 1);
        CheckDlgButton(IDC_GLOBAL, 0);
        EnableDlgItem(IDC_VORSCHLAGEN, !isNew && MayChange() && !RefersToPrivate());
    }
    CheckDlgButton(IDC_VORSCHLAGEN, *archiv.makeGlobal == 1 ? 1 : 0);
    // An administrator may switch any entry, a user with the Global right only one that is not
    // global yet. Entries that refer to private settings are excluded, as everybody would then get
    // references to one user's settings.
    const bool radios =
        (m_pLogIn->Admin == 1 || (m_pLogIn->Global == 1 && *archiv.owner != kOwnerGlobal)) &&
        !RefersToPrivate();
    EnableDlgItem(IDC_GLOBAL, radios);
    EnableDlgItem(IDC_PRIVAT, radios);
}

void CDlgArchiv::OnGlobal() {
    if (!m_pKind)
        return;
    CheckDlgButton(IDC_PRIVAT, IsDlgButtonChecked(IDC_GLOBAL) ? 0 : 1);
    EnableDlgItem(IDC_VORSCHLAGEN, false);
    bool enable = !m_bHeld;
    // Kinds without this flag accept a newly typed name: OnUebernehmen then makes the selected
    // entry global under that name and moves its references along. With the flag the name must be
    // that of the stored entry.
    if (m_pKind->Kind().globaliseSelectedOnly)
        enable = enable && m_nSaveMode != DlgArchivLocal::kTextNeu && !RefersToPrivate();
    EnableDlgItem(IDC_UEBERNEHMEN, enable);
    SetApplyMode(DlgArchivLocal::kTextGlobalisieren);
}

void CDlgArchiv::OnPrivat() {
    if (!m_pKind)
        return;
    CheckDlgButton(IDC_GLOBAL, IsDlgButtonChecked(IDC_PRIVAT) ? 0 : 1);
    EnableDlgItem(IDC_VORSCHLAGEN,
                  m_bOwn && m_nSaveMode != DlgArchivLocal::kTextNeu && !RefersToPrivate());
    EnableDlgItem(IDC_UEBERNEHMEN, false);
    // Choosing private stores nothing by itself. The proposal box decides whether there is
    // something left to apply.
    OnVorschlagen();
}

void CDlgArchiv::OnVorschlagen() {
    if (!m_pKind)
        return;
    bool enable = false;
    // Only setting the proposal can be applied: a cleared box, or an entry that is proposed
    // already, leaves the button off. Where proposeNeedsFree is not set, an entry can be proposed
    // even while another user holds it.
    if (IsDlgButtonChecked(IDC_VORSCHLAGEN)) {
        enable = m_nSaveMode != DlgArchivLocal::kTextNeu && *m_pKind->Archiv().makeGlobal != 1 &&
                 !RefersToPrivate();
        if (m_pKind->Kind().proposeNeedsFree)
            enable = enable && !m_bHeld;
    }
    EnableDlgItem(IDC_UEBERNEHMEN, enable);
    SetApplyMode(DlgArchivLocal::kTextVorschlagen);
}

// True without an evaluations table, so that kinds without references take the same path as the
// others. After true, UnlockReferences must follow.
bool CDlgArchiv::LockReferences() {
    return !m_pIOAuswertungen || m_pIOAuswertungen->Lock(UserName()) == 1;
}

void CDlgArchiv::UnlockReferences() {
    if (m_pIOAuswertungen)
        m_pIOAuswertungen->Unlock(UserName());
}

// Points the evaluations from the old owner and name to the new ones; owner 0 with an empty name
// empties their slots instead. After false the old entry has to stay, because references may still
// name it.
bool CDlgArchiv::MoveReferences(int32_t oldOwner, const QString& oldName, int32_t newOwner,
                                const QString& newName) {
    if (!m_pIOAuswertungen)
        return true;
    return m_pIOAuswertungen->UpdateReferences(*m_pLogIn, m_pKind->Kind().referenceKind, oldOwner,
                                               oldName, newOwner, newName, m_pDoc->Evaluation());
}

// Looks the name up among the global or the user's own entries, as the radio button says. It is
// asked before the store, so a name not listed yet gives an empty text, and RefillAndSelect then
// selects nothing.
QString CDlgArchiv::StoredText(const QString& name) const {
    const QString prefix = IsDlgButtonChecked(IDC_GLOBAL) ? Msg(18) : Msg(23);
    const QString text = prefix + name;
    return List()->FindStringExact(-1, text) >= 0 ? text : QString();
}

// The selection is carried over by its text, as the refill can shift the row numbers.
void CDlgArchiv::RefillAndSelect(const QString& text) {
    FillList();
    if (!text.isEmpty())
        List()->SetCurSel(List()->FindStringExact(-1, text));
}

void CDlgArchiv::OnSpeichern() {
    using namespace DlgArchivLocal;
    if (!m_pKind)
        return;
    const QString name = TypedName();
    if (name.isEmpty())
        return;
    const QString stored = StoredText(name);
    const QString user = UserName();
    const QString now = CIOLookupTable::Now();
    const CArchivKind::Entry caller = m_pKind->Caller();
    const CArchivKind::Entry archiv = m_pKind->Archiv();
    // The Entry pointers lead straight into both records, so the assignments below change the
    // caller's own data. The copies taken here let a failed store undo that.
    m_pKind->Keep();
    // The radio button must be enabled as well as checked, since UpdateButtons also checks it just
    // to show that the selected entry is global. A user without the right who types a new name
    // over such an entry thus gets a private one.
    if (m_nSaveMode == kTextNeu) {
        *caller.createUser = user;
        *caller.createDate = now;
        *caller.owner = IsDlgButtonChecked(IDC_GLOBAL) && IsDlgItemEnabled(IDC_GLOBAL)
                            ? kOwnerGlobal
                            : m_pLogIn->UserNr;
        *caller.makeGlobal = IsDlgButtonChecked(IDC_VORSCHLAGEN) ? 1 : 0;
        *caller.name = name;
        *caller.modifyUser = user;
        *caller.modifyDate = now;
        *caller.number = -1;
        // A kind with this flag stores its new entry as already marked by this user. For the
        // others the mark is cleared, so that one left in the caller's record is not stored along.
        if (m_pKind->Kind().newEntryHeld) {
            *caller.semaphore = user;
            *caller.inUse = *caller.modifyDate;
        } else {
            caller.semaphore->clear();
            caller.inUse->clear();
        }
        // The caller's record names what is stored, or what it named before.
        if (!m_pKind->StoreCaller())
            m_pKind->RestoreCaller();
    } else if ((m_nSaveMode == kTextErsetzen || m_nSaveMode == kTextInhaltAendern) && !m_bHeld &&
               *archiv.owner != 0) {
        // The store takes no notice of marks: an entry that another user holds is never
        // replaced. The evaluations' lock is taken first, so that an entry whose references
        // cannot follow it is not moved either.
        if (LockReferences()) {
            const int32_t oldOwner = *archiv.owner;
            const QString oldName = *archiv.name;
            *caller.makeGlobal = IsDlgButtonChecked(IDC_VORSCHLAGEN) ? 1 : 0;
            *caller.owner = IsDlgButtonChecked(IDC_GLOBAL) ? kOwnerGlobal : oldOwner;
            *caller.name = oldName;
            // The new contents normally take over creator and creation date from the entry they
            // replace; with the flag set, the caller's record is stored with those it already has.
            if (!m_pKind->Kind().replaceKeepsCreator) {
                *caller.createUser = *archiv.createUser;
                *caller.createDate = *archiv.createDate;
            }
            *caller.modifyUser = user;
            *caller.modifyDate = now;
            *caller.number = -1;
            *caller.semaphore = user;
            *caller.inUse = *caller.modifyDate;
            // Stored first and the old entry removed last: a failure on the way loses no
            // entry, and the references name the old one until the new one exists.
            if (m_pKind->StoreCaller()) {
                // When user 7's entry is stored as global, its owner changes from 7 to -1 and the
                // old row has to go. With the same owner the delete would hit the entry just
                // stored. If the references could not be moved, both entries stay.
                if (MoveReferences(oldOwner, oldName, *caller.owner, oldName) &&
                    m_pKind->Kind().replaceRemovesOld && *caller.owner != oldOwner) {
                    *archiv.modifyUser = user;
                    m_pKind->RemoveStored(oldOwner, oldName);
                }
            } else {
                m_pKind->RestoreCaller();
            }
            UnlockReferences();
        }
    }
    RefillAndSelect(stored);
}

void CDlgArchiv::OnUebernehmen() {
    using namespace DlgArchivLocal;
    if (!m_pKind)
        return;
    const QString name = TypedName();
    if (name.isEmpty())
        return;
    const QString stored = StoredText(name);
    const QString user = UserName();
    const CArchivKind::Entry archiv = m_pKind->Archiv();
    // Only a stored entry is made global or proposed: the empty archive record would turn
    // every empty slot of the evaluations into a reference to the new name.
    const bool entry = *archiv.owner != 0;
    m_pKind->Keep();
    if (m_nApplyMode == kTextGlobalisieren && entry && !m_bHeld) {
        // The evaluations' lock first: an entry whose references cannot follow it stays where
        // it is.
        if (LockReferences()) {
            // Copies are needed: the archive record is overwritten below, but the references and
            // the old row can only be found by their former owner and name.
            const int32_t oldOwner = *archiv.owner;
            const QString oldName = *archiv.name;
            *archiv.modifyUser = user;
            *archiv.makeGlobal = 0;
            *archiv.owner = kOwnerGlobal;
            CheckDlgButton(IDC_VORSCHLAGEN, 0);
            *archiv.name = name;
            *archiv.modifyDate = CIOLookupTable::Now();
            *archiv.number = -1;
            if (m_pKind->StoreArchiv()) {
                // The old row is removed once the references have moved, and only if owner or name
                // changed; a global entry stored again under its own name would otherwise delete
                // itself.
                if (MoveReferences(oldOwner, oldName, kOwnerGlobal, name) &&
                    (oldOwner != kOwnerGlobal || oldName != name))
                    m_pKind->RemoveStored(oldOwner, oldName);
            } else {
                m_pKind->RestoreArchiv();
            }
            UnlockReferences();
        }
    } else if (m_nApplyMode == kTextVorschlagen && entry) {
        *archiv.makeGlobal = 1;
        *archiv.name = name;
        *archiv.modifyUser = user;
        *archiv.modifyDate = CIOLookupTable::Now();
        *archiv.number = -1;
        // The owner stays, and so does the name, because the button is off while a new one is
        // typed. The references therefore remain right, and no lock is needed.
        if (!m_pKind->ModifyArchiv())
            m_pKind->RestoreArchiv();
    }
    RefillAndSelect(stored);
}

// Takes owner and name from the selected row, not from the name box, so a name typed meanwhile has
// no effect on what is loaded.
void CDlgArchiv::OnOeffnen() {
    if (!m_pKind)
        return;
    const int row = List()->GetCurSel();
    if (row < 0 || row >= m_astrNames.size())
        return;
    const int32_t owner = int32_t(m_rows.owners.at(row));
    const QString name = m_astrNames.at(row);
    m_pKind->ReadCaller(owner, name);
    if (m_pKind->Kind().opensLayout)
        m_pDoc->ApplyStoredLayout(owner, name);
    EndDialog(0);
}

void CDlgArchiv::OnLoeschen() {
    if (!m_pKind || List()->GetCurSel() < 0)
        return;
    const CArchivKind::Entry archiv = m_pKind->Archiv();
    // The references are cleared once the entry is gone, and the entry stays when they could
    // not be: the evaluations' lock is taken before the delete.
    if (LockReferences()) {
        *archiv.modifyUser = UserName();
        // A failed delete leaves the references as they are. After a successful one, owner 0 and
        // the empty name turn each slot that named the entry into an empty one.
        if (m_pKind->RemoveStored(*archiv.owner, *archiv.name))
            MoveReferences(*archiv.owner, *archiv.name, 0, QString());
        UnlockReferences();
    }
    FillList();
}

void CDlgArchiv::done(int result) {
    // m_bClosed lets the clean-up run once even if done is called again. A kind exists only when
    // document and login were set, so neither is tested here. The mark of the last selected entry
    // is taken back before the user's locks are released.
    if (m_pKind && !m_bClosed) {
        m_bClosed = true;
        m_pDoc->ReloadFilterMenus();
        m_pKind->MarkArchiv(*m_pLogIn, false);
        m_pKind->Unlock(UserName());
    }
    CTesDialog::done(result);
}

bool CDlgArchiv::OnHelpInfo() {
    if (!m_pKind)
        return false;
    ShowHelpTopic(m_pLogIn->Sprache - 1, QString::fromLatin1(m_pKind->Kind().helpTopic));
    return true;
}

namespace DlgArchivLocal {

// The kind of a dialog whose caller gave it both the record and the table; none otherwise.
template <class Record, class IO>
std::unique_ptr<CArchivKind> KindOf(const CArchivKind::Traits& traits, Record* record, IO* io) {
    // The null goes through MakeKind to OnInitDialog, which then leaves the dialog without a kind.
    // Record and table are kept as plain pointers, so both must outlive the dialog.
    if (!record || !io)
        return nullptr;
    return std::make_unique<CArchivKindOf<Record, IO>>(traits, record, io);
}

} // namespace DlgArchivLocal

// m_pRecord and m_pIO have to be set before the dialog is opened: MakeKind runs in OnInitDialog,
// not in the constructor, where the call could not reach the derived class yet.
CDlgArchivSortFilter::CDlgArchivSortFilter(QWidget* parent) : CDlgArchiv(parent) {}
std::unique_ptr<CArchivKind> CDlgArchivSortFilter::MakeKind() {
    return DlgArchivLocal::KindOf(DlgArchivLocal::kSortFilter, m_pRecord, m_pIO);
}

CDlgArchivBerFilter::CDlgArchivBerFilter(QWidget* parent) : CDlgArchiv(parent) {}
std::unique_ptr<CArchivKind> CDlgArchivBerFilter::MakeKind() {
    return DlgArchivLocal::KindOf(DlgArchivLocal::kBerFilter, m_pRecord, m_pIO);
}

CDlgArchivSuchFilter::CDlgArchivSuchFilter(QWidget* parent) : CDlgArchiv(parent) {}
std::unique_ptr<CArchivKind> CDlgArchivSuchFilter::MakeKind() {
    return DlgArchivLocal::KindOf(DlgArchivLocal::kSuchFilter, m_pRecord, m_pIO);
}

CDlgArchivAttrFilter::CDlgArchivAttrFilter(QWidget* parent) : CDlgArchiv(parent) {}
std::unique_ptr<CArchivKind> CDlgArchivAttrFilter::MakeKind() {
    return DlgArchivLocal::KindOf(DlgArchivLocal::kAttrFilter, m_pRecord, m_pIO);
}

CDlgArchivAuswertung::CDlgArchivAuswertung(QWidget* parent) : CDlgArchiv(parent) {}
std::unique_ptr<CArchivKind> CDlgArchivAuswertung::MakeKind() {
    return DlgArchivLocal::KindOf(DlgArchivLocal::kAuswertung, m_pRecord, m_pIO);
}

CDlgArchivDarstellung::CDlgArchivDarstellung(QWidget* parent) : CDlgArchiv(parent) {}
// The only kind here with opensLayout set, so OnOeffnen also has the document apply the layout it
// has read.
std::unique_ptr<CArchivKind> CDlgArchivDarstellung::MakeKind() {
    return DlgArchivLocal::KindOf(DlgArchivLocal::kDarstellung, m_pRecord, m_pIO);
}
