/*
 * Keeps a list of up to ten filter entries in step with the working record behind it, and hands
 * that record to the evaluation on apply. LoadEntries reads the slots that RecordSlots points at
 * into m_entries, and StoreEntries writes them back. Refresh reloads the entries and rebuilds the
 * list view, the report text and the button states from them. A handler that changes m_entries
 * must therefore call StoreEntries before Refresh, or the change is lost. Derived dialogs supply
 * the slots, texts, columns, defaults and the conversion between an entry and the two boxes.
 */
#include "FilterEntryDialog.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "FilterDocument.h"
#include "FocusComboBox.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace FilterEntryDialogLocal {

// A stored single blank is the records' empty text.
QString Unblank(const QString& text) {
    // Without this a stored blank would show up in the boxes and count as text when criteria are
    // compared or edited.
    return text == QLatin1String(" ") ? QString() : text;
}

// The fields whose value the selection compares as a number.
// The fields whose texts go into the selection statement as numbers.
bool IsNumberField(int field) {
    return field == 4 || (field >= 49 && field <= 52) || field == 54 || field == 55 ||
           (field >= 78 && field <= 80);
}
// The subset of the number fields that takes no decimals: 49 to 52 are numbers too, but may carry
// a fraction.
bool IsWholeNumberField(int field) {
    return field == 4 || field == 54 || field == 55 || (field >= 78 && field <= 80);
}

} // namespace FilterEntryDialogLocal

CFilterEntryDialog::CFilterEntryDialog(const DialogTemplate& dialogTemplate, const Kind& kind,
                                       QWidget* parent)
    : CTesDialog(dialogTemplate, parent), m_kind(kind) {
    MapNotify(IDC_FELDER, Notify::SelChange, &CFilterEntryDialog::OnFieldSelected);
    // A double click reaches OnHinzu even while the button is disabled, so OnHinzu checks the
    // limits itself.
    MapNotify(IDC_FELDER, Notify::DoubleClicked, &CFilterEntryDialog::OnHinzu);
    MapNotify(IDC_HINZU, Notify::Clicked, &CFilterEntryDialog::OnHinzu);
    MapNotify(IDC_ENTFERNEN, Notify::Clicked, &CFilterEntryDialog::OnEntfernen);
    MapNotify(IDC_EINTRAEGE, Notify::Clicked, &CFilterEntryDialog::OnEntryClicked);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CFilterEntryDialog::OnAendern);
    MapNotify(IDC_FILTERN, Notify::Clicked, &CFilterEntryDialog::OnFiltern);
    MapNotify(IDC_ARCHIV, Notify::Clicked, &CFilterEntryDialog::OnArchiv);
    MapNotify(IDC_BERICHT, Notify::Clicked, &CFilterEntryDialog::OnBericht);
}

QWidget* CFilterEntryDialog::CreateControl(const ControlTemplate& control) {
    // Only boxes with an editable text are replaced; a pure drop-down list keeps the control the
    // base class builds.
    if ((control.id == IDC_ERSTER || control.id == IDC_ZWEITER) &&
        control.kind == ControlKind::ComboBox && !(control.style & Ctl::DropDownList)) {
        auto* box = new CFocusComboBox(true, false, this);
        // The list opens on request only, and the letter jump is on only for the fixed lists.
        box->SetNoDropDown(this);
        box->EnableTypeAhead(false);
        return box;
    }
    return CTesDialog::CreateControl(control);
}

CTextTable* CFilterEntryDialog::Texts() const {
    return m_pDoc ? m_pDoc->Texts() : nullptr;
}

CFocusComboBox* CFilterEntryDialog::Box(int id) const {
    return Item<CFocusComboBox>(id);
}

QStringList CFilterEntryDialog::KindList() const {
    return CFilterFields::KindList(m_pDoc ? m_pDoc->AddressKindNames() : QStringList(), Texts());
}

bool CFilterEntryDialog::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CTextTable* texts = Texts();
    if (texts)
        SetTexts(texts);
    // Without a logon the captions are read in language 1.
    const int language = m_pLogIn ? m_pLogIn->Sprache : 1;
    if (m_pIOLogIn)
        m_fields.Load(m_pIOLogIn->GetDB1(), m_pIOLogIn->GetDB3(), language);
    auto* list = Item<CTesListBox>(IDC_FELDER);
    m_rowFields.clear();
    for (int field : m_fields.Offered()) {
        list->AddString(m_fields.Caption(field));
        // Row i of the list box stands for m_rowFields[i], so both are filled in the same pass and
        // the list box must keep this insertion order.
        m_rowFields << field;
    }
    auto* view = Item<CTesListCtrl>(IDC_EINTRAEGE);
    if (texts) {
        int column = 0;
        for (const auto& [title, width] : Columns(texts))
            view->InsertColumn(column++, title, width);
        // The last column takes what the list has left, so that its texts are not cut.
        view->header()->setStretchLastSection(true);
    }
    for (int id : {IDC_ERSTER, IDC_ZWEITER}) {
        if (CFocusComboBox* box = Box(id))
            box->LimitText(TextWidth);
    }
    // Cleared at every start, so that a dialog left without applying cannot report an earlier
    // apply.
    m_bApply = false;
    Refresh();
    EnableDlgItem(IDC_ARCHIV, m_pDoc && m_pDoc->IsFunctionAllowed(m_kind.functionRight));
    // Help file 0 is German, 1 English; without a logged-on user the German one.
    const int helpFile = m_pLogIn && m_pLogIn->UserNr != 0 ? m_pLogIn->Sprache - 1 : 0;
    SetHelpTopic(helpFile, QString::fromLatin1(m_kind.helpTopic));
    return true;
}

// Replaces m_entries with the used slots of the record; field number 0 marks a slot as empty.
void CFilterEntryDialog::LoadEntries() {
    m_entries.clear();
    const Slots record = RecordSlots();
    for (int i = 0; i < MaxEntries; ++i) {
        // Empty slots drop out, so later entries move up.
        if (*record.fields[i] == 0)
            continue;
        m_entries.append({*record.fields[i], FilterEntryDialogLocal::Unblank(*record.first[i]),
                          FilterEntryDialogLocal::Unblank(*record.second[i])});
    }
}

// Writes all ten slots, not just the used ones: with three entries, slots 3 to 9 get field 0 and
// empty texts, which wipes what a removed entry left behind.
void CFilterEntryDialog::StoreEntries() {
    const Slots record = RecordSlots();
    for (int i = 0; i < MaxEntries; ++i) {
        const bool used = i < m_entries.size();
        *record.fields[i] = used ? m_entries[i].field : 0;
        *record.first[i] = used ? m_entries[i].first : QString();
        *record.second[i] = used ? m_entries[i].second : QString();
    }
}

// Rebuilds everything visible from the record and drops the current entry. Callers that want an
// entry to stay current must set m_current afterwards, as OnHinzu does.
void CFilterEntryDialog::Refresh() {
    auto* view = Item<CTesListCtrl>(IDC_EINTRAEGE);
    view->DeleteAllItems();
    LoadEntries();
    m_report.clear();
    for (const Entry& entry : m_entries) {
        const QString caption = m_fields.Caption(entry.field);
        const QString second = SecondText(entry);
        const int row = view->InsertItem(-1, caption);
        view->SetItemText(row, 1, entry.first);
        view->SetItemText(row, 2, second);
        // One line per entry, with tabs between the same three texts the list shows, so the copied
        // report matches the rows.
        m_report += caption + QLatin1Char('\t') + entry.first + QLatin1Char('\t') + second +
                    QLatin1Char('\n');
    }
    m_current = -1;
    EnableDlgItem(IDC_ENTFERNEN, false);
    EnableDlgItem(IDC_AENDERN, false);
    Item<CTesListBox>(IDC_FELDER)->SetCurSel(-1);
    EnableDlgItem(IDC_HINZU, false);
    // With no entries there is nothing to apply, so the button is off until the first one is
    // added.
    EnableDlgItem(IDC_FILTERN, !m_entries.isEmpty());
}

void CFilterEntryDialog::OnFieldSelected() {
    const bool selected = Item<CTesListBox>(IDC_FELDER)->GetCurSel() >= 0;
    EnableDlgItem(IDC_HINZU, selected && m_entries.size() < MaxEntries);
}

// Adds an entry with the defaults of the selected field, then makes it current with the focus in
// the first box, so that the user can type its value straight away.
void CFilterEntryDialog::OnHinzu() {
    const int row = Item<CTesListBox>(IDC_FELDER)->GetCurSel();
    // Ten entries are all the record holds: an eleventh, from a double click, would be lost.
    if (row < 0 || row >= m_rowFields.size() || m_entries.size() >= MaxEntries)
        return;
    m_entries.append(NewEntry(m_rowFields[row]));
    StoreEntries();
    Refresh();
    const int last = int(m_entries.size()) - 1;
    ShowEntry(m_entries[last]);
    auto* view = Item<CTesListCtrl>(IDC_EINTRAEGE);
    view->SetSelected(last, true);
    view->setCurrentItem(view->topLevelItem(last));
    if (CFocusComboBox* lower = Box(IDC_ERSTER)) {
        lower->setFocus(Qt::OtherFocusReason);
        lower->hidePopup();
    }
    EnableDlgItem(IDC_AENDERN, true);
    // Refresh has reset m_current to -1; without this line OnAendern would ignore the new entry.
    m_current = last;
}

void CFilterEntryDialog::OnEntryClicked() {
    auto* view = Item<CTesListCtrl>(IDC_EINTRAEGE);
    QTreeWidgetItem* item = view->currentItem();
    // A click that leaves no current item gives -1 and changes nothing, so the previous entry
    // stays current.
    const int row = item ? view->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= m_entries.size())
        return;
    m_current = row;
    ShowEntry(m_entries[row]);
    EnableDlgItem(IDC_ENTFERNEN, true);
    EnableDlgItem(IDC_AENDERN, true);
}

void CFilterEntryDialog::OnEntfernen() {
    if (m_current < 0 || m_current >= m_entries.size())
        return;
    // The entries behind the removed one move up, and StoreEntries carries that order into the
    // record.
    m_entries.removeAt(m_current);
    StoreEntries();
    Refresh();
}

void CFilterEntryDialog::OnAendern() {
    if (m_current < 0 || m_current >= m_entries.size())
        return;
    // Works on a copy: when EntryFromBoxes refuses the texts, the list and the record keep the old
    // entry.
    Entry entry = m_entries[m_current];
    if (!EntryFromBoxes(entry))
        return;
    m_entries[m_current] = entry;
    StoreEntries();
    Refresh();
}

// Makes the working record the evaluation's filter and closes the dialog. MayApply is asked before
// anything is written, so a refusal leaves the evaluation as it was.
void CFilterEntryDialog::OnFiltern() {
    if (!m_pAuswertung || !MayApply())
        return;
    StoreEntries();
    if (IsDlgButtonChecked(IDC_ZURUECKSETZEN)) {
        // The reset comes before SetOnly, so that the filter entered here is set after the old
        // settings are cleared.
        m_pAuswertung->Clear(CAuswertung::kAttrSlots);
        if (m_pDoc) {
            for (int menu : m_kind.uncheckedMenus)
                m_pDoc->UncheckFilterMenus(menu);
        }
    }
    CAuswertung& e = *m_pAuswertung;
    e.SetOnly(CAuswertung::kFilterSlots, CAuswertung::kInternalOwner, CAuswertung::kInternalName);
    e.FILTERART = m_kind.filterArt;
    // EndDialog gets 0 here, so m_bApply is what tells the opener that the entries are to be
    // applied.
    m_bApply = true;
    EndDialog(0);
}

void CFilterEntryDialog::OnArchiv() {
    // The archive dialog works on the record, so the entries go there first; unless it was
    // cancelled, Refresh then takes over whatever the record holds.
    StoreEntries();
    if (RunArchive() != IDCANCEL)
        Refresh();
}

void CFilterEntryDialog::OnBericht() {
    CopyReport(m_pIOLogIn, Texts(), m_report);
}

// AddString only appends and the box is not emptied here, so the caller has to start with an empty
// one. Fields other than 3 and 4 return early and keep the type-ahead as it was.
void CFilterEntryDialog::FillListOf(CFocusComboBox* box, int field, const QString& text) const {
    QStringList items;
    if (field == 3)
        items = KindList();
    else if (field == 4)
        items = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                 QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    else
        return;
    for (const QString& item : items)
        box->AddString(item);
    int selected = -1;
    if (field == 3) {
        selected = int(items.indexOf(text)); // the kind of exactly that text
    } else {
        const int level = CFilterFields::NormaliseWholeNumber(text).toInt();
        // Level "3" selects row 2; "0", "7" or a text without a number selects nothing.
        selected = level >= 1 && level <= 6 ? level - 1 : -1;
    }
    if (selected >= 0)
        box->SetCurSel(selected);
    box->EnableTypeAhead(true);
}

// Uses the logon's database connection for the clipboard when there is one, otherwise the
// clipboard service; message 305 follows in both cases.
void CFilterEntryDialog::CopyReport(CIOLogIn* logon, CTextTable* texts, const QString& report) {
    if (logon && logon->GetDB1())
        logon->GetDB1()->CopyToClipboard(report);
    else
        CServices::Clipboard().SetText(report);
    CServices::Messages().Show(texts ? texts->GetMsgText(305) : QString(), MessageButtons::Ok,
                               MessageIcon::Information);
}

bool CFilterEntryDialog::RefuseNonNumber(CTextTable* texts, int field, const QString& text) {
    if (!FilterEntryDialogLocal::IsNumberField(field))
        return false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // "3,5" is refused for a whole-number field such as 54 but passes for 49; a lone comma passes
    // for neither. Blanks around the number are ignored.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QRegularExpression& number =
        FilterEntryDialogLocal::IsWholeNumberField(field) ? whole : decimal;
    if (number.match(trimmed).hasMatch())
        return false;
    // The message quotes the text as typed; without a text table the typed text alone is shown.
    const QString message = texts ? CTextTable::Format(texts->GetMsgText(1078), {text}) : text;
    CServices::Messages().Show(message, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}
