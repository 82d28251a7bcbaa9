/*
 * Offers the current address's numbers and dials the one picked. FillList builds the rows, a click
 * goes through TakeHitRow into m_strNummer, and OnOK works from that member alone, not from the
 * list. The OK button follows the same member: it is off until a row with a number that may be
 * dialled has been clicked.
 */
#include "DlgTelefonwahl.h"

#include "DialDocument.h"
#include "Dialler.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "lookup/IOKommMedien.h"
#include "lookup/KommMedium.h"
#include "templates/TelefonwahlTemplate.h"

#include <QTreeWidgetItem>

namespace DlgTelefonwahlLocal {

// KOMM1 to KOMM25 by field code.
constexpr int kFirstKommField = 200;
constexpr int kKommCount = 25;
// A kind whose entries are telephone numbers.
constexpr int kDialledKind = 1;
// Compared as whole text with the number shown in the row, so it has to match the document's
// placeholder to the letter, or the bar on dialling fails.
const QString kProtected = QStringLiteral("** DATENSCHUTZ **");

} // namespace DlgTelefonwahlLocal

CDlgTelefonwahl::CDlgTelefonwahl(QWidget* parent)
    : CTesDialog(TelefonwahlTemplate::kTemplate, parent) {
    MapNotify(IDC_NUMMERN, Notify::Clicked, &CDlgTelefonwahl::OnClick);
    MapNotify(IDC_NUMMERN, Notify::DoubleClicked, &CDlgTelefonwahl::OnDblClick);
}

CDlgTelefonwahl::~CDlgTelefonwahl() = default;

bool CDlgTelefonwahl::OnInitDialog() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    auto* list = Item<CTesListCtrl>(IDC_NUMMERN);
    if (texts) {
        SetWindowText(texts->GetMsgText(806));
        SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(texts->GetMsgText(809)));
        SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText6(128)));
    }
    list->SetWhiteBackground();
    if (list->GetColumnCount() == 0) {
        list->InsertColumn(0, texts ? texts->GetMsgText(807) : QString(), 150);
        list->InsertColumn(1, texts ? texts->GetMsgText(808) : QString(), 260);
    }
    FillList();
    // No row counts as chosen at the start, so OK stays off and Enter finds an empty number.
    m_strNummer.clear();
    EnableDlgItem(IDOK, false);
    SetHelpTopic(m_pDoc ? m_pDoc->HelpFile() : 0, QStringLiteral("::/avwahl.htm"));
    CTesDialog::OnInitDialog();
    return true;
}

void CDlgTelefonwahl::FillList() {
    using namespace DlgTelefonwahlLocal;
    auto* list = Item<CTesListCtrl>(IDC_NUMMERN);
    list->DeleteAllItems();
    // Tested from left to right: the address is read only when there is a database, and a failed
    // read leaves the list empty.
    if (!m_pDoc || !m_pDoc->Database() || !m_pDoc->ReadCurrentAddress())
        return;
    CIOKommMedien kinds(m_pDoc->Database());
    CKommMedium kind;
    // Kinds count from 1, so the field codes run from 201 to 225; kind 3 is field 203.
    for (int n = 1; n <= kKommCount; ++n) {
        const QString number = m_pDoc->CurrentFieldText(kFirstKommField + n);
        if (number.isEmpty())
            continue;
        // 1: a name cut to its width, still the kind's row.
        const int read = kinds.Read(n, &kind);
        // The one kind object serves all passes, so its status is looked at only after a read that
        // succeeded.
        if ((read != 0 && read != 1) || kind.KommStatus != kDialledKind)
            continue;
        // A kind without a caption still gets a row, named by its number through text 658.
        QString caption = m_pDoc->FieldCaption(kFirstKommField + n);
        if (caption.isEmpty() && m_pDoc->Texts())
            caption = CTextTable::Format(m_pDoc->Texts()->GetMsgText(658), {QString::number(n)});
        const int row = list->InsertItem(-1, caption);
        list->SetItemText(row, 1, number);
    }
}

// Stores the number of the selected row. On false m_strNummer keeps its earlier value, and the
// callers then leave the OK button alone too, so that both still agree.
bool CDlgTelefonwahl::TakeHitRow() {
    auto* list = Item<CTesListCtrl>(IDC_NUMMERN);
    QTreeWidgetItem* item = list->currentItem();
    // Qt can keep a current item that is no longer selected; such a row is not a hit.
    if (!item || !item->isSelected())
        return false;
    m_strNummer = list->GetItemText(list->indexOfTopLevelItem(item), 1);
    return true;
}

void CDlgTelefonwahl::OnClick() {
    if (TakeHitRow())
        EnableDlgItem(IDOK, m_strNummer != DlgTelefonwahlLocal::kProtected);
}

void CDlgTelefonwahl::OnDblClick() {
    if (!TakeHitRow())
        return;
    // Tested here as well as in OnOK, so that the button shows the right state when the dialog
    // stays open.
    const bool dialable = m_strNummer != DlgTelefonwahlLocal::kProtected;
    EnableDlgItem(IDOK, dialable);
    if (dialable)
        OnOK();
}

void CDlgTelefonwahl::OnOK() {
    // Enter reaches here as well: a protected or missing number is never dialled.
    if (!m_pDoc || m_strNummer.isEmpty() || m_strNummer == DlgTelefonwahlLocal::kProtected)
        return;
    m_pDoc->LogOutgoingCall(m_strNummer);
    // A failed dial is still a call of the log and the history; nothing is said.
    CDialler::Dial(m_strNummer);
    // Recorded under the address that was current when the list was filled, as long as the
    // document has not moved on.
    m_pDoc->AddCurrentEvent(kDialEvent, m_strNummer);
    EndDialog(IDOK);
}
