/*
 * Lists the notes of an address and lets the user read, add, change and delete them, while changes
 * only pend in the sheet's m_changes.notes until the sheet saves. Refresh fills the list and, in
 * step with it, m_aListNotizNr, the note number of each row; OnSelchangeListe brings the chosen
 * note into m_work and the editor; StoreNote turns the editor's content into a pending entry.
 * m_nAenderungen counts the pending entries this page knows of, and a difference from the list's
 * real size makes FillControls list anew. EnableControls sets m_bReadOnly, which the checks of the
 * other methods build on.
 */
#include "Notizen.h"

#include "Anschrift.h"
#include "DateTimeEditCtrl.h"
#include "DlgAdresse.h"
#include "DrawListBox.h"
#include "LogIn.h"
#include "SheetDocument.h"
#include "TesComboBox.h"
#include "TextTable.h"
#include "admin/IOAdminUser.h"
#include "history/IONotizen.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

namespace NotizenLocal {

const QString kNoDate = QStringLiteral("99991231");
// A note's text is spread over four fields of 250 characters, which makes 1000 the longest text.
constexpr int kPiece = 250;
constexpr int kMaxText = 4 * kPiece;
// This is both the stored level and the row in the level box. The rows count from 0 and show 1 to
// 6, so 5 is shown as "6".
constexpr int kDefaultStufe = 5;
constexpr int kLevels = 6;
constexpr uint32_t kRed = 255;

// Rights of the function string that the page reads.
enum {
    RightAddressesEdit = 70,
    RightNotesOpen = 83,
    RightNotesEdit = 84,
    RightOthersNotes = 87,
    RightLocalAddresses = 88
};

QIcon StepIcon(const char* theme, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(theme),
                            QApplication::style()->standardIcon(fallback));
}

// "yyyyMMdd" into the field; "99991231" and anything that is no day leave it without a date.
void ShowDate(CDateTimeEditCtrl* field, const QString& stored) {
    if (!field)
        return;
    // "99991231" is a real calendar day and would parse, so it has to be ruled out by name before
    // the conversion.
    const QDate day = stored.size() == 8 && stored != kNoDate
                          ? QDate::fromString(stored, QStringLiteral("yyyyMMdd"))
                          : QDate();
    if (day.isValid())
        field->SetTime(day);
    else
        field->SetTime();
}

// The field's day as "yyyyMMdd"; "99991231" when it holds none.
QString StoredDate(const CDateTimeEditCtrl* field) {
    QDate day;
    // The counterpart of ShowDate: a missing field, an empty one and an invalid day all end as the
    // same stored value.
    if (!field || field->GetTime(&day) != CDateTimeEditCtrl::GDT_VALID || !day.isValid())
        return kNoDate;
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QString NoteText(const CNotiz& note) {
    return StripBlanked(note.NOTIZ1) + StripBlanked(note.NOTIZ2) + StripBlanked(note.NOTIZ3) +
           StripBlanked(note.NOTIZ4);
}

void SetNoteText(CNotiz* note, const QString& text) {
    // Text beyond 1000 characters is dropped. 600 characters fill the fields with 250, 250, 100
    // and none; each field is set anew, so nothing of a longer earlier text remains.
    const QString kept = text.left(kMaxText);
    note->NOTIZ1 = kept.mid(0, kPiece);
    note->NOTIZ2 = kept.mid(kPiece, kPiece);
    note->NOTIZ3 = kept.mid(2 * kPiece, kPiece);
    note->NOTIZ4 = kept.mid(3 * kPiece, kPiece);
}

// The smallest positive number no row carries; rows of unsaved notes count by their amount.
int32_t FirstGap(const QList<int32_t>& numbers) {
    // With rows 7, -1 and 2 the candidates 1 and 2 are taken and 3 is returned, which StoreNote
    // uses as -3. A row can block one candidate at most, so the loop ends after no more tries than
    // there are rows, plus one.
    for (int32_t candidate = 1;; ++candidate) {
        if (!numbers.contains(candidate) && !numbers.contains(-candidate))
            return candidate;
    }
}

} // namespace NotizenLocal

CNotizen::CNotizen(QWidget* parent) : CAddressSheetPage(NotizenTemplate::kTemplate, parent) {
    MapNotify(IDC_LISTE, Notify::SelChange, &CNotizen::OnSelchangeListe);
    MapNotify(IDC_NOTIZ, Notify::Changed, &CNotizen::OnChangeNotiz);
    MapNotify(IDC_NEU, Notify::Clicked, &CNotizen::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CNotizen::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CNotizen::OnLoeschen);
    // A saved address lists its notes anew: new ones have their real numbers only now.
    MapNotify(IDC_SPEICHERN, Notify::Clicked, &CNotizen::OnSaveButton);
}

QWidget* CNotizen::CreateControl(const ControlTemplate& control) {
    // The other methods look the list and the date fields up by these classes, so the types made
    // here and those asked for there have to agree.
    if (control.id == IDC_LISTE) {
        auto* list = new CDrawListBox(CTesListBox::Selection::Single, false, false, this);
        return list;
    }
    if (control.kind == ControlKind::Custom)
        return CDateTimeEditCtrl::FromTemplate(control, this);
    return CAddressSheetPage::CreateControl(control);
}

CDrawListBox* CNotizen::List() const {
    return Item<CDrawListBox>(IDC_LISTE);
}

int CNotizen::Mode() const {
    const int mode = m_pSheet ? m_pSheet->m_nMode : CDlgAdresse::ModeEdit;
    // A mode above ModeNote carries a note number: ModeNote + 12 opens the page on note 12. For
    // all other purposes such a mode counts as editing, as does a page without a sheet.
    return mode > CDlgAdresse::ModeNote ? int(CDlgAdresse::ModeEdit) : mode;
}

bool CNotizen::IsAdmin() const {
    return m_pLogIn && m_pLogIn->Admin == 1;
}

QString CNotizen::UserName() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

bool CNotizen::OnInitDialog() {
    using namespace NotizenLocal;
    CAddressSheetPage::OnInitDialog();
    // Tracking is off while the controls get their start values. It is on again before Refresh,
    // which switches it for itself and restores what it found.
    if (m_pSheet)
        m_pSheet->SetTracking(false);
    // The date picture belongs to every date field of the program; "yyy" shows four digits, as
    // the day date's "yyyy" does.
    CDateTimeEditCtrl::SetFormat(QStringLiteral("dd.MM.yyy"));
    // The same limit at which SetNoteText cuts, so typed text is not shortened unseen when it is
    // stored.
    LimitText(IDC_NOTIZ, kMaxText);
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE)) {
        levels->ResetContent();
        for (int level = 1; level <= kLevels; ++level)
            levels->AddString(QString::number(level));
        levels->SetCurSel(kDefaultStufe);
    }
    FillBenutzer();
    if (m_pDoc && m_pDoc->Texts()) {
        CTextTable* texts = m_pDoc->Texts();
        const struct {
            int id;
            int text;
        } captions[] = {{IDC_LABEL_LISTE, 17},  {IDC_LABEL_NOTIZ, 18},    {IDC_PRIVAT, 19},
                        {IDC_LABEL_STUFE, 20},  {IDC_LABEL_TAGDATUM, 21}, {IDC_LABEL_VORLAGE, 22},
                        {IDC_LABEL_WVENDE, 23}, {IDC_LABEL_BENUTZER, 24}, {IDC_SPEICHERN, 25},
                        {IDC_NEU, 26},          {IDC_AENDERN, 27},        {IDC_LOESCHEN, 28}};
        for (const auto& caption : captions)
            SetDlgItemText(caption.id,
                           CTextTable::ToWidgetCaption(texts->GetDlgText6(caption.text)));
    }
    // No note is chosen yet. Refresh below decides through ClearEditor whether a new one may be
    // entered.
    for (int id : {int(IDC_SPEICHERN), int(IDC_LOESCHEN), int(IDC_AENDERN), int(IDC_NEU)})
        EnableDlgItem(id, false);
    SetButtonIcon(IDC_VORHERIGE, StepIcon("go-previous", QStyle::SP_ArrowLeft));
    SetButtonIcon(IDC_NAECHSTE, StepIcon("go-next", QStyle::SP_ArrowRight));
    if (m_pSheet)
        m_pSheet->SetTracking(true);
    Refresh();
    // The method sets the focus itself and returns false to say so, as OnInitDialog does in MFC.
    GotoDlgCtrl(IDC_NOTIZ);
    return false;
}

void CNotizen::FillBenutzer() {
    auto* users = Item<CTesComboBox>(IDC_BENUTZER);
    if (!users)
        return;
    users->ResetContent();
    m_aBenutzerNr.clear();
    QStringList names;
    if (m_pIOLogIn && m_pLogIn)
        CIOAdminUser(m_pIOLogIn->GetDB1(), m_pLogIn).List2(&m_aBenutzerNr, &names);
    // Row 0 stands for no user and has no number, so the user in row n has the number at index n -
    // 1 of m_aBenutzerNr. OnSelchangeListe and StoreNote both reckon with this shift. Without a
    // login row 0 is the only one.
    users->AddString(Msg(747));
    for (const QString& name : std::as_const(names))
        users->AddString(name);
    users->SetCurSel(0);
}

bool CNotizen::OnSetActive() {
    if (!m_pSheet || !IsBuilt())
        return CAddressSheetPage::OnSetActive();
    CDlgAdresse& sheet = *m_pSheet;
    // Kept in a variable because the checks below need the mode the page was opened with, while
    // the sheet's own mode may be set back to editing further down.
    const int mode = sheet.m_nMode;
    // Opened on one note of an address the sheet does not show yet.
    if (mode > CDlgAdresse::ModeNote && sheet.m_nTesNr > 0 && sheet.m_pAdresse &&
        sheet.m_pAdresse->TESNR != sheet.m_nTesNr)
        sheet.LoadAddress(sheet.m_nTesNr);
    CAddressSheetPage::OnSetActive();
    if (mode > CDlgAdresse::ModeNote) {
        sheet.SetTracking(false);
        // The number is what the mode has beyond ModeNote. A note that is not in the list leaves
        // the selection as it is.
        SelectNote(int32_t(mode - CDlgAdresse::ModeNote));
        sheet.SetTracking(true);
    }
    // Opening on a note happens once: with the mode back at editing, the next visit to the page
    // does not select that note again.
    if (mode != CDlgAdresse::ModeEdit && mode != CDlgAdresse::ModeNew &&
        mode != CDlgAdresse::ModeSearch)
        sheet.m_nMode = CDlgAdresse::ModeEdit;
    if (mode != CDlgAdresse::ModeSearch)
        GotoDlgCtrl(IDC_NOTIZ);
    return true;
}

// The address whose notes the page lists: the edited one, or the search hit shown; 0 for none.
long CNotizen::ShownTesNr() const {
    // The sheet must exist here; callers make sure of it. A new address gives 0, as it has no
    // stored notes to read.
    const CDlgAdresse& sheet = *m_pSheet;
    const int mode = Mode();
    if (mode == CDlgAdresse::ModeEdit)
        return sheet.m_nTesNr;
    if (mode == CDlgAdresse::ModeSearch && sheet.m_bSearchResults && sheet.m_pAdresse)
        return sheet.m_pAdresse->TESNR;
    return 0;
}

void CNotizen::FillControls() {
    CDlgAdresse& sheet = *m_pSheet;
    // Catches entries that were added to or removed from the pending list elsewhere: with two
    // counted here and none left there, the rows shown no longer match. An exchange that keeps the
    // size goes unnoticed by this test.
    const bool stale = m_nAenderungen != sheet.m_changes.notes.size();
    const int mode = Mode();
    const long tesNr = ShownTesNr();
    if (m_bRefill || stale || tesNr != m_nListedTesNr || mode != m_nListedMode)
        Refresh();
}

void CNotizen::Refresh() {
    if (!m_pSheet || !IsBuilt())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    CDrawListBox* list = List();
    const int mode = Mode();
    const long tesNr = ShownTesNr();
    // Unsaved changes of the listed notes stay; the user saves or drops them.
    const bool inSync = m_nAenderungen == sheet.m_changes.notes.size();
    // This return has to come before ResetPending, which throws the pending entries away. It holds
    // only while the list has rows and still belongs to the same address, mode and number of
    // entries; otherwise the list is built again in spite of changes.
    if (sheet.IsModified() && list->GetCount() > 0 && inSync && tesNr == m_nListedTesNr &&
        mode == m_nListedMode)
        return;

    // The earlier state is put back at the end instead of simply switching tracking on, because a
    // caller may have switched it off for its own work.
    const bool tracking = sheet.IsTracking();
    sheet.SetTracking(false);
    // A new address's notes exist only in the pending list (the clipboard recognition puts
    // the lines no field took there): they stay and are listed.
    const QList<CDlgAdresse::PendingNote> unsaved =
        mode == CDlgAdresse::ModeNew ? sheet.m_changes.notes : QList<CDlgAdresse::PendingNote>();
    // Empties the pending list, which is why the entries to keep were copied before. The loop puts
    // each one back and counts it, so that list, row numbers and counter agree again.
    ResetPending();
    list->ResetContent();
    for (const CDlgAdresse::PendingNote& pending : unsaved) {
        sheet.m_changes.notes.append(pending);
        list->AddItem(ListLine(pending.note), ListColor(pending.note));
        m_aListNotizNr.append(pending.note.NOTIZNR);
        ++m_nAenderungen;
    }
    if (mode != CDlgAdresse::ModeNew && tesNr > 0 && m_pLogIn && m_pIOLogIn) {
        QList<uint32_t> numbers;
        QStringList lines;
        QList<bool> marked;
        CIONotizen(m_pIOLogIn->GetDB1())
            .ListLines(int32_t(tesNr), *m_pLogIn, &numbers, &lines, &marked);
        // Ends with the shorter of the two lists, so each row has both a text and a number; a
        // missing mark counts as unmarked.
        for (qsizetype i = 0; i < numbers.size() && i < lines.size(); ++i) {
            list->AddItem(lines.at(i), marked.value(i) ? NotizenLocal::kRed : 0);
            m_aListNotizNr.append(int32_t(numbers.at(i)));
        }
    }
    // Remembered for the comparisons in FillControls and above, and as the address under which
    // LoadNote reads and StoreNote files.
    m_nListedTesNr = tesNr;
    m_nListedMode = mode;
    // Has to follow the filling, since it shows the number of rows and checks that number against
    // the limit for new notes.
    ClearEditor();
    SetToolTip(IDC_VORHERIGE, sheet.m_strInfo);
    SetToolTip(IDC_NAECHSTE, sheet.m_strInfo);
    const bool steps =
        mode == CDlgAdresse::ModeEdit || (mode == CDlgAdresse::ModeSearch && tesNr > 0);
    EnableDlgItem(IDC_VORHERIGE, steps);
    EnableDlgItem(IDC_NAECHSTE, steps);
    EnableDlgItem(IDC_SPEICHERN, false);
    sheet.SetTracking(tracking);
}

CNotiz CNotizen::NewNote(const QString& text, const QString& user) {
    using namespace NotizenLocal;
    CNotiz note;
    // A negative number marks a note that is not saved yet. FirstGap takes its amount as used, so
    // the next note entered on the page cannot get the same one.
    note.NOTIZNR = -1;
    note.STUFE = kDefaultStufe;
    note.TAGDATUM = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    note.VORLAGE = note.WVENDE = kNoDate;
    note.CreateUser = note.ModifyUser = user;
    note.CreateDate = note.ModifyDate = TimeStamp::Now();
    SetNoteText(&note, text);
    return note;
}

void CNotizen::ResetPending() {
    // Row numbers, pending entries and counter are emptied together, as they are compared with
    // each other. The list box itself keeps its rows; Refresh empties it separately.
    m_aListNotizNr.clear();
    if (m_pSheet)
        m_pSheet->m_changes.notes.clear();
    m_nAenderungen = 0;
    m_work = CNotiz();
    m_work.STUFE = NotizenLocal::kDefaultStufe;
    m_work.TAGDATUM = m_work.VORLAGE = m_work.WVENDE = NotizenLocal::kNoDate;
}

bool CNotizen::NewAllowed() const {
    // m_bReadOnly comes from the last EnableControls. A new note needs both the right for notes
    // and the one for addresses, and for a local address the right for those as well.
    if (m_bReadOnly || !Allowed(NotizenLocal::RightNotesEdit) ||
        !Allowed(NotizenLocal::RightAddressesEdit))
        return false;
    if (m_pSheet && m_pSheet->m_bLocal && !Allowed(NotizenLocal::RightLocalAddresses))
        return false;
    // The limit counts the rows shown, so unsaved notes use up places and deleted ones free them
    // at once.
    return List() && List()->GetCount() < MaxNotes;
}

void CNotizen::ClearEditor() {
    if (CDrawListBox* list = List())
        list->SetCurSel(-1);
    CheckDlgButton(IDC_PRIVAT, 0);
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE))
        levels->SetCurSel(NotizenLocal::kDefaultStufe);
    if (auto* users = Item<CTesComboBox>(IDC_BENUTZER))
        users->SetCurSel(0);
    if (auto* day = Item<CDateTimeEditCtrl>(IDC_TAGDATUM))
        day->SetTime(QDate::currentDate());
    for (int id : {int(IDC_VORLAGE), int(IDC_WVENDE)}) {
        if (auto* field = Item<CDateTimeEditCtrl>(id))
            field->SetTime();
    }
    SetDlgItemText(IDC_NOTIZ, QString());
    // Emptied along with the text field; otherwise HoldsUntakenInput would take the difference for
    // typed text.
    m_strShownText.clear();
    const int count = List() ? List()->GetCount() : 0;
    SetDlgItemText(IDC_ANZAHL, CTextTable::Format(Msg(746), {QString::number(count)}));
    SetDlgItemText(IDC_POSITION, Msg(455));
    m_strTip.clear();
    m_tipColor = Qt::black;
    // Changing and deleting need a chosen row, and none is left here.
    EnableDlgItem(IDC_NEU, NewAllowed());
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
}

int CNotizen::PendingIndex(int32_t notizNr) const {
    if (!m_pSheet)
        return -1;
    const QList<CDlgAdresse::PendingNote>& pending = m_pSheet->m_changes.notes;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (pending.at(i).note.NOTIZNR == notizNr)
            return int(i);
    }
    return -1;
}

bool CNotizen::LoadNote(int32_t notizNr) {
    if (!m_pSheet || !m_pIOLogIn)
        return false;
    CNotiz note;
    // Reads under the address whose notes are listed, not the sheet's current one. m_work is
    // replaced even when the read fails, so its former content is gone in either case.
    const bool read =
        CIONotizen(m_pIOLogIn->GetDB1()).Read(int32_t(m_nListedTesNr), notizNr, &note);
    m_work = note;
    m_work.NOTIZNR = notizNr;
    return read;
}

bool CNotizen::SelectNote(int32_t notizNr) {
    const qsizetype row = m_aListNotizNr.indexOf(notizNr);
    if (row < 0 || !List())
        return false;
    List()->SetCurSel(int(row));
    // Called directly, so the editor is filled without relying on the list to report a selection
    // made by code.
    OnSelchangeListe();
    return true;
}

void CNotizen::OnSelchangeListe() {
    using namespace NotizenLocal;
    CDrawListBox* list = List();
    const int row = list ? list->GetCurSel() : -1;
    if (!m_pSheet || row < 0 || row >= m_aListNotizNr.size())
        return;
    const int32_t number = m_aListNotizNr.at(row);
    SetDlgItemText(IDC_POSITION, CTextTable::Format(Msg(538), {QString::number(row + 1)}));
    // A pending entry goes before the stored note, so the user sees the unsaved changes and not
    // the older state of the database.
    const int pending = PendingIndex(number);
    if (pending >= 0)
        m_work = m_pSheet->m_changes.notes.at(pending).note;
    else
        LoadNote(number);

    const QString creator = StripBlanked(m_work.CreateUser);
    const QString lineBreak = QStringLiteral("\n");
    m_strTip = CTextTable::Format(Msg(358), {creator, StripBlanked(m_work.CreateDate), lineBreak,
                                             StripBlanked(m_work.ModifyUser),
                                             StripBlanked(m_work.ModifyDate)});
    m_tipColor = Qt::black;
    bool locked = false;
    const bool admin = IsAdmin();
    // A private note opens for its creator and for administrators only.
    if (m_work.PRIVAT == 1 && creator != UserName() && !admin) {
        m_strTip += CTextTable::Format(Msg(27), {lineBreak, lineBreak});
        m_tipColor = Qt::red;
        locked = true;
    }
    // A lower number means a more restricted note: a user of level 4 is kept out of a note of
    // level 3 but may read one of level 4. Unlike the private mark, this also applies to the
    // creator.
    if (m_pLogIn && m_work.STUFE < m_pLogIn->Stufe && !admin) {
        m_strTip += CTextTable::Format(Msg(28), {lineBreak, lineBreak});
        m_tipColor = Qt::red;
        locked = true;
    }
    if (!Allowed(RightNotesEdit) && !Allowed(RightNotesOpen) && !admin)
        locked = true;
    // The text holds user names, so it is converted from plain text first: characters such as "<"
    // then show as themselves, and line breaks survive in the rich text.
    if (QListWidgetItem* item = list->item(row)) {
        item->setToolTip(QStringLiteral("<span style=\"color:%1\">%2</span>")
                             .arg(m_tipColor.name(), Qt::convertFromPlainText(m_strTip)));
    }

    ShowDate(Item<CDateTimeEditCtrl>(IDC_TAGDATUM), m_work.TAGDATUM);
    ShowDate(Item<CDateTimeEditCtrl>(IDC_VORLAGE), m_work.VORLAGE);
    ShowDate(Item<CDateTimeEditCtrl>(IDC_WVENDE), m_work.WVENDE);
    if (auto* users = Item<CTesComboBox>(IDC_BENUTZER)) {
        // The reverse of the shift in FillBenutzer: a user at index 2 is shown in row 3. No user,
        // or one no longer in the list, falls back to row 0.
        const qsizetype at =
            m_work.WVUSERNR > 0 ? m_aBenutzerNr.indexOf(uint32_t(m_work.WVUSERNR)) : qsizetype(-1);
        users->SetCurSel(at >= 0 ? int(at + 1) : 0);
    }
    // A level outside 0 to 5 leaves the box without a choice; StoreNote then stores the default
    // level unless the user picks one.
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE))
        levels->SetCurSel(m_work.STUFE >= 0 && m_work.STUFE < kLevels ? m_work.STUFE : -1);
    CheckDlgButton(IDC_PRIVAT, m_work.PRIVAT == 1 ? 1 : 0);
    // A locked note shows a message in place of its text. StoreNote takes whatever the field
    // holds, so the change button has to stay off for such a note, or the message would replace
    // the text.
    SetDlgItemText(IDC_NOTIZ, locked ? Msg(2) : NoteText(m_work));
    // Read back from the field, not taken from the note, so that HoldsUntakenInput compares like
    // with like even if the field altered the text.
    m_strShownText = GetDlgItemText(IDC_NOTIZ);

    bool buttonsLocked = locked || m_bReadOnly;
    if (m_pSheet->m_bLocal && !Allowed(RightLocalAddresses))
        buttonsLocked = true;
    // Without the right for the notes of others, only the user's own can be changed or deleted.
    // Administrators are not exempt here.
    if (!Allowed(RightOthersNotes) && creator != UserName())
        buttonsLocked = true;
    EnableDlgItem(IDC_AENDERN, !buttonsLocked);
    EnableDlgItem(IDC_LOESCHEN, !buttonsLocked);
    EnableDlgItem(IDC_NEU, !buttonsLocked && NewAllowed());
}

bool CNotizen::HoldsUntakenInput() const {
    // Blanks and empty lines alone are nothing to lose.
    return IsBuilt() && !m_bReadOnly &&
           GetDlgItemText(IDC_NOTIZ).trimmed() != m_strShownText.trimmed();
}

void CNotizen::OnChangeNotiz() {
    EnableDlgItem(IDC_NEU, NewAllowed());
}

QString CNotizen::ListLine(const CNotiz& note) const {
    const QString& day = note.TAGDATUM;
    // Takes the day from characters 6 and 7, the month from 4 and 5 and the year from the first
    // four of "yyyyMMdd". The values are filled in by one call, so a "%1" within a user name is
    // not replaced in turn.
    return QStringLiteral("%1.%2.%3 %4")
        .arg(day.mid(6, 2), day.mid(4, 2), day.left(4), note.CreateUser);
}

uint32_t CNotizen::ListColor(const CNotiz& note) const {
    // Marks by the note's own properties alone: a private note is red for its creator too,
    // although the creator can open it.
    const bool restricted = m_pLogIn && note.STUFE < m_pLogIn->Stufe;
    return note.PRIVAT == 1 || restricted ? NotizenLocal::kRed : 0;
}

// The code is "N" for a new note, "A" for a change and "L" for a deletion. The entry takes all
// editable values from the controls, so for a change or deletion the chosen row must be the note
// that the editor shows.
void CNotizen::StoreNote(QChar code) {
    using namespace NotizenLocal;
    CDrawListBox* list = List();
    if (!m_pSheet || !list || m_bReadOnly)
        return;
    QList<CDlgAdresse::PendingNote>& pending = m_pSheet->m_changes.notes;
    const bool isNew = code == QLatin1Char('N');
    const int row = list->GetCurSel();
    int32_t number = 0;
    int index = -1;
    CNotiz entry;
    if (isNew) {
        // Checked again here, since the rows or rights may have changed after the button was
        // enabled.
        if (!NewAllowed())
            return;
        // The save gives the note its number; until then it is told apart by a negative one.
        number = -FirstGap(m_aListNotizNr);
    } else {
        if (row < 0 || row >= m_aListNotizNr.size())
            return;
        number = m_aListNotizNr.at(row);
        index = PendingIndex(number);
        // Creator and creation time stay those of the note.
        if (index >= 0) {
            entry = pending.at(index).note;
        } else {
            LoadNote(number);
            entry = m_work;
        }
    }

    const QString user = UserName();
    const QString now = TimeStamp::Now();
    entry.TESNR = int32_t(m_nListedTesNr);
    entry.NOTIZNR = number;
    entry.PRIVAT = IsDlgButtonChecked(IDC_PRIVAT) == 1 ? 1 : 0;
    const auto* levels = Item<CTesComboBox>(IDC_STUFE);
    // Row and stored level are the same number; without a choice the default is stored.
    entry.STUFE = levels && levels->GetCurSel() >= 0 ? levels->GetCurSel() : kDefaultStufe;
    const auto* users = Item<CTesComboBox>(IDC_BENUTZER);
    const int userRow = users ? users->GetCurSel() : 0;
    // Row 3 gives the number at index 2. Row 0 means no user and is stored as 0.
    entry.WVUSERNR = userRow > 0 ? int32_t(m_aBenutzerNr.value(userRow - 1)) : 0;
    if (isNew) {
        entry.CreateUser = user;
        entry.CreateDate = now;
    }
    entry.ModifyUser = user;
    entry.ModifyDate = now;
    entry.VORLAGE = StoredDate(Item<CDateTimeEditCtrl>(IDC_VORLAGE));
    entry.TAGDATUM = StoredDate(Item<CDateTimeEditCtrl>(IDC_TAGDATUM));
    entry.WVENDE = StoredDate(Item<CDateTimeEditCtrl>(IDC_WVENDE));
    SetNoteText(&entry, GetDlgItemText(IDC_NOTIZ));
    m_work = entry;

    const QString state(code);
    // At most one entry per note is kept pending. The first action on a note appends one; later
    // actions replace or remove it, and the counter moves only when the size of the list does.
    if (index < 0) {
        pending.append({state, entry});
        ++m_nAenderungen;
    } else if (code == QLatin1Char('L') && pending.at(index).state == QLatin1String("N")) {
        // A note added since the last save and deleted again is never written.
        pending.removeAt(index);
        --m_nAenderungen;
    } else {
        // A changed note that was never saved stays "N", because the database has no row to change
        // yet. A stored note that was changed and is then deleted goes from "A" to "L".
        const bool keepsNew =
            code == QLatin1Char('A') && pending.at(index).state == QLatin1String("N");
        pending[index] = {keepsNew ? QStringLiteral("N") : state, entry};
    }

    if (code == QLatin1Char('L')) {
        // takeItem hands the item over to the caller, hence the delete. The number is removed at
        // the same position, or every later row would point to the wrong note.
        delete list->takeItem(row);
        m_aListNotizNr.removeAt(row);
    } else if (isNew) {
        list->AddItem(ListLine(entry), ListColor(entry));
        m_aListNotizNr.append(number);
    } else if (QListWidgetItem* item = list->item(row)) {
        // The row follows a changed day date or mark.
        item->setText(ListLine(entry));
        list->SetItemData(row, ListColor(entry));
    }
    // Leaves no row chosen, so a further change or deletion needs a new selection, and updates the
    // count to the rows as they are now.
    ClearEditor();
    Changed();
}

void CNotizen::EnableControls() {
    const int mode = Mode();
    // Editing with the right for notes on a sheet that is not read-only, and entering a new
    // address, are the cases that allow input. Every other mode, the search included, stays
    // read-only.
    bool readOnly = true;
    if (mode == CDlgAdresse::ModeEdit)
        readOnly = !Allowed(NotizenLocal::RightNotesEdit) || (m_pSheet && m_pSheet->m_bReadOnly);
    else if (mode == CDlgAdresse::ModeNew)
        readOnly = false;
    // Set before the buttons are handled, because NewAllowed reads it.
    m_bReadOnly = readOnly;
    for (int id : {int(IDC_LISTE), int(IDC_BENUTZER), int(IDC_PRIVAT), int(IDC_STUFE),
                   int(IDC_TAGDATUM), int(IDC_VORLAGE), int(IDC_WVENDE)})
        EnableDlgItem(id, !readOnly);
    // The list stays readable for a user who may open notes.
    if (mode == CDlgAdresse::ModeEdit && Allowed(NotizenLocal::RightNotesOpen))
        EnableDlgItem(IDC_LISTE, true);
    // Read-only instead of disabled, so the text can still be scrolled, selected and copied.
    if (auto* text = Item<QPlainTextEdit>(IDC_NOTIZ))
        text->setReadOnly(readOnly);
    if (readOnly) {
        // With a row chosen and input allowed, the three buttons keep the state OnSelchangeListe
        // gave them for that note.
        for (int id : {int(IDC_NEU), int(IDC_AENDERN), int(IDC_LOESCHEN)})
            EnableDlgItem(id, false);
    } else if (List() && List()->GetCurSel() < 0) {
        EnableDlgItem(IDC_NEU, NewAllowed());
    }
    // The same rule as in Refresh, based on the address listed last.
    const bool steps =
        mode == CDlgAdresse::ModeEdit || (mode == CDlgAdresse::ModeSearch && m_nListedTesNr > 0);
    EnableDlgItem(IDC_VORHERIGE, steps);
    EnableDlgItem(IDC_NAECHSTE, steps);
}

QString CNotizen::EditCaption() const {
    return Msg(541);
}

QString CNotizen::NewCaption() const {
    return Allowed(NotizenLocal::RightNotesEdit) ? Msg(531) : Msg(541);
}

void CNotizen::OnSaveButton() {
    if (!m_pSheet)
        return;
    CDlgAdresse& sheet = *m_pSheet;
    const int mode = Mode();
    if (mode == CDlgAdresse::ModeNew) {
        // After a failed save nothing is reset, so the entered notes remain pending and the page
        // stays open.
        if (sheet.SaveAddress()) {
            // The notes went with the address; the next new address starts without any.
            ResetPending();
            // Makes the next FillControls see a different mode and list anew; ResetPending has
            // emptied the row numbers but not the list box.
            m_nListedMode = -1;
            sheet.Anschrift()->m_nFreshRecord = 1;
            sheet.m_bNewPrepared = false;
            sheet.SetActivePage(CDlgAdresse::PageAnschrift);
        }
        return;
    }
    if (mode != CDlgAdresse::ModeEdit)
        return;
    // The list is read again only after a successful save. After a failed one the pending entries
    // and their rows stay as they are.
    if (sheet.SaveAddress())
        Refresh();
    // Refresh switches the save button off, so its state is set afterwards from whether the sheet
    // still holds changes.
    if (QPushButton* save = SaveButton())
        save->setEnabled(sheet.IsModified());
    SetToolTip(IDC_VORHERIGE, sheet.m_strInfo);
    SetToolTip(IDC_NAECHSTE, sheet.m_strInfo);
}
