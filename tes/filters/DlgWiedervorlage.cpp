/*
 * Lists the notes, documents and addresses due for follow-up, and lets the user end a follow-up or
 * open what it belongs to. Two parallel arrays hold a code and an address number for each row: a
 * positive code is a note number, a negative one a negated document number, and 0 means the
 * address itself. OnSelChange reads the row's records into shared members and sets the buttons;
 * OnWVAus later works on those same records. The rows come from SetDueRows if it was called
 * beforehand, otherwise from DueRows.
 */
#include "DlgWiedervorlage.h"

#include "ExDatabase.h"
#include "ListTip.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "NotesDocument.h"
#include "Services.h"
#include "Shell.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "history/Dokument.h"
#include "history/IODokumente.h"
#include "history/IONotizen.h"
#include "history/Notiz.h"
#include "templates/WiedervorlageTemplate.h"

#include <utility>

namespace DlgWiedervorlageLocal {

using namespace WiedervorlageTemplate;

constexpr int kTabStop = 132;

} // namespace DlgWiedervorlageLocal

CDlgWiedervorlage::CDlgWiedervorlage(QWidget* parent)
    : CTesDialog(WiedervorlageTemplate::kTemplate, parent) {
    using namespace WiedervorlageTemplate;
    MapNotify(IDC_LISTE, Notify::SelChange, &CDlgWiedervorlage::OnSelChange);
    MapNotify(IDC_WV_AUS, Notify::Clicked, &CDlgWiedervorlage::OnWVAus);
    MapNotify(IDC_OEFFNEN, Notify::Clicked, &CDlgWiedervorlage::OnOeffnen);
    MapNotify(IDC_WIEDERVORLAGELISTE, Notify::Clicked, &CDlgWiedervorlage::OnWiedervorlageliste);
}

CDlgWiedervorlage::~CDlgWiedervorlage() = default;

QString CDlgWiedervorlage::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

bool CDlgWiedervorlage::OnInitDialog() {
    using namespace DlgWiedervorlageLocal;
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    CExDatabase* db = m_pDoc ? m_pDoc->FirstConnection() : nullptr;
    m_pNotiz = std::make_unique<CNotiz>();
    m_pDokument = std::make_unique<CDokument>();
    m_pAdresse = std::make_unique<CAdresse>();
    // The three access objects are created together or not at all, so OnSelChange needs to test
    // only one of them.
    if (db) {
        m_pIONotizen = std::make_unique<CIONotizen>(db);
        m_pIODokumente = std::make_unique<CIODokumente>(db);
        m_pIOAdressen = std::make_unique<CIOAdressen>(db);
    }
    SetHelpTopic(login ? login->Sprache - 1 : 0, QStringLiteral("::/avwv.htm"));
    SetTabStops(IDC_LISTE, {kTabStop});

    auto* list = Item<CTesListBox>(IDC_LISTE);
    m_arrCode.clear();
    m_arrTesNr.clear();
    // Rows handed over by SetDueRows are used once: the exchange empties the member, so a further
    // run would query the database again. An empty list that was handed over still counts as given
    // and causes no query.
    const QList<CNotizZeile> rows =
        m_dueRows ? *std::exchange(m_dueRows, std::nullopt) : DueRows(m_pDoc);
    for (const CNotizZeile& row : rows) {
        if (list)
            list->AddString(row.text);
        // The arrays are indexed by list row, so the list box has to keep its lines in the order
        // in which they are added.
        m_arrCode.append(row.notizNr);
        m_arrTesNr.append(row.tesNr);
    }
    // Nothing due: the dialog is never shown.
    if (m_arrCode.isEmpty()) {
        EndDialog(0);
        return false;
    }

    SetTexts();
    if (list)
        m_pTip = new CListTip(list);
    EnableDlgItem(IDCANCEL, true);
    // Both buttons wait for a selection, because only OnSelChange reads the records and decides on
    // the rights.
    EnableDlgItem(IDC_WV_AUS, false);
    EnableDlgItem(IDC_OEFFNEN, false);
    return CTesDialog::OnInitDialog();
}

// A missing document, login or connection gives an empty list, the same result as when nothing is
// due.
QList<CNotizZeile> CDlgWiedervorlage::DueRows(CNotesDocument* doc) {
    QList<CNotizZeile> rows;
    CLogIn* login = doc ? doc->LogIn() : nullptr;
    CExDatabase* db = doc ? doc->FirstConnection() : nullptr;
    if (login && db) {
        CWaitCursor wait;
        CIONotizen(db).ListWVInLBox(*login, &rows);
    }
    return rows;
}

void CDlgWiedervorlage::SetDueRows(QList<CNotizZeile> rows) {
    m_dueRows = std::move(rows);
}

void CDlgWiedervorlage::SetTexts() {
    using namespace WiedervorlageTemplate;
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    SetWindowText(texts->GetDlgText6(171));
    const std::pair<int, int> controls[] = {{IDC_KOPF, 172},
                                            {IDC_OEFFNEN, 173},
                                            {IDC_WV_AUS, 174},
                                            {IDCANCEL, 175},
                                            {IDC_WIEDERVORLAGELISTE, 171}};
    for (const auto& [id, number] : controls)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
}

// Also gives -1 for a row beyond the arrays, so callers can index both of them after testing for a
// negative value.
int CDlgWiedervorlage::SelectedRow() const {
    auto* list = Item<CTesListBox>(WiedervorlageTemplate::IDC_LISTE);
    const int row = list ? list->GetCurSel() : -1;
    return row >= 0 && row < m_arrCode.size() ? row : -1;
}

// An administrator, the creator or the user whose number the follow-up carries may end it. The
// creator is stored as a name and is therefore compared with the full name. The document and its
// login must exist; OnSelChange makes sure of the login before it asks.
bool CDlgWiedervorlage::MayEnd(const QString& creator, int32_t wvUserNr) const {
    const CLogIn& login = *m_pDoc->LogIn();
    return login.Admin == 1 || StripBlanked(creator) == login.GetVollerName() ||
           wvUserNr == login.UserNr;
}

// Any value of privat other than 0 restricts reading to the creator and administrators. The user a
// follow-up is assigned to is not among them, so someone may be allowed to end a follow-up without
// being able to read its text.
bool CDlgWiedervorlage::MayRead(int privat, const QString& creator) const {
    const CLogIn& login = *m_pDoc->LogIn();
    return privat == 0 || login.Admin == 1 || StripBlanked(creator) == login.GetVollerName();
}

void CDlgWiedervorlage::OnSelChange() {
    using namespace WiedervorlageTemplate;
    const int row = SelectedRow();
    if (row < 0 || !m_pIOAdressen || !m_pDoc->LogIn())
        return;
    const int32_t code = m_arrCode[row];
    const int32_t tesNr = m_arrTesNr[row];
    m_pIOAdressen->Read(tesNr, m_pAdresse.get());
    // Only the note and document branches turn this on again, according to the user's rights; for
    // an address row it stays off.
    EnableDlgItem(IDC_WV_AUS, false);

    QString text;
    if (code > 0) {
        m_pIONotizen->Read(tesNr, code, m_pNotiz.get());
        EnableDlgItem(IDC_WV_AUS, MayEnd(m_pNotiz->CreateUser, m_pNotiz->WVUSERNR));
        // A text the user may not read is replaced by a message, which the tip shows in red.
        const bool visible = MayRead(m_pNotiz->PRIVAT, m_pNotiz->CreateUser);
        text = visible ? m_pNotiz->NOTIZ1 + m_pNotiz->NOTIZ2 + m_pNotiz->NOTIZ3 + m_pNotiz->NOTIZ4
                       : CTextTable::Format(Msg(27), {QStringLiteral("\n"), QStringLiteral("\n")});
        m_pTip->SetColor(visible ? QColor(0, 0, 0) : QColor(255, 0, 0));
    } else if (code < 0) {
        // Negating the code restores the document number: code -17 reads document 17.
        m_pIODokumente->Read(tesNr, -code, m_pDokument.get());
        EnableDlgItem(IDC_WV_AUS, MayEnd(m_pDokument->CreateUser, m_pDokument->WVUSERNR));
        const bool visible = MayRead(m_pDokument->PRIVAT, m_pDokument->CreateUser);
        text = visible ? m_pDokument->NOTIZ : Msg(772);
        m_pTip->SetColor(visible ? QColor(0, 0, 0) : QColor(255, 0, 0));
    }
    m_pTip->SetTip(row, m_pDoc->FormatInternalAddress(*m_pAdresse) + QStringLiteral("\n\n") + text);

    SetDlgItemText(IDC_OEFFNEN, CTextTable::ToWidgetCaption(Msg(code == 0  ? 129
                                                                : code > 0 ? 539
                                                                           : 774)));
    EnableDlgItem(IDC_OEFFNEN, true);
}

// Ends the follow-up on the record that OnSelChange read last; the sign of the row's code tells
// whether that is the note or the document. An address row has neither, so nothing happens.
void CDlgWiedervorlage::OnWVAus() {
    const int row = SelectedRow();
    // The button's rights were decided at the selection; a press it refused does nothing.
    if (row < 0 || !IsDlgItemEnabled(WiedervorlageTemplate::IDC_WV_AUS))
        return;
    // The line stays until the list is built again.
    if (m_arrCode[row] > 0)
        m_pIONotizen->EndFollowUp(m_pNotiz.get());
    else if (m_arrCode[row] < 0)
        m_pIODokumente->EndFollowUp(m_pDokument.get());
}

void CDlgWiedervorlage::OnOeffnen() {
    using Doc = CNotesDocument;
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Code and address number are copied before the dialog ends, so the steps after it do not
    // depend on the list or its selection.
    const int32_t code = m_arrCode[row];
    const int32_t tesNr = m_arrTesNr[row];
    EndDialog(1);
    // The sheet takes the address's lock itself when it loads it: a lock taken here first
    // would make the sheet find the address held.
    const QString caption = Msg(133);
    if (code > 0) {
        // The note's number travels inside the mode: note 5 is requested as kOpenNoteMode + 5.
        m_pDoc->OpenAddressSheet(caption, Doc::kNotesPage, Doc::kOpenNoteMode + code, tesNr);
    } else if (code == 0) {
        m_pDoc->OpenAddressSheet(caption, Doc::kAddressPage, 0, tesNr);
    } else {
        m_pDoc->OpenAddressSheet(caption, Doc::kDocumentsPage, 0, tesNr);
        // The sheet is opened first and stays open even if the file is then refused or cannot be
        // found in the records.
        OpenDocumentFile(tesNr, -code);
    }
}

// Checks the right to read once more, since OnSelChange enables the open button for every kind of
// row, readable or not. The record is read into a local, which leaves m_pDokument alone. A record
// that cannot be read ends the call without a message, a private one with a message.
void CDlgWiedervorlage::OpenDocumentFile(long tesNr, int32_t dokNr) {
    CDokument document;
    if (!m_pIODokumente || !m_pIODokumente->Read(int32_t(tesNr), dokNr, &document))
        return;
    if (!MayRead(document.PRIVAT, document.CreateUser)) {
        CServices::Messages().Show(Msg(772), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // The two parts are joined without a separator, so PATH has to bring its own at the end.
    const QString path = StripBlanked(document.PATH) + StripBlanked(document.FILENAME);
    if (path.isEmpty())
        return;
    OpenDocumentOrTell(path, Msg(299));
}

void CDlgWiedervorlage::OnWiedervorlageliste() {
    if (m_pDoc)
        m_pDoc->ShowFollowUpAddresses();
    // Ends with 1, as OnOeffnen does, whereas a dialog with nothing due ends with 0.
    EndDialog(1);
}
