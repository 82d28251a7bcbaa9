/*
 * Edits a search filter whose entries join a field with a criterion and a one-letter comparison
 * code, "L", "I", "A" or "S". The base dialog works through the overrides: RecordSlots gives it
 * pointers into the record, NewEntry the starting values, ShowEntry fills the two boxes and
 * EntryFromBoxes reads them back. The comparison box holds only translated texts, so the code is
 * recovered by matching its text against the messages that filled it. The record must be in place
 * before the base initialisation runs, because RecordSlots dereferences it unchecked.
 */
#include "DlgSuchFilter.h"

#include "DlgArchiv.h"
#include "FocusComboBox.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "filters/IOSuchFilter.h"
#include "logon/IOLogIn.h"
#include "templates/SuchFilterTemplate.h"

#include <QDate>

#include <utility>

namespace DlgSuchFilterLocal {

// The fields whose comparison is always exact: address code, kind and level.
bool ExactOnly(int field) {
    return field == 2 || field == 3 || field == 4;
}

// Both bounds belong to the range. ShowEntry does not offer the sound-alike comparison for these
// fields.
bool IsCommunicationField(int field) {
    return field >= 201 && field <= 225;
}

} // namespace DlgSuchFilterLocal

CDlgSuchFilter::CDlgSuchFilter(QWidget* parent)
    : CFilterEntryDialog(SuchFilterTemplate::kTemplate, {124, "::/avsuchf.htm", 0, {2, 3}},
                         parent) {}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
CDlgSuchFilter::~CDlgSuchFilter() = default;

bool CDlgSuchFilter::OnInitDialog() {
    if (m_pIOLogIn)
        m_pIO = std::make_unique<CIOSuchFilter>(m_pIOLogIn->GetDB1());
    if (!m_pSuchFilter) {
        // Opened without a working record: one of its own, so that nothing is written elsewhere.
        m_pOwnRecord = std::make_unique<CSuchFilter>();
        m_pSuchFilter = m_pOwnRecord.get();
    }
    return CFilterEntryDialog::OnInitDialog();
}

// The three lists run in parallel: the same index in each makes up one entry, so the third is
// FELDNR3, KRIT3 and WIE3. The pointers lead into the record itself and are valid only as long as
// it is.
CFilterEntryDialog::Slots CDlgSuchFilter::RecordSlots() {
    CSuchFilter& f = *m_pSuchFilter;
    return {{&f.FELDNR1, &f.FELDNR2, &f.FELDNR3, &f.FELDNR4, &f.FELDNR5, &f.FELDNR6, &f.FELDNR7,
             &f.FELDNR8, &f.FELDNR9, &f.FELDNR10},
            {&f.KRIT1, &f.KRIT2, &f.KRIT3, &f.KRIT4, &f.KRIT5, &f.KRIT6, &f.KRIT7, &f.KRIT8,
             &f.KRIT9, &f.KRIT10},
            {&f.WIE1, &f.WIE2, &f.WIE3, &f.WIE4, &f.WIE5, &f.WIE6, &f.WIE7, &f.WIE8, &f.WIE9,
             &f.WIE10}};
}

QString CDlgSuchFilter::Msg(int number) const {
    return Texts() ? Texts()->GetMsgText(number) : QString();
}

// A function name made up of blanks counts as none.
bool CDlgSuchFilter::HasSoundex() const {
    return m_pLogIn && !m_pLogIn->SoundexFunc.trimmed().isEmpty();
}

void CDlgSuchFilter::SetTexts(CTextTable* texts) {
    SetWindowText(texts->GetDlgText6(129));
    const std::pair<int, int> labels[] = {{IDC_FELDER_LABEL, 130},  {IDC_ERSTER_LABEL, 131},
                                          {IDC_ZWEITER_LABEL, 132}, {IDC_AENDERN, 133},
                                          {IDC_FILTERN, 134},       {IDC_ZURUECKSETZEN, 135},
                                          {IDC_ARCHIV, 136},        {IDCANCEL, 137}};
    for (const auto& [id, number] : labels)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
    SetDlgItemText(IDC_BERICHT, CTextTable::ToWidgetCaption(texts->GetMsgText(968)));
}

QList<QPair<QString, int>> CDlgSuchFilter::Columns(CTextTable* texts) const {
    return {{texts->GetMsgText(383), 104},
            {texts->GetMsgText(640), 132},
            {texts->GetMsgText(692), 102}};
}

// Any code without a case of its own gets the text of "L". That includes "S" when the database has
// no sound-alike function, which matches the row ShowEntry then selects.
QString CDlgSuchFilter::SecondText(const Entry& entry) const {
    if (entry.second == QLatin1String("I"))
        return Msg(644);
    if (entry.second == QLatin1String("S") && HasSoundex())
        return Msg(938);
    if (entry.second == QLatin1String("A"))
        return Msg(CFilterFields::GroupTextNumber(entry.field));
    return Msg(374);
}

// Today's date is written as DD.MM.YYYY, for example "05.03.2024", the ten-character form that
// EntryFromBoxes keeps unchanged.
CFilterEntryDialog::Entry CDlgSuchFilter::NewEntry(int field) const {
    Entry entry{field, QString(), QStringLiteral("L")};
    if (field == 4)
        entry.first = QStringLiteral("6");
    else if (field == 3)
        entry.first = Msg(391);
    else if (CFilterFields::SearchClass(field) == CFilterFields::Class::DatePattern)
        entry.first = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    return entry;
}

void CDlgSuchFilter::ShowEntry(const Entry& entry) {
    CFocusComboBox* criterion = Box(IDC_ERSTER);
    criterion->ResetContent();
    criterion->EnableTypeAhead(false);
    criterion->SetWindowText(entry.first);
    FillListOf(criterion, entry.field, entry.first);

    // The comparisons the field offers, each with its code.
    const int field = entry.field;
    QList<QPair<QString, QString>> ways{{Msg(374), QStringLiteral("L")}};
    if (!DlgSuchFilterLocal::ExactOnly(field))
        ways.append({Msg(644), QStringLiteral("I")});
    if (CFilterFields::HasGroupSearch(field))
        ways.append({Msg(CFilterFields::GroupTextNumber(field)), QStringLiteral("A")});
    if (HasSoundex() && !DlgSuchFilterLocal::ExactOnly(field) &&
        !DlgSuchFilterLocal::IsCommunicationField(field))
        ways.append({Msg(938), QStringLiteral("S")});
    auto* how = Item<CTesComboBox>(IDC_ZWEITER);
    how->ResetContent();
    // Row 0 is "L", which is offered for every field; it stays selected when the entry's code is
    // not among the ways offered.
    int selected = 0;
    for (int i = 0; i < ways.size(); ++i) {
        how->AddString(ways[i].first);
        if (ways[i].second == entry.second)
            selected = i;
    }
    how->SetCurSel(selected);
}

// Returns false for a refused criterion before the entry is touched. Otherwise the code is taken
// from the comparison text first, then the field's class may replace both code and criterion, and
// the exact-only fields have the last word.
bool CDlgSuchFilter::EntryFromBoxes(Entry& entry) {
    QString criterion = Box(IDC_ERSTER)->GetWindowText();
    if (RefuseNonNumber(Texts(), entry.field, criterion))
        return false;
    const QString how = Item<CTesComboBox>(IDC_ZWEITER)->GetWindowText();
    QString code = QStringLiteral("L");
    if (how == Msg(644))
        code = QStringLiteral("I");
    else if (how == Msg(938))
        code = QStringLiteral("S");
    else {
        // The group comparison has a different text depending on the field, but one code. A text
        // that GroupTextNumber returns and this list lacks would be stored as "L".
        for (int group : {151, 152, 153, 154, 212, 213}) {
            if (how == Msg(group))
                code = QStringLiteral("A");
        }
    }
    // The class outranks the user's choice: date patterns are stored with "I", percentages and
    // whole numbers with "L".
    switch (CFilterFields::SearchClass(entry.field)) {
    case CFilterFields::Class::DatePattern:
        // Anything but "DD.MM.YYYY" becomes the pattern of any date.
        if (criterion.size() != 10 ||
            (criterion.at(2) != QLatin1Char('.') && criterion.at(5) != QLatin1Char('.')))
            criterion = QStringLiteral("00.00.0000");
        code = QStringLiteral("I");
        break;
    case CFilterFields::Class::Percentage:
        criterion = CFilterFields::NormalisePercentage(criterion);
        code = QStringLiteral("L");
        break;
    case CFilterFields::Class::WholeNumber:
        criterion = CFilterFields::NormaliseWholeNumber(criterion);
        code = QStringLiteral("L");
        break;
    default:
        break;
    }
    // Has to follow the switch, so that a code set there cannot survive for these fields.
    if (DlgSuchFilterLocal::ExactOnly(entry.field))
        code = QStringLiteral("L");
    entry.first = criterion;
    entry.second = code;
    Box(IDC_ERSTER)->SetWindowText(QString());
    return true;
}

// A single entry without a criterion holds back the whole filter. The loop stops at the first one,
// so the message appears once; a filter without entries passes.
bool CDlgSuchFilter::MayApply() {
    for (const Entry& entry : Entries()) {
        if (entry.first.isEmpty()) {
            CServices::Messages().Show(Msg(939), MessageButtons::Ok, MessageIcon::Exclamation);
            return false;
        }
    }
    return true;
}

// The archive works directly on this dialog's record and database access. Both are only lent, and
// the archive object is gone before they are.
int CDlgSuchFilter::RunArchive() {
    CDlgArchivSuchFilter archive(this);
    archive.m_pDoc = m_pDoc;
    archive.m_pLogIn = m_pLogIn;
    archive.m_pIOLogIn = m_pIOLogIn;
    archive.m_pRecord = m_pSuchFilter;
    archive.m_pIO = m_pIO.get();
    return archive.DoModal();
}
