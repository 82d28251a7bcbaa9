/*
 * Builds the call list once when the dialog opens, from the call log the document keeps.
 * OnInitDialog sets the captions and columns, then FillList writes one row per log entry, looking
 * up the address behind it in the document's database. m_pDoc and m_pLogIn have to be set before
 * the dialog opens; without a document the captions stay unset and the list empty.
 */
#include "DlgTelefondaten.h"

#include "CallLog.h"
#include "DialDocument.h"
#include "LogIn.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "templates/TelefondatenTemplate.h"

#include <memory>

namespace DlgTelefondatenLocal {

// The widths are pixels of a font whose average character is 6 pixels wide; they grow with
// the dialog's font, as the template does.
constexpr int kDesignedBaseX = 6;
struct Column {
    int text; // of category 6
    int width;
};
// The position here is the column number FillList writes to, so both must change together. With a
// base of 9 the first width becomes 60 * 9 / 6 = 90.
constexpr Column kColumns[] = {{209, 60},  {210, 120}, {211, 150},
                               {212, 115}, {213, 115}, {214, 125}};

} // namespace DlgTelefondatenLocal

CDlgTelefondaten::CDlgTelefondaten(QWidget* parent)
    : CTesDialog(TelefondatenTemplate::kTemplate, parent) {}

CDlgTelefondaten::~CDlgTelefondaten() = default;

bool CDlgTelefondaten::OnInitDialog() {
    using namespace DlgTelefondatenLocal;
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    auto* list = Item<CTesListCtrl>(IDC_ANRUFE);
    if (texts) {
        SetWindowText(texts->GetDlgText6(206));
        SetDlgItemText(IDC_HINWEIS, texts->GetDlgText6(207));
        SetDlgItemText(IDC_HINWEIS_TEXT, texts->GetDlgText6(208));
        // The template's "Abbrechen" would stay German in English.
        SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText6(128)));
    }
    list->SetWhiteBackground();
    // Columns outlast a refill of the rows; a second initialisation must not append the six again.
    if (list->GetColumnCount() == 0) {
        int index = 0;
        for (const Column& column : kColumns)
            list->InsertColumn(index++, texts ? texts->GetDlgText6(column.text) : QString(),
                               column.width * Units().BaseX() / kDesignedBaseX);
    }
    FillList();
    SetHelpTopic(m_pDoc ? m_pDoc->HelpFile() : 0, QStringLiteral("::/avtel.htm"));
    CTesDialog::OnInitDialog();
    return true;
}

void CDlgTelefondaten::FillList() {
    auto* list = Item<CTesListCtrl>(IDC_ANRUFE);
    // Cleared before the document is tested, so that no old rows remain without one.
    list->DeleteAllItems();
    if (!m_pDoc)
        return;
    CTextTable* texts = m_pDoc->Texts();
    const QString user = m_pLogIn ? m_pLogIn->GetVollerName() : QString();
    std::unique_ptr<CIOAdressen> addresses;
    if (m_pDoc->Database())
        addresses = std::make_unique<CIOAdressen>(m_pDoc->Database());
    for (const CCallLogEntry& call : m_pDoc->CallLog()) {
        // Whatever is not outgoing gets the text of the other direction.
        const int direction = call.direction != CCallLogEntry::Outgoing ? 810 : 811;
        const int row = list->InsertItem(-1, texts ? texts->GetMsgText(direction) : QString());
        list->SetItemText(row, 1, user);
        // An address that cannot be read (none, or gone meanwhile) leaves the contact empty.
        CAdresse address;
        // Number 0 stands for a call without an address and is not looked up. The three-argument
        // arg() replaces all places at once, so a "%2" inside a company name stays text. An empty
        // FIRMA would leave a blank in front, hence the trimming.
        if (call.tesNr != 0 && addresses && addresses->Read(long(call.tesNr), &address))
            list->SetItemText(
                row, 2,
                WithoutLeadingBlanks(
                    QStringLiteral("%1 %2 %3").arg(address.FIRMA, address.VORNAME, address.NAME)));
        list->SetItemText(row, 3, call.start);
        list->SetItemText(row, 4, call.end);
        list->SetItemText(row, 5, call.number);
    }
}
