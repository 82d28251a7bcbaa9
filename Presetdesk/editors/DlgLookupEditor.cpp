/*
 * Serves several lookup tables with one dialog: a LookupVariants::Variant supplies the template,
 * help topic, texts, columns, limits and the object that reads and writes the rows. An entry has a
 * name and, depending on the variant, a second text and a choice from a combo box. FillChoices
 * runs once, FillList after it and again after every write; m_keys links a list row to its key. A
 * click fills the fields, and Typed turns them back into a LookupRow for new and change. The table
 * stays locked until done.
 */
#include "DlgLookupEditor.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "templates/LookupTemplates.h"

#include <QFontMetrics>
#include <QTreeWidgetItem>

namespace {

namespace lookup {

using namespace LookupTemplates;
using LookupVariants::Choice;
using LookupVariants::Second;

enum Msg {
    kMsgNone = 95,
    kMsgAskDelete = 1011,
    kMsgStatusNever = 537,
    kMsgStatusAlways = 421,
    kMsgStatusIfTitle1 = 546,
};

// A typed text as the checks and the record take it: without leading white space.
QString LeadTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

} // namespace lookup

} // namespace

CDlgLookupEditor::CDlgLookupEditor(const LookupVariants::Variant& variant, QWidget* parent)
    : CPresetdeskDialog(*variant.dialogTemplate, variant.helpTopic, parent), m_variant(variant) {
    using namespace lookup;
    setObjectName(QLatin1String(variant.name));
    // Without a current item the row is -1, and OnClickList then takes nothing as clicked.
    MapNotify(IDC_LISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(IDC_LISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickList(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgLookupEditor::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgLookupEditor::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgLookupEditor::OnLoeschen);
}

CDlgLookupEditor::~CDlgLookupEditor() = default;

// Turns the field text into the separator to store. A single blank stays, two blanks become empty,
// and blank, comma, blank becomes comma, blank. A typed backslash followed by n becomes a line
// break.
QString CDlgLookupEditor::SeparatorTyped(const QString& typed) {
    // One blank is the separator of its own; otherwise the leading blanks are slips.
    QString separator = typed == QLatin1String(" ") ? typed : lookup::LeadTrimmed(typed);
    separator.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return separator;
}

// The counterpart of SeparatorTyped: a stored line break appears as a backslash and n, so storing
// the shown text again gives the same line break.
QString CDlgLookupEditor::SeparatorShown(const QString& stored) {
    QString shown = stored;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return shown;
}

bool CDlgLookupEditor::OnInitDialog() {
    using namespace lookup;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_rows = m_variant.rows(m_pLogIn, m_pIOLogIn);
    // The lock has told the user who holds the table.
    if (m_rows->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Only now may done call Unlock; the exits above leave the flag false.
    m_bLocked = true;
    SetTexts();

    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->setRootIsDecorated(false);
    list->SetWhiteBackground();
    // A column is at least as wide as its title ("Name supplement" does not fit 90 pixels).
    const QFontMetrics metrics(list->font());
    // A title of 100 pixels makes a 90 pixel column 116 wide.
    for (int i = 0; i < m_variant.columnCount; ++i) {
        const LookupVariants::Column& column = m_variant.columns[i];
        const QString title =
            column.source == LookupVariants::Source::Message ? Msg(column.text) : Text(column.text);
        list->InsertColumn(i, title, qMax(column.width, metrics.horizontalAdvance(title) + 16));
    }
    LimitText(IDC_NAME, m_variant.nameLimit);
    if (m_variant.second != Second::None)
        LimitText(IDC_ZWEITER_TEXT, m_variant.secondLimit);
    // Comes before FillList, which turns stored choice numbers into names through the lists built
    // here and selects the first entry.
    FillChoices();
    FillList();
    GotoDlgCtrl(IDC_NAME);
    return false;
}

void CDlgLookupEditor::SetTexts() {
    using namespace lookup;
    const auto* buttons = m_variant.buttons;
    const QString caption = m_variant.captionFromMenu ? Texts()->GetMenuText1(m_variant.caption)
                                                      : Text(m_variant.caption);
    SetWindowText(caption);
    const int ids[] = {IDC_NEU, IDC_AENDERN, IDC_LOESCHEN, IDOK};
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(ids[i], CTextTable::ToWidgetCaption(Text(buttons[i])));
    const int notes[] = {IDC_HINWEIS, IDC_HINWEIS_TEXT, IDC_ZWEITER_TEXT_LABEL};
    // A negative text number means that the variant sets no text for this control. The two arrays
    // belong together by position.
    for (int i = 0; i < 3; ++i)
        if (m_variant.notes[i] >= 0)
            SetDlgItemText(notes[i], Text(m_variant.notes[i]));
}

// m_choiceNumbers, m_choiceNames and the combo box must keep the same order, because Typed uses
// the selected index as an index into m_choiceNumbers. Variants without a choice return before the
// combo box is touched.
void CDlgLookupEditor::FillChoices() {
    using namespace lookup;
    m_choiceNumbers.clear();
    m_choiceNames.clear();
    if (m_variant.choice == Choice::LetterSalutation) {
        m_letterSalutations = LookupRows::Briefanreden(m_pLogIn, m_pIOLogIn);
        for (uint32_t key : m_letterSalutations->Keys()) {
            // A salutation that cannot be read is left out of both lists, which keeps their
            // indexes equal.
            LookupRow row;
            if (!m_letterSalutations->Read(int(key), &row))
                continue;
            m_choiceNumbers << int(key);
            m_choiceNames << row.name;
        }
    } else if (m_variant.choice == Choice::TitleStatus) {
        m_choiceNumbers = {0, 1, 2};
        m_choiceNames = {Msg(kMsgStatusNever), Msg(kMsgStatusAlways), Msg(kMsgStatusIfTitle1)};
    } else {
        return;
    }
    auto* combo = Item<CTesComboBox>(IDC_AUSWAHL);
    combo->ResetContent();
    for (const QString& name : m_choiceNames)
        combo->AddString(name);
}

int CDlgLookupEditor::ChoiceIndex(int choice) const {
    return int(m_choiceNumbers.indexOf(choice));
}

// A letter salutation that is not in the list shows the kMsgNone text; an unknown title status
// shows an empty cell.
QString CDlgLookupEditor::ChoiceText(int choice) const {
    const int index = ChoiceIndex(choice);
    if (index >= 0)
        return m_choiceNames.at(index);
    return m_variant.choice == LookupVariants::Choice::LetterSalutation ? Msg(lookup::kMsgNone)
                                                                        : QString();
}

void CDlgLookupEditor::FillList() {
    using namespace lookup;
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    list->DeleteAllItems();
    m_keys.clear();
    for (uint32_t key : m_rows->Keys()) {
        LookupRow row;
        // A row deleted since the keys were read has no line.
        if (!m_rows->Read(int(key), &row))
            continue;
        const int line = list->InsertItem(-1, row.name);
        // Column 0 is the name. If the second text is shown, it takes column 1 and the choice
        // column 2; otherwise the choice moves up to column 1. The variant's columns must be
        // described in that order.
        int column = 1;
        if (m_variant.secondShown)
            list->SetItemText(line, column++,
                              m_variant.second == Second::Separator ? SeparatorShown(row.second)
                                                                    : row.second);
        if (m_variant.choice != Choice::None)
            list->SetItemText(line, column, ChoiceText(row.choice));
        // Added only for entries that got a line, so a list row is also the index into m_keys.
        m_keys << key;
    }
    SetDlgItemText(IDC_NAME, QString());
    if (m_variant.second != Second::None)
        SetDlgItemText(IDC_ZWEITER_TEXT, QString());
    if (m_variant.choice != Choice::None) {
        // With no entries in the combo box nothing is selected, and Typed then gives choice 0.
        auto* combo = Item<CTesComboBox>(IDC_AUSWAHL);
        combo->SetCurSel(combo->GetCount() > 0 ? 0 : -1);
    }
    m_nClicked = -1;
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    // The numbering of the tables allows no more entries.
    EnableDlgItem(IDC_NEU, m_keys.size() < kMaxEntries);
    EntryTaken();
}

void CDlgLookupEditor::OnClickList(int row) {
    using namespace lookup;
    if (row < 0 || row >= m_keys.size()) {
        m_nClicked = -1;
        return;
    }
    m_nClicked = row;
    LookupRow record;
    // Has to come before CreatedText, which is given neither key nor record and so can only speak
    // of what m_rows already holds.
    m_rows->Read(int(m_keys.at(row)), &record);
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    // The tip belongs to the clicked row only.
    list->SetRowTip(row, m_rows->CreatedText());

    SetDlgItemText(IDC_NAME, record.name);
    if (m_variant.second != Second::None)
        SetDlgItemText(IDC_ZWEITER_TEXT, m_variant.second == Second::Separator
                                             ? SeparatorShown(record.second)
                                             : record.second);
    if (m_variant.choice != Choice::None) {
        const int index = ChoiceIndex(record.choice);
        if (index >= 0)
            Item<CTesComboBox>(IDC_AUSWAHL)->SetCurSel(index);
    }
    EnableDlgItem(IDC_AENDERN, true);
    EnableDlgItem(IDC_LOESCHEN, true);
    EntryTaken();
    GotoDlgCtrl(IDC_NAME);
}

// Builds the record from the fields in the form the variant asks for. The key is 0 for a new entry
// and that of the clicked row for a change. A second text or choice the variant does not have
// keeps its default from LookupRow.
LookupRow CDlgLookupEditor::Typed(int key) const {
    using namespace lookup;
    LookupRow row;
    row.key = key;
    row.name = LeadTrimmed(GetDlgItemText(IDC_NAME));
    if (m_variant.second == Second::Trimmed)
        row.second = LeadTrimmed(GetDlgItemText(IDC_ZWEITER_TEXT));
    else if (m_variant.second == Second::Separator)
        row.second = SeparatorTyped(GetDlgItemText(IDC_ZWEITER_TEXT));
    if (m_variant.choice != Choice::None) {
        const int index = Item<CTesComboBox>(IDC_AUSWAHL)->GetCurSel();
        row.choice = index >= 0 && index < m_choiceNumbers.size() ? m_choiceNumbers.at(index) : 0;
    }
    return row;
}

// Compares with the names as listed, ignoring case, and returns the first match or -1.
int CDlgLookupEditor::RowOfName(const QString& name) const {
    const auto* list = Item<CTesListCtrl>(lookup::IDC_LISTE);
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void CDlgLookupEditor::Highlight(int row) {
    auto* list = Item<CTesListCtrl>(lookup::IDC_LISTE);
    list->clearSelection();
    list->SetSelected(row, true);
    list->scrollToItem(list->topLevelItem(row));
}

void CDlgLookupEditor::OnNeu() {
    const LookupRow row = Typed(0);
    if (row.name.isEmpty())
        return;
    // A second entry of the same name is not made; the first one is shown.
    if (const int existing = RowOfName(row.name); existing >= 0) {
        Highlight(existing);
        return;
    }
    m_rows->Add(row, Me());
    FillList();
}

void CDlgLookupEditor::OnAendern() {
    if (m_nClicked < 0)
        return;
    // The key is looked up before FillList, which rebuilds m_keys and sets m_nClicked to -1.
    const LookupRow row = Typed(int(m_keys.at(m_nClicked)));
    // Unlike "Neu", an empty name is written.
    if (const int existing = RowOfName(row.name); existing >= 0 && existing != m_nClicked) {
        Highlight(existing);
        return;
    }
    // Changing "fax" to "Fax" gets here, since the clicked row may match its own name.
    m_rows->Modify(row, Me());
    FillList();
}

void CDlgLookupEditor::OnLoeschen() {
    if (m_nClicked < 0)
        return;
    // Variants without asksBeforeDelete delete at once; for the others any answer but Yes leaves
    // the entry.
    if (m_variant.asksBeforeDelete &&
        CServices::Messages().Show(Msg(lookup::kMsgAskDelete), MessageButtons::YesNo,
                                   MessageIcon::Question, 0, true) != IDYES)
        return;
    m_rows->Delete(int(m_keys.at(m_nClicked)), Me());
    FillList();
}

// Releases the lock whatever the result is. When OnInitDialog ended early the flag is false, and
// m_rows, which may not exist yet, is not used.
void CDlgLookupEditor::done(int result) {
    if (m_bLocked) {
        m_rows->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
