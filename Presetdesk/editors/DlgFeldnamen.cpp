/*
 * Edits the caption and short caption of fields, one row at a time. Opening checks connection,
 * logon and texts, takes the table lock and fills the list. Choosing a line reads its row into
 * m_record and shows it in the edits; changing or restoring reads that row again, replaces its
 * captions, writes it and refills the list. m_fields holds the field number behind each list line,
 * so both have to be filled together. The lock taken at opening is given back in done.
 */
#include "DlgFeldnamen.h"

#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TesListBox.h"
#include "WaitCursor.h"
#include "admin/IOFeldnamen.h"
#include "core/IOLookupTable.h"
#include "templates/FeldnamenTemplate.h"

#include <QListWidgetItem>

namespace {

namespace feldnamen {

using namespace FeldnamenTemplate;

enum DlgText {
    kTxtCaption = 166,
    kTxtName = 167,
    kTxtShort = 168,
    kTxtChange = 169,
    kTxtOriginal = 170,
    kTxtClose = 171,
};

constexpr int kNameLimit = 40;
constexpr int kShortLimit = 20;
constexpr int kTabStop = 120; // dialog units

} // namespace feldnamen

} // namespace

CDlgFeldnamen::CDlgFeldnamen(QWidget* parent)
    : CPresetdeskDialog(FeldnamenTemplate::kTemplate, "::/pdfelder.htm", parent) {
    using namespace feldnamen;
    MapNotify(IDC_FELDER, Notify::SelChange, &CDlgFeldnamen::OnSelChange);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgFeldnamen::OnAendern);
    MapNotify(IDC_ORIGINAL, Notify::Clicked, &CDlgFeldnamen::OnOriginal);
}

CDlgFeldnamen::~CDlgFeldnamen() = default;

bool CDlgFeldnamen::OnInitDialog() {
    using namespace feldnamen;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOFeldnamen>(DB1());
    // The lock has told the user who holds the table.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bLocked = true;
    // Only language 2 is taken over; any other value of the logon counts as language 1.
    m_nLanguage = m_pLogIn->Sprache == 2 ? 2 : 1;
    SetTexts();
    FillList();
    LimitText(IDC_NAME, kNameLimit);
    LimitText(IDC_KURZNAME, kShortLimit);
    return true;
}

void CDlgFeldnamen::SetTexts() {
    using namespace feldnamen;
    SetCaptions(kTxtCaption, {{IDC_NAME_LABEL, kTxtName},
                              {IDC_KURZNAME_LABEL, kTxtShort},
                              {IDC_AENDERN, kTxtChange},
                              {IDC_ORIGINAL, kTxtOriginal},
                              {IDOK, kTxtClose}});
}

// Rebuilds the list and m_fields side by side and empties both edits, so a write is followed by a
// list without stale text.
void CDlgFeldnamen::FillList() {
    using namespace feldnamen;
    CWaitCursor wait;
    auto* list = Item<CTesListBox>(IDC_FELDER);
    list->ResetContent();
    SetTabStops(IDC_FELDER, {kTabStop});
    QList<uint32_t> numbers;
    m_io->List1(1, numbers);
    m_fields.clear();
    for (uint32_t number : numbers) {
        CFeldname row;
        if (m_io->Read(m_nLanguage, int(number), &row) == 100)
            continue;
        // The tab sets the short caption at the tab stop and also marks the end of the caption for
        // the comparison in OnAendern.
        list->AddString(StripBlanked(row.FeldBez) + QLatin1Char('\t') + StripBlanked(row.FeldKurz));
        m_fields << number;
    }
    // The line that carried the tip is gone; an old number here would make OnSelChange clear the
    // tip of an unrelated line.
    m_nTipLine = -1;
    SetDlgItemText(IDC_NAME, QString());
    SetDlgItemText(IDC_KURZNAME, QString());
    EntryTaken();
}

bool CDlgFeldnamen::ReadSelected() {
    const int line = Item<CTesListBox>(feldnamen::IDC_FELDER)->GetCurSel();
    if (line < 0 || line >= m_fields.size())
        return false;
    return m_io->Read(m_nLanguage, int(m_fields.at(line)), &m_record) != 100;
}

void CDlgFeldnamen::OnSelChange() {
    using namespace feldnamen;
    auto* list = Item<CTesListBox>(IDC_FELDER);
    const int line = list->GetCurSel();
    // A line whose row cannot be found leaves the tip, the edits and m_nTipLine as they are.
    if (!ReadSelected())
        return;
    // The tip belongs to the chosen line only.
    if (QListWidgetItem* previous = list->item(m_nTipLine))
        previous->setToolTip(QString());
    if (QListWidgetItem* item = list->item(line))
        item->setToolTip(m_io->CreatedText(m_record));
    m_nTipLine = line;
    SetDlgItemText(IDC_NAME, StripBlanked(m_record.FeldBez));
    SetDlgItemText(IDC_KURZNAME, StripBlanked(m_record.FeldKurz));
    EntryTaken();
    GotoDlgCtrl(IDC_KURZNAME);
}

void CDlgFeldnamen::OnAendern() {
    using namespace feldnamen;
    auto* list = Item<CTesListBox>(IDC_FELDER);
    const int selected = list->GetCurSel();
    if (selected < 0)
        return;
    const QString caption = GetDlgItemText(IDC_NAME);
    // The tab ends the caption: a caption that only begins like another one is no duplicate.
    const QString prefix = caption + QLatin1Char('\t');
    for (int line = 0; line < list->GetCount(); ++line) {
        // The selected line is not compared with itself, so changing only the case or only the
        // short caption goes through.
        if (line != selected && list->GetText(line).startsWith(prefix, Qt::CaseInsensitive)) {
            // On a clash the selection moves to the line that has the caption, and nothing is
            // written.
            list->SetCurSel(line);
            return;
        }
    }
    // The row is read again before the edits are put into it, so the columns not edited here, such
    // as the original captions, are written back with their current values.
    if (!ReadSelected())
        return;
    m_record.FeldBez = caption;
    m_record.FeldKurz = GetDlgItemText(IDC_KURZNAME);
    m_record.ModifyUser = Me();
    m_record.ModifyDate = CIOLookupTable::Now();
    m_io->Save(&m_record, true);
    FillList();
}

void CDlgFeldnamen::OnOriginal() {
    // The captions come from the stored row and not from the edits; text typed but not saved is
    // lost in the refill.
    if (!ReadSelected())
        return;
    // The delivered captions come back; the stamps stay as they were.
    m_record.FeldBez = m_record.OriginalFeldBez;
    m_record.FeldKurz = m_record.OriginalFeldKurz;
    m_io->SaveAs(&m_record, Me());
    FillList();
}

void CDlgFeldnamen::done(int result) {
    // Without the flag, closing after a failed opening would call Unlock for a lock never gained,
    // possibly through an m_io not yet created.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
