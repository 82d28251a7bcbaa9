/*
 * Edits a sort order of up to five fields, with one direction that applies to the first. The combo
 * boxes write straight into the working record m_pSortFilter, where a negative first field number
 * means descending and 0 means no criterion. m_rowFields links combo rows to field numbers, so it
 * and the boxes must be filled in the same order before ShowRecord runs. Sorting sets m_bApply and
 * closes; the archive dialog works on the same record, which is then shown again.
 */
#include "DlgSortFilter.h"

#include "DlgArchiv.h"
#include "FilterDocument.h"
#include "FilterEntryDialog.h"
#include "LogIn.h"
#include "TextTable.h"
#include "filters/Auswertung.h"
#include "filters/IOSortFilter.h"
#include "logon/IOLogIn.h"
#include "templates/SortFilterTemplate.h"

#include <cstdlib>

CDlgSortFilter::CDlgSortFilter(QWidget* parent)
    : CTesDialog(SortFilterTemplate::kTemplate, parent) {
    MapNotifyRange(IDC_KRITERIUM1, IDC_KRITERIUM5, Notify::SelEndOk,
                   [this](int id) { OnCriterion(id); });
    MapNotify(IDC_AUFSTEIGEND, Notify::Clicked, &CDlgSortFilter::OnAufsteigend);
    MapNotify(IDC_ABSTEIGEND, Notify::Clicked, &CDlgSortFilter::OnAbsteigend);
    MapNotify(IDC_SORTIEREN, Notify::Clicked, &CDlgSortFilter::OnSortieren);
    MapNotify(IDC_ARCHIV, Notify::Clicked, &CDlgSortFilter::OnArchiv);
    MapNotify(IDC_BERICHT, Notify::Clicked, &CDlgSortFilter::OnBericht);
}

CDlgSortFilter::~CDlgSortFilter() = default;

// Gives the five separate record fields an index from 0 to 4. The index is not checked, and
// m_pSortFilter must be set, which OnInitDialog ensures.
int32_t* CDlgSortFilter::Criterion(int index) const {
    CSortFilter& f = *m_pSortFilter;
    int32_t* const fields[Criteria] = {&f.FELDNR1, &f.FELDNR2, &f.FELDNR3, &f.FELDNR4, &f.FELDNR5};
    return fields[index];
}

bool CDlgSortFilter::OnInitDialog() {
    CTesDialog::OnInitDialog();
    if (!m_pSortFilter) {
        // Opened without a working record: one of its own, so that nothing is written elsewhere.
        m_pOwnRecord = std::make_unique<CSortFilter>();
        m_pSortFilter = m_pOwnRecord.get();
    }
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (texts) {
        SetWindowText(texts->GetDlgText6(112));
        SetDlgItemText(IDC_GRUPPE, CTextTable::ToWidgetCaption(texts->GetDlgText6(113)));
        for (int i = 0; i < Criteria; ++i)
            SetDlgItemText(IDC_LABEL1 + i,
                           CTextTable::ToWidgetCaption(texts->GetDlgText6(114 + i)));
        const std::pair<int, int> buttons[] = {{IDC_AUFSTEIGEND, 119}, {IDC_ABSTEIGEND, 120},
                                               {IDC_SORTIEREN, 121},   {IDC_ZURUECKSETZEN, 122},
                                               {IDC_ARCHIV, 123},      {IDCANCEL, 124}};
        for (const auto& [id, number] : buttons)
            SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
        SetDlgItemText(IDC_BERICHT, CTextTable::ToWidgetCaption(texts->GetMsgText(968)));
    }
    if (m_pIOLogIn) {
        m_pIO = std::make_unique<CIOSortFilter>(m_pIOLogIn->GetDB1());
        m_fields.Load(m_pIOLogIn->GetDB2(), m_pIOLogIn->GetDB3(), m_pLogIn ? m_pLogIn->Sprache : 1);
    }
    // Row 0 is the entry for no criterion, stored as field 0; the offered fields follow from row 1
    // in the order used for the boxes below.
    m_rowFields = {0};
    for (int field : m_fields.Offered())
        m_rowFields << uint32_t(field);
    const QString none = texts ? texts->GetMsgText(94) : QString();
    for (int id = IDC_KRITERIUM1; id <= IDC_KRITERIUM5; ++id) {
        auto* combo = Item<CTesComboBox>(id);
        combo->AddString(none);
        for (int field : m_fields.Offered())
            combo->AddString(m_fields.Caption(field));
    }
    ShowRecord();
    // Cleared at opening, so that only sorting sets it.
    m_bApply = false;
    EnableDlgItem(IDC_ARCHIV, m_pDoc && m_pDoc->IsFunctionAllowed(126));
    const int helpFile = m_pLogIn && m_pLogIn->UserNr != 0 ? m_pLogIn->Sprache - 1 : 0;
    SetHelpTopic(helpFile, QStringLiteral("::/avsortf.htm"));
    return true;
}

int CDlgSortFilter::RowOf(int32_t field) const {
    // The sign only holds the direction, so -12 and 12 find the same row. A field that is not
    // offered falls back to row 0.
    const int row = int(m_rowFields.indexOf(uint32_t(std::abs(field))));
    return row < 0 ? 0 : row;
}

void CDlgSortFilter::ShowRecord() {
    for (int i = 0; i < Criteria; ++i)
        Item<CTesComboBox>(IDC_KRITERIUM1 + i)->SetCurSel(RowOf(*Criterion(i)));
    // Only a positive first field counts as ascending; with no first criterion the descending box
    // is checked.
    const bool ascending = m_pSortFilter->FELDNR1 > 0;
    CheckDlgButton(IDC_AUFSTEIGEND, ascending ? 1 : 0);
    CheckDlgButton(IDC_ABSTEIGEND, ascending ? 0 : 1);
}

void CDlgSortFilter::OnCriterion(int id) {
    const int row = Item<CTesComboBox>(id)->GetCurSel();
    if (row < 0 || row >= m_rowFields.size())
        return;
    int32_t field = int32_t(m_rowFields[row]);
    // Only the first criterion carries the direction: field 12 is stored as -12 there while
    // descending is checked, and as 12 in the other four boxes.
    if (id == IDC_KRITERIUM1 && IsDlgButtonChecked(IDC_ABSTEIGEND))
        field = -field;
    *Criterion(id - IDC_KRITERIUM1) = field;
}

void CDlgSortFilter::OnAufsteigend() {
    // The two boxes are kept opposite by hand.
    CheckDlgButton(IDC_ABSTEIGEND, IsDlgButtonChecked(IDC_AUFSTEIGEND) ? 0 : 1);
    // Taking the absolute value first makes repeated clicks harmless, and 0 stays 0.
    m_pSortFilter->FELDNR1 = std::abs(m_pSortFilter->FELDNR1);
}

void CDlgSortFilter::OnAbsteigend() {
    CheckDlgButton(IDC_AUFSTEIGEND, IsDlgButtonChecked(IDC_ABSTEIGEND) ? 0 : 1);
    m_pSortFilter->FELDNR1 = -std::abs(m_pSortFilter->FELDNR1);
}

void CDlgSortFilter::OnSortieren() {
    if (!m_pAuswertung)
        return;
    if (IsDlgButtonChecked(IDC_ZURUECKSETZEN)) {
        // Resetting clears the filter and attribute slots of the evaluation and then unchecks the
        // matching menus, if there is a document.
        m_pAuswertung->Clear(CAuswertung::kFilterSlots);
        m_pAuswertung->Clear(CAuswertung::kAttrSlots);
        if (m_pDoc) {
            for (int menu : {0, 2, 3})
                m_pDoc->UncheckFilterMenus(menu);
        }
    }
    // Marks the sort order in the evaluation with a fixed number and name instead of those of a
    // stored one.
    m_pAuswertung->SORTUSERNR = -2;
    m_pAuswertung->SORTNAME = QStringLiteral("***INTERNAL***");
    m_bApply = true;
    EndDialog(0);
}

void CDlgSortFilter::OnArchiv() {
    CDlgArchivSortFilter archive(this);
    archive.m_pDoc = m_pDoc;
    archive.m_pLogIn = m_pLogIn;
    archive.m_pIOLogIn = m_pIOLogIn;
    // The archive gets the working record itself, so the boxes have to be redrawn unless it was
    // cancelled.
    archive.m_pRecord = m_pSortFilter;
    archive.m_pIO = m_pIO.get();
    if (archive.DoModal() != IDCANCEL)
        ShowRecord();
}

void CDlgSortFilter::OnBericht() {
    // The report is the shown text of the five boxes, one per line, including those without a
    // criterion.
    QString report;
    for (int id = IDC_KRITERIUM1; id <= IDC_KRITERIUM5; ++id)
        report += Item<CTesComboBox>(id)->GetWindowText() + QLatin1Char('\n');
    CFilterEntryDialog::CopyReport(m_pIOLogIn, m_pDoc ? m_pDoc->Texts() : nullptr, report);
}
