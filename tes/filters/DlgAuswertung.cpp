/*
 * Edits the evaluation record behind m_pAuswertung, which must be set before the dialog opens:
 * filters and attribute filters that can each be negated, one sort filter and one output. Load
 * spreads the record over two Entries objects and the combo boxes, the handlers change only these,
 * and Store writes them back when the user evaluates or opens the archive. Each combo box has a
 * Choices object with the same order of items, so a combo position is also the index of the owner
 * and the plain name. List rows and Entries share their index in the same way, and every change
 * has to keep both in step.
 */
#include "DlgAuswertung.h"

#include "DlgArchiv.h"
#include "ExDatabase.h"
#include "FilterDocument.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "filters/Auswertung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "logon/IOLogIn.h"
#include "output/IOAFormate.h"
#include "templates/AuswertungTemplate.h"

#include <QMouseEvent>
#include <QStyle>

#include <array>

namespace DlgAuswertungLocal {

// The limit OnAdd enforces for each of the two lists; StoreEntries also stops at the number of
// slots in the record.
constexpr int kMaxEntries = 5;
// The widths of the columns "Filtername" and "Neg": 138 and 40 pixels at the template font's
// 6 pixels for 4 units.
constexpr int kNameUnits = 138 * 4 / 6;
// The multiplication comes first, then the integer division cuts: 160 / 6 gives 26 units here,
// while the name column comes to exactly 552 / 6 = 92.
constexpr int kNegUnits = 40 * 4 / 6;
// Marks a negated entry in the column "Neg".
const QChar kBullet(0x2022);

// The name of a display text " Privat: name": what follows its first colon and the blank
// after it; a text without a colon is a name itself. Only a fallback: a colon in an owner's
// full name or in a name misleads it.
QString PlainName(const QString& text) {
    // In " Privat: Kunden" the colon is at 7, so the name starts at 9 and "Kunden" is returned.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 2);
}

} // namespace DlgAuswertungLocal

using namespace DlgAuswertungLocal;

// The three lists are parallel and must always have the same length; Append and Clear keep them
// so.
void CDlgAuswertung::Choices::Clear() {
    owners.clear();
    texts.clear();
    names.clear();
}

void CDlgAuswertung::Choices::Append(int32_t owner, const QString& text, const QString& name) {
    owners << owner;
    texts << text;
    names << name;
}

void CDlgAuswertung::Entries::Clear() {
    texts.clear();
    owners.clear();
    names.clear();
    negated.clear();
    current = -1;
}

// The index must be valid, and current is left untouched: the caller has to reset it, as OnRemove
// does.
void CDlgAuswertung::Entries::RemoveAt(int index) {
    texts.removeAt(index);
    owners.removeAt(index);
    names.removeAt(index);
    negated.removeAt(index);
}

// Both lists share the same handlers, which get the control ids and the matching Entries and
// Choices as arguments. The pointers go to members, so they stay valid as long as the dialog.
CDlgAuswertung::CDlgAuswertung(QWidget* parent)
    : CTesDialog(AuswertungTemplate::kTemplate, parent) {
    MapNotify(IDC_FILTER_DAZU, Notify::Clicked,
              [this] { OnAdd(IDC_FILTERLISTE, IDC_FILTERWAHL, &m_filters, &m_filterChoices); });
    MapNotify(IDC_ATTR_DAZU, Notify::Clicked,
              [this] { OnAdd(IDC_ATTRLISTE, IDC_ATTRWAHL, &m_attrFilters, &m_attrChoices); });
    MapNotify(IDC_FILTER_WEG, Notify::Clicked, [this] { OnRemove(IDC_FILTERLISTE, &m_filters); });
    MapNotify(IDC_ATTR_WEG, Notify::Clicked, [this] { OnRemove(IDC_ATTRLISTE, &m_attrFilters); });
    for (int id : {int(IDC_FILTERLISTE), int(IDC_ATTRLISTE)}) {
        // The id is captured by value because the loop variable is gone when the handler runs.
        MapNotify(id, Notify::SelChange, [this, id] {
            // The current entry follows the row the user selected, by mouse or keys.
            if (CTesListCtrl* list = List(id))
                EntriesOf(id)->current = list->GetNextSelected(-1);
        });
        MapNotify(id, Notify::DoubleClicked, [this, id] { OnNegate(id, EntriesOf(id)); });
    }
    MapNotify(IDC_BEREICHSFILTER, Notify::Clicked,
              [this] { OnFilterKind(IDC_BEREICHSFILTER, IDC_SUCHFILTER, 699); });
    MapNotify(IDC_SUCHFILTER, Notify::Clicked,
              [this] { OnFilterKind(IDC_SUCHFILTER, IDC_BEREICHSFILTER, 702); });
    MapNotify(IDC_BILDSCHIRM, Notify::Clicked,
              [this] { OnOutputKind(IDC_BILDSCHIRM, IDC_EXTERN); });
    MapNotify(IDC_EXTERN, Notify::Clicked, [this] { OnOutputKind(IDC_EXTERN, IDC_BILDSCHIRM); });
    MapNotify(IDC_SORTIERWAHL, Notify::SelChange,
              [this] { m_nSortPos = Combo(IDC_SORTIERWAHL)->GetCurSel(); });
    MapNotify(IDC_AUSGABEWAHL, Notify::SelChange,
              [this] { m_nOutputPos = Combo(IDC_AUSGABEWAHL)->GetCurSel(); });
    MapNotify(IDC_AUSWERTEN, Notify::Clicked, &CDlgAuswertung::OnAuswerten);
    MapNotify(IDC_ARCHIV, Notify::Clicked, &CDlgAuswertung::OnArchiv);
}

CDlgAuswertung::~CDlgAuswertung() = default;

// Prefers the document's texts and falls back to those of the connection, so the dialog has its
// texts without a document too. The result may be null.
CTextTable* CDlgAuswertung::Texts() const {
    if (m_pDoc && m_pDoc->Texts())
        return m_pDoc->Texts();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    return db ? db->m_pTexts : nullptr;
}

QString CDlgAuswertung::Msg(int number) const {
    CTextTable* texts = Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

// The table objects are created before Load, because the combo boxes are filled through them. The
// check boxes and positions set in between are only a starting state, which Load replaces with
// that of the record.
bool CDlgAuswertung::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CWaitCursor wait;
    SetTexts();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    m_pIOSortFilter = std::make_unique<CIOSortFilter>(db);
    m_pIOBerFilter = std::make_unique<CIOBerFilter>(db);
    m_pIOSuchFilter = std::make_unique<CIOSuchFilter>(db);
    m_pIOAttrFilter = std::make_unique<CIOAttrFilter>(db);
    m_pIODarstellungen = std::make_unique<CIODarstellungen>(db);
    m_pIOAFormate = std::make_unique<CIOAFormate>(db, m_pLogIn);
    m_pIOAuswertungen = std::make_unique<CIOAuswertungen>(db);

    SetUpList(IDC_FILTERLISTE);
    SetUpList(IDC_ATTRLISTE);
    CheckDlgButton(IDC_BEREICHSFILTER, 1);
    CheckDlgButton(IDC_SUCHFILTER, 0);
    CheckDlgButton(IDC_BILDSCHIRM, 1);
    CheckDlgButton(IDC_EXTERN, 0);
    SetDlgItemText(IDC_AUSGABE_LABEL, Msg(255));
    const QIcon add = QIcon::fromTheme(QStringLiteral("go-previous"),
                                       style()->standardIcon(QStyle::SP_ArrowLeft));
    const QIcon remove =
        QIcon::fromTheme(QStringLiteral("go-next"), style()->standardIcon(QStyle::SP_ArrowRight));
    SetButtonIcon(IDC_FILTER_DAZU, add);
    SetButtonIcon(IDC_ATTR_DAZU, add);
    SetButtonIcon(IDC_FILTER_WEG, remove);
    SetButtonIcon(IDC_ATTR_WEG, remove);

    m_filters.current = -1;
    m_attrFilters.current = -1;
    m_nSortPos = 0;
    m_nOutputPos = 0;
    Load();
    // Only OnAuswerten sets this again, so the opener can tell an evaluation from a plain close.
    m_bApply = false;
    // The archive needs a document that allows function 120; without a document the button stays
    // disabled.
    EnableDlgItem(IDC_ARCHIV, m_pDoc && m_pDoc->IsFunctionAllowed(120));
    SetHelpTopic(m_pLogIn ? m_pLogIn->Sprache - 1 : 0, QStringLiteral("::/avausw.htm"));
    return true;
}

void CDlgAuswertung::SetTexts() {
    CTextTable* texts = Texts();
    if (!texts)
        return;
    SetWindowText(texts->GetDlgText6(60));
    const struct {
        int id;
        int text;
    } labels[] = {
        {IDC_RAHMEN_FILTER, 61},
        {IDC_RAHMEN_ANSCHRIFT, 62},
        {IDC_BEREICHSFILTER, 63},
        {IDC_SUCHFILTER, 64},
        {IDC_RAHMEN_KATEGORIE, 65},
        {IDC_ATTRIBUTSFILTER_LABEL, 66},
        {IDC_RAHMEN_SORTIERUNG, 67},
        {IDC_SORTIERFILTER_LABEL, 68},
        {IDC_RAHMEN_AUSGABE, 69},
        {IDC_BILDSCHIRM, 70},
        {IDC_EXTERN, 71},
        {IDC_AUSWERTEN, 72},
        {IDC_ARCHIV, 73},
        {IDOK, 74},
    };
    for (const auto& l : labels)
        SetDlgItemText(l.id, CTextTable::ToWidgetCaption(texts->GetDlgText6(l.text)));
}

void CDlgAuswertung::SetUpList(int id) {
    CTesListCtrl* list = List(id);
    // The column widths are in dialog units and are converted to pixels here, so they follow the
    // dialog's font.
    list->InsertColumn(0, Msg(389), Units().MapX(kNameUnits));
    list->InsertColumn(1, Msg(517), Units().MapX(kNegUnits), Qt::AlignHCenter);
    // A click beside the rows leaves no entry current (eventFilter).
    list->viewport()->installEventFilter(this);
}

// Watches the mouse presses on the viewports of both lists. The event is passed on to the base
// class in every case, so a press on a row still selects it as usual.
bool CDlgAuswertung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int id : {int(IDC_FILTERLISTE), int(IDC_ATTRLISTE)}) {
            CTesListCtrl* list = List(id);
            if (!list || watched != list->viewport())
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // itemAt expects viewport coordinates, and the event has them because the filter sits
            // on the viewport and not on the list itself.
            if (!list->itemAt(mouse->position().toPoint())) {
                list->clearSelection();
                EntriesOf(id)->current = -1;
            }
        }
    }
    return CTesDialog::eventFilter(watched, event);
}

CDlgAuswertung::Entries* CDlgAuswertung::EntriesOf(int listId) {
    return listId == IDC_FILTERLISTE ? &m_filters : &m_attrFilters;
}

// Reads the stored settings twice, as display texts and as plain names, and joins them row by row.
// Without a login the choices stay empty.
void CDlgAuswertung::ListStored(CStoredSettingsTable& table, Choices* choices) const {
    choices->Clear();
    if (!m_pLogIn)
        return;
    QList<uint32_t> owners;
    QStringList texts;
    table.ListNames(*m_pLogIn, &owners, &texts);
    // The same rows as plain names, so that a colon in an owner's full name or in a name does
    // not cut the name out of the display text at the wrong place.
    QList<uint32_t> nameOwners;
    QStringList names;
    table.FilteredList(*m_pLogIn, &nameOwners, &names);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The plain name is taken only if place, owner and text ending all agree. For " A: B:
        // Kunden" with the name "Kunden" this gives "Kunden", where PlainName would return "B:
        // Kunden".
        const bool same = i < names.size() && nameOwners[i] == owners[i] &&
                          texts[i].endsWith(QStringLiteral(": ") + names[i]);
        // The cast gives the owner the signed type that the record and the -1 of the added first
        // items use.
        choices->Append(int32_t(owners[i]), texts[i], same ? names[i] : PlainName(texts[i]));
    }
}

void CDlgAuswertung::FillCombo(int id, const Choices& choices, int select) {
    CTesComboBox* combo = Combo(id);
    combo->ResetContent();
    for (const QString& text : choices.texts)
        combo->AddString(text);
    // A position beyond the new list falls back to the first item: with three texts, position 2 is
    // kept and position 3 becomes 0.
    combo->SetCurSel(select < choices.texts.size() ? select : 0);
}

// Empties the list control but not m_filters. Callers must clear the entries as well, as Load and
// OnFilterKind do beforehand, or rows and entries no longer match.
void CDlgAuswertung::FillFilterCombo() {
    List(IDC_FILTERLISTE)->DeleteAllItems();
    if (IsDlgButtonChecked(IDC_BEREICHSFILTER))
        ListStored(*m_pIOBerFilter, &m_filterChoices);
    else
        ListStored(*m_pIOSuchFilter, &m_filterChoices);
    FillCombo(IDC_FILTERWAHL, m_filterChoices, 0);
}

void CDlgAuswertung::FillAttrCombo() {
    ListStored(*m_pIOAttrFilter, &m_attrChoices);
    FillCombo(IDC_ATTRWAHL, m_attrChoices, 0);
}

void CDlgAuswertung::FillSortCombo() {
    ListStored(*m_pIOSortFilter, &m_sortChoices);
    // The item for "not sorted" goes to the front of all three lists, so that combo positions and
    // choices still agree. Store recognises it by its position 0.
    m_sortChoices.owners.prepend(-1);
    m_sortChoices.texts.prepend(Msg(99));
    m_sortChoices.names.prepend(QString());
    FillCombo(IDC_SORTIERWAHL, m_sortChoices, m_nSortPos);
}

// Screen layouts get a leading item with owner -1 that stands for no stored layout; output formats
// get none. Position 0 therefore means nothing chosen for the screen but the first format
// otherwise, and Store has to tell the two apart.
void CDlgAuswertung::FillOutputCombo() {
    if (IsDlgButtonChecked(IDC_BILDSCHIRM)) {
        ListStored(*m_pIODarstellungen, &m_outputChoices);
        m_outputChoices.owners.prepend(-1);
        m_outputChoices.texts.prepend(Msg(89));
        m_outputChoices.names.prepend(QString());
    } else {
        // Output formats are known by their whole name; they belong to no user.
        m_outputChoices.Clear();
        QStringList formats;
        m_pIOAFormate->List(&formats, 0);
        for (const QString& format : formats)
            m_outputChoices.Append(1, format, format);
    }
    FillCombo(IDC_AUSGABEWAHL, m_outputChoices, m_nOutputPos);
}

// Shows the record in the controls, at the start and again after the archive. What the user
// entered before is dropped unless Store has written it to the record.
void CDlgAuswertung::Load() {
    CAuswertung& e = *m_pAuswertung;
    m_filters.Clear();
    m_attrFilters.Clear();
    // The boxes must be set first, because FillFilterCombo reads them to choose the table. Any
    // FILTERART other than 1 shows as the search filter.
    CheckDlgButton(IDC_BEREICHSFILTER, e.FILTERART == 1 ? 1 : 0);
    CheckDlgButton(IDC_SUCHFILTER, e.FILTERART == 1 ? 0 : 1);

    FillFilterCombo();
    // Needs the choices just filled, from which the entries get their display texts.
    LoadEntries(e, CAuswertung::kFilterSlots, m_filterChoices, &m_filters);
    ShowList(IDC_FILTERLISTE, &m_filters);
    FillAttrCombo();
    LoadEntries(e, CAuswertung::kAttrSlots, m_attrChoices, &m_attrFilters);
    ShowList(IDC_ATTRLISTE, &m_attrFilters);

    // The working sort filter (owner -2) is no stored one: it finds no item and shows as
    // "<Nicht sortieren>".
    m_nSortPos = 0;
    FillSortCombo();
    if (e.SORTUSERNR != 0) {
        const QString name = StripBlanked(e.SORTNAME);
        // Starts at 1 to pass over the "not sorted" item. Owner and name must both match, since
        // different users may give their filters the same name.
        for (int i = 1; i < m_sortChoices.owners.size(); ++i) {
            if (m_sortChoices.owners[i] == e.SORTUSERNR && m_sortChoices.names[i] == name) {
                m_nSortPos = i;
                break;
            }
        }
    }
    Combo(IDC_SORTIERWAHL)->SetCurSel(m_nSortPos);

    // As with the filter kind, the boxes come before FillOutputCombo, which reads them.
    CheckDlgButton(IDC_BILDSCHIRM, e.OUTART == 1 ? 1 : 0);
    CheckDlgButton(IDC_EXTERN, e.OUTART == 1 ? 0 : 1);
    SetDlgItemText(IDC_AUSGABE_LABEL, Msg(e.OUTART == 1 ? 255 : 197));
    m_nOutputPos = 0;
    FillOutputCombo();
    if (e.OUTUSERNR != 0) {
        const QString name = StripBlanked(e.OUTNAME);
        // Starts at 0 because the output formats have no leading item. They all carry owner 1, the
        // value Store writes for them.
        for (int i = 0; i < m_outputChoices.owners.size(); ++i) {
            if (m_outputChoices.owners[i] == e.OUTUSERNR && m_outputChoices.names[i] == name) {
                m_nOutputPos = i;
                break;
            }
        }
    }
    Combo(IDC_AUSGABEWAHL)->SetCurSel(m_nOutputPos);
}

// Slots with owner 0 are empty and skipped, so gaps close: entries in the first and third slot
// become rows 0 and 1, and the next Store writes them to the first two slots.
void CDlgAuswertung::LoadEntries(const CAuswertung& e, const CAuswertung::Slots& kind,
                                 const Choices& choices, Entries* entries) {
    for (const CAuswertung::SlotFields& slot : kind) {
        if (e.*slot.owner == 0)
            continue;
        const QString name = StripBlanked(e.*slot.name);
        // The item of the same stored name, whoever owns it; an entry without one (the working
        // record "***INTERNAL***", a filter deleted meanwhile) shows its name.
        QString text = name;
        // The loop does not stop at a match, so among equal names the last one gives the text. The
        // owner kept below is still the one from the record.
        for (qsizetype c = 0; c < choices.names.size(); ++c) {
            if (choices.names[c] == name)
                text = choices.texts[c];
        }
        entries->texts << text;
        entries->owners << e.*slot.owner;
        entries->names << name;
        entries->negated << e.*slot.negated;
    }
}

// Writes from the first slot on and leaves the remaining slots alone. It relies on Store having
// cleared the record, or removed entries would survive in the later slots.
void CDlgAuswertung::StoreEntries(const Entries& entries, const CAuswertung::Slots& kind,
                                  CAuswertung* e) {
    for (int i = 0; i < entries.Count() && i < static_cast<int>(kind.size()); ++i) {
        e->*kind[i].owner = entries.owners[i];
        e->*kind[i].name = entries.names[i];
        e->*kind[i].negated = entries.negated[i];
    }
}

// Rebuilds all rows from the entries and ends with none current, so after negating an entry the
// user has to select a row again before removing one.
void CDlgAuswertung::ShowList(int id, Entries* entries) {
    CTesListCtrl* list = List(id);
    list->DeleteAllItems();
    for (int i = 0; i < entries->Count(); ++i) {
        const int row = list->InsertItem(i, entries->texts[i]);
        if (entries->negated[i] == 1)
            list->SetItemText(row, 1, kBullet);
    }
    list->clearSelection();
    entries->current = -1;
}

// Does nothing when no item is chosen, when the list is full or when the entry is already there. A
// new entry starts without negation.
void CDlgAuswertung::OnAdd(int listId, int comboId, Entries* entries, const Choices* choices) {
    const int chosen = Combo(comboId)->GetCurSel();
    if (chosen < 0 || chosen >= choices->texts.size() || entries->Count() >= kMaxEntries)
        return;
    const int32_t owner = choices->owners[chosen];
    const QString& text = choices->texts[chosen];
    for (int i = 0; i < entries->Count(); ++i) {
        // Owner and text must both be equal, so filters of the same name from two owners can stand
        // side by side.
        if (entries->owners[i] == owner && entries->texts[i] == text)
            return;
    }
    entries->texts << text;
    entries->owners << owner;
    entries->names << choices->names[chosen];
    entries->negated << 0;
    // The entry was appended to the lists, so its row has to be the last one too; current is used
    // as the index for both.
    List(listId)->InsertItem(-1, text);
}

void CDlgAuswertung::OnRemove(int listId, Entries* entries) {
    // A copy is taken because deleting the row can change the selection, and the SelChange handler
    // then moves current.
    const int current = entries->current;
    if (current >= 0 && current < entries->Count()) {
        entries->RemoveAt(current);
        List(listId)->DeleteItem(current);
    }
    List(listId)->clearSelection();
    // With no current entry, a second click on the button removes nothing instead of taking the
    // neighbouring row.
    entries->current = -1;
}

void CDlgAuswertung::OnNegate(int listId, Entries* entries) {
    const int current = entries->current;
    if (current < 0 || current >= entries->Count())
        return;
    // Any value other than 1 counts as not negated and becomes 1.
    entries->negated[current] = entries->negated[current] == 1 ? 0 : 1;
    ShowList(listId, entries);
}

// The entries name filters of one kind only, so a change of kind has to discard them. The user is
// asked first, but only if there is something to lose.
void CDlgAuswertung::OnFilterKind(int clicked, int other, int question) {
    if (m_filters.Count() > 0) {
        const int answer =
            CServices::Messages().Show(Msg(question), MessageButtons::YesNo, MessageIcon::Question);
        if (answer != IDYES) {
            // The kind stays as it was, and so do the entries.
            if (IsDlgButtonChecked(other)) {
                CheckDlgButton(other, 1);
                CheckDlgButton(clicked, 0);
            }
            return;
        }
    }
    // The boxes must be right before FillFilterCombo reads them to list the filters of the new
    // kind.
    CheckDlgButton(other, IsDlgButtonChecked(clicked) ? 0 : 1);
    m_filters.Clear();
    FillFilterCombo();
}

// The boxes are set first, because both the label and FillOutputCombo depend on them. No question
// is asked here, as only a single choice changes.
void CDlgAuswertung::OnOutputKind(int clicked, int other) {
    CheckDlgButton(other, IsDlgButtonChecked(clicked) ? 0 : 1);
    SetDlgItemText(IDC_AUSGABE_LABEL, Msg(IsDlgButtonChecked(IDC_BILDSCHIRM) ? 255 : 197));
    FillOutputCombo();
}

void CDlgAuswertung::Store() {
    CAuswertung& e = *m_pAuswertung;
    // Only the user number and the name are carried over into a fresh record, so slots and fields
    // not written below keep nothing of their former contents.
    CAuswertung cleared;
    cleared.USERNR = e.USERNR;
    cleared.NAME = e.NAME;
    e = cleared;

    const int sort = Combo(IDC_SORTIERWAHL)->GetCurSel();
    // Position 0 is the "not sorted" item and -1 means no selection; in both cases the sort fields
    // stay as cleared.
    if (sort > 0 && sort < m_sortChoices.owners.size()) {
        e.SORTNAME = m_sortChoices.names[sort];
        e.SORTUSERNR = m_sortChoices.owners[sort];
    }

    const bool screen = IsDlgButtonChecked(IDC_BILDSCHIRM);
    const int output = Combo(IDC_AUSGABEWAHL)->GetCurSel();
    // The lower bound skips the leading item of the screen list: position 0 writes nothing for the
    // screen, but for the other output it stores the first format with owner 1.
    if (output >= (screen ? 1 : 0) && output < m_outputChoices.owners.size()) {
        e.OUTNAME = m_outputChoices.names[output];
        e.OUTUSERNR = screen ? m_outputChoices.owners[output] : 1;
    }
    e.OUTART = screen ? 1 : 0;
    e.FILTERART = IsDlgButtonChecked(IDC_BEREICHSFILTER) ? 1 : 0;

    StoreEntries(m_filters, CAuswertung::kFilterSlots, &e);
    StoreEntries(m_attrFilters, CAuswertung::kAttrSlots, &e);
}

// The record is written before the dialog ends, so the opener finds it complete. m_bApply has to
// be set as well, since it marks this way of closing.
void CDlgAuswertung::OnAuswerten() {
    Store();
    m_bApply = true;
    EndDialog(0);
}

// The controls are stored first, because the archive dialog works on the same record and should
// see what is on the screen. The caller's record is thus changed even if the user evaluates
// nothing afterwards.
void CDlgAuswertung::OnArchiv() {
    Store();
    CDlgArchivAuswertung archive(this);
    archive.m_pDoc = m_pDoc;
    archive.m_pLogIn = m_pLogIn;
    archive.m_pIOLogIn = m_pIOLogIn;
    archive.m_pRecord = m_pAuswertung;
    // Only lent: this dialog keeps ownership and outlives the local archive dialog.
    archive.m_pIO = m_pIOAuswertungen.get();
    // Any other result may have left a different record behind, so the controls are filled again.
    // After a cancel they still show what Store wrote.
    if (archive.DoModal() != IDCANCEL)
        Load();
}
