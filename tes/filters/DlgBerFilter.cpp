/*
 * Gives the common filter entry dialog what belongs to a range filter, where an entry is a field
 * with a lower and an upper bound. The entries are kept in the ten slots of the record behind
 * m_pBerFilter, which OnInitDialog has to provide before RecordSlots or RunArchive dereference it.
 * NewEntry proposes bounds, ShowEntry puts them into the two boxes, and EntryFromBoxes takes them
 * back checked, normalised and put in order.
 */
#include "DlgBerFilter.h"

#include "CaseFold.h"
#include "DlgArchiv.h"
#include "FilterDocument.h"
#include "FocusComboBox.h"
#include "Locale.h"
#include "Services.h"
#include "TextTable.h"
#include "filters/IOBerFilter.h"
#include "logon/IOLogIn.h"
#include "templates/BerFilterTemplate.h"

#include <QDate>

#include <utility>

CDlgBerFilter::CDlgBerFilter(QWidget* parent)
    : CFilterEntryDialog(BerFilterTemplate::kTemplate, {128, "::/avberf.htm", 1, {3, 0}}, parent) {}

CDlgBerFilter::~CDlgBerFilter() = default;

bool CDlgBerFilter::OnInitDialog() {
    // Without a logon object m_pIO stays empty, and RunArchive then passes on a null pointer.
    if (m_pIOLogIn)
        m_pIO = std::make_unique<CIOBerFilter>(m_pIOLogIn->GetDB1());
    if (!m_pBerFilter) {
        // Opened without a working record: one of its own, so that nothing is written elsewhere.
        m_pOwnRecord = std::make_unique<CBerFilter>();
        m_pBerFilter = m_pOwnRecord.get();
    }
    // Comes last, so that the record is already in place when the base class asks for its slots.
    return CFilterEntryDialog::OnInitDialog();
}

CFilterEntryDialog::Slots CDlgBerFilter::RecordSlots() {
    CBerFilter& f = *m_pBerFilter;
    // The three lists run in parallel: FELDNR3, VON3 and BIS3 make up one entry. They hold
    // addresses inside the record, so writing through them changes it directly.
    return {
        {&f.FELDNR1, &f.FELDNR2, &f.FELDNR3, &f.FELDNR4, &f.FELDNR5, &f.FELDNR6, &f.FELDNR7,
         &f.FELDNR8, &f.FELDNR9, &f.FELDNR10},
        {&f.VON1, &f.VON2, &f.VON3, &f.VON4, &f.VON5, &f.VON6, &f.VON7, &f.VON8, &f.VON9, &f.VON10},
        {&f.BIS1, &f.BIS2, &f.BIS3, &f.BIS4, &f.BIS5, &f.BIS6, &f.BIS7, &f.BIS8, &f.BIS9,
         &f.BIS10}};
}

void CDlgBerFilter::SetTexts(CTextTable* texts) {
    SetWindowText(texts->GetDlgText6(75));
    const std::pair<int, int> labels[] = {
        {IDC_FELDER_LABEL, 76}, {IDC_ERSTER_LABEL, 77},  {IDC_ZWEITER_LABEL, 78}, {IDC_AENDERN, 79},
        {IDC_FILTERN, 80},      {IDC_ZURUECKSETZEN, 81}, {IDC_ARCHIV, 82},        {IDCANCEL, 83}};
    for (const auto& [id, number] : labels)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
    SetDlgItemText(IDC_BERICHT, CTextTable::ToWidgetCaption(texts->GetMsgText(968)));
}

QList<QPair<QString, int>> CDlgBerFilter::Columns(CTextTable* texts) const {
    return {{texts->GetMsgText(383), 104},
            {texts->GetMsgText(672), 122},
            {texts->GetMsgText(239), 122}};
}

CFilterEntryDialog::Entry CDlgBerFilter::NewEntry(int field) const {
    // Both bounds start with the same proposal, so an unchanged entry covers a single value;
    // fields without a proposal start empty.
    Entry entry{field, QString(), QString()};
    if (field == 4) {
        entry.first = entry.second = QStringLiteral("6");
    } else if (field == 3) {
        entry.first = entry.second = Texts() ? Texts()->GetMsgText(391) : QString();
    } else if (CFilterFields::RangeClass(field) == CFilterFields::Class::Date) {
        entry.first = entry.second = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return entry;
}

void CDlgBerFilter::ShowEntry(const Entry& entry) {
    const std::pair<int, const QString*> boxes[] = {{IDC_ERSTER, &entry.first},
                                                    {IDC_ZWEITER, &entry.second}};
    for (const auto& [id, text] : boxes) {
        CFocusComboBox* box = Box(id);
        box->ResetContent();
        box->EnableTypeAhead(false);
        box->SetWindowText(*text);
        FillListOf(box, entry.field, *text);
    }
}

bool CDlgBerFilter::EntryFromBoxes(Entry& entry) {
    QString lower = Box(IDC_ERSTER)->GetWindowText();
    QString upper = Box(IDC_ZWEITER)->GetWindowText();
    for (const QString& text : {lower, upper}) {
        // Both texts are checked before anything changes: after a refusal the entry and the boxes
        // are as they were.
        if (RefuseNonNumber(Texts(), entry.field, text))
            return false;
    }
    bool swap = false;
    // Bounds are normalised before they are compared, so the order is decided on the form that is
    // kept.
    switch (CFilterFields::RangeClass(entry.field)) {
    case CFilterFields::Class::Date: {
        const QString picture = CServices::Locale().DateFormat();
        lower = CFilterFields::NormaliseDate(lower, picture);
        upper = CFilterFields::NormaliseDate(upper, picture);
        swap = CFilterFields::DateAfter(lower, upper);
        break;
    }
    case CFilterFields::Class::Percentage:
        lower = CFilterFields::NormalisePercentage(lower);
        upper = CFilterFields::NormalisePercentage(upper);
        // Only the whole-number parts count, as the stored form is compared.
        swap = CFilterFields::NormaliseWholeNumber(lower).toInt() >
               CFilterFields::NormaliseWholeNumber(upper).toInt();
        break;
    case CFilterFields::Class::WholeNumber:
        lower = CFilterFields::NormaliseWholeNumber(lower);
        upper = CFilterFields::NormaliseWholeNumber(upper);
        // Compared as numbers, because as text "10" would sort before "9": 10 and 9 as typed
        // become the range 9 to 10.
        swap = lower.toInt() > upper.toInt();
        break;
    default:
        // In the order the databases compare the bounds in, so that "Schä" stays below "Schz".
        swap = CompareGerman(lower, upper) > 0;
        break;
    }
    if (swap)
        std::swap(lower, upper);
    entry.first = lower;
    entry.second = upper;
    Box(IDC_ERSTER)->SetWindowText(QString());
    Box(IDC_ZWEITER)->SetWindowText(QString());
    return true;
}

int CDlgBerFilter::RunArchive() {
    CDlgArchivBerFilter archive(this);
    archive.m_pDoc = m_pDoc;
    archive.m_pLogIn = m_pLogIn;
    archive.m_pIOLogIn = m_pIOLogIn;
    // The archive works on this dialog's own record, not on a copy; being modal, it ends before
    // the borrowed pointers can go.
    archive.m_pRecord = m_pBerFilter;
    archive.m_pIO = m_pIO.get();
    return archive.DoModal();
}
