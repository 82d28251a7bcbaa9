/*
 * Searches notes for a term and lets the user go on from a hit to its note or from all hits to
 * their addresses. OnSuchen fills the list box and two parallel number lists in one pass, and the
 * other handlers use the selected row as index into those lists. Selecting a line reads its note
 * and address again and shows them in the list's tip. Opening a note or taking over the addresses
 * ends the dialog and passes the numbers to the document. Without a document and connection the
 * dialog opens but cannot search.
 */
#include "DlgNotizSuche.h"

#include "ExDatabase.h"
#include "ListTip.h"
#include "LogIn.h"
#include "NotesDocument.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "history/IONotizen.h"
#include "history/Notiz.h"
#include "templates/NotizSucheTemplate.h"

#include <QSet>

#include <utility>

namespace DlgNotizSucheLocal {

using namespace NotizSucheTemplate;

constexpr int kTabStop = 132;

} // namespace DlgNotizSucheLocal

CDlgNotizSuche::CDlgNotizSuche(QWidget* parent)
    : CTesDialog(NotizSucheTemplate::kTemplate, parent) {
    using namespace NotizSucheTemplate;
    MapNotify(IDC_BEGRIFF, Notify::Changed, &CDlgNotizSuche::OnChangeBegriff);
    MapNotify(IDC_SUCHEN, Notify::Clicked, &CDlgNotizSuche::OnSuchen);
    MapNotify(IDC_LISTE, Notify::SelChange, &CDlgNotizSuche::OnSelChange);
    MapNotify(IDC_NOTIZ_OEFFNEN, Notify::Clicked, &CDlgNotizSuche::OnNotizOeffnen);
    MapNotify(IDC_NOTIZLISTE, Notify::Clicked, &CDlgNotizSuche::OnNotizliste);
}

// Defined here because the header only forward-declares the types held by unique_ptr, which must
// be complete to be deleted.
CDlgNotizSuche::~CDlgNotizSuche() = default;

QString CDlgNotizSuche::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

void CDlgNotizSuche::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, NotizSucheTemplate::IDC_BEGRIFF, m_strBegriff);
}

bool CDlgNotizSuche::OnInitDialog() {
    using namespace DlgNotizSucheLocal;
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    CExDatabase* db = m_pDoc ? m_pDoc->FirstConnection() : nullptr;
    m_pNotiz = std::make_unique<CNotiz>();
    m_pAdresse = std::make_unique<CAdresse>();
    // Both readers are created together, so a check of m_pIONotizen covers m_pIOAdressen as well.
    if (db) {
        m_pIONotizen = std::make_unique<CIONotizen>(db);
        m_pIOAdressen = std::make_unique<CIOAdressen>(db);
    }
    SetHelpTopic(login ? login->Sprache - 1 : 0, QStringLiteral("::/avnsuche.htm"));
    SetTexts();
    SetTabStops(IDC_LISTE, {kTabStop});
    if (auto* list = Item<CTesListBox>(IDC_LISTE))
        m_pTip = new CListTip(list);

    EnableDlgItem(IDCANCEL, true);
    for (int id : {int(IDC_SUCHEN), int(IDC_NOTIZ_OEFFNEN), int(IDC_NOTIZLISTE)})
        EnableDlgItem(id, false);
    CTesDialog::OnInitDialog();
    GotoDlgCtrl(IDC_BEGRIFF);
    // Run once by hand so that the search button matches the term already in the field at opening.
    OnChangeBegriff();
    // The focus was set here, and false keeps the dialog from moving it to the first control.
    return false;
}

void CDlgNotizSuche::SetTexts() {
    using namespace NotizSucheTemplate;
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    SetWindowText(texts->GetDlgText6(94));
    const std::pair<int, int> controls[] = {{IDC_BEGRIFF_LABEL, 95},
                                            {IDC_KOPF, 96},
                                            {IDC_SUCHEN, 97},
                                            {IDC_NOTIZ_OEFFNEN, 98},
                                            {IDCANCEL, 99}};
    for (const auto& [id, number] : controls)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
}

void CDlgNotizSuche::OnChangeBegriff() {
    m_strBegriff = GetDlgItemText(NotizSucheTemplate::IDC_BEGRIFF);
    EnableDlgItem(NotizSucheTemplate::IDC_SUCHEN, !m_strBegriff.isEmpty());
}

void CDlgNotizSuche::OnSuchen() {
    using namespace NotizSucheTemplate;
    m_strBegriff = GetDlgItemText(IDC_BEGRIFF);
    // Enter reaches the default button even while it is disabled.
    if (m_strBegriff.isEmpty() || !m_pIONotizen || !m_pDoc || !m_pDoc->LogIn())
        return;
    auto* list = Item<CTesListBox>(IDC_LISTE);
    {
        // The wait cursor covers the query and the filling of the list.
        CWaitCursor wait;
        QList<CNotizZeile> rows;
        m_pIONotizen->QDListSuchInLBox(m_strBegriff, *m_pDoc->LogIn(), &rows);
        // The two number lists and the box are cleared and refilled in step; row n must mean the
        // same note in all three.
        m_arrNotizNr.clear();
        m_arrTesNr.clear();
        if (list)
            list->ResetContent();
        for (const CNotizZeile& row : rows) {
            if (list)
                list->AddString(row.text);
            m_arrNotizNr.append(row.notizNr);
            m_arrTesNr.append(row.tesNr);
        }
    }
    // The tip still describes a line of the previous result.
    if (m_pTip)
        m_pTip->Clear();
    // The address list is offered after any search, even one without hits; opening a note needs a
    // selected line first.
    EnableDlgItem(IDC_NOTIZLISTE, true);
    EnableDlgItem(IDC_NOTIZ_OEFFNEN, false);
}

void CDlgNotizSuche::OnSelChange() {
    using namespace NotizSucheTemplate;
    auto* list = Item<CTesListBox>(IDC_LISTE);
    const int row = list ? list->GetCurSel() : -1;
    // Also keeps the row inside the number lists, which are indexed without a further check below.
    if (row < 0 || row >= m_arrTesNr.size() || !m_pIONotizen || !m_pDoc || !m_pDoc->LogIn())
        return;
    const CLogIn& login = *m_pDoc->LogIn();
    // Read again: the note may have changed since the search.
    m_pIONotizen->Read(m_arrTesNr[row], m_arrNotizNr[row], m_pNotiz.get());
    m_pIOAdressen->Read(m_arrTesNr[row], m_pAdresse.get());
    // PRIVAT 0 shows the note to everyone. With 1 it shows only to an administrator or to the user
    // whose full name equals the stored creator, with blanks stripped before comparing. Any other
    // value hides the text.
    const bool visible =
        m_pNotiz->PRIVAT == 0 ||
        (m_pNotiz->PRIVAT == 1 &&
         (login.Admin == 1 || StripBlanked(m_pNotiz->CreateUser) == login.GetVollerName()));
    QString text;
    if (visible) {
        // The note's text is stored in four parts that follow each other directly.
        text = m_pNotiz->NOTIZ1 + m_pNotiz->NOTIZ2 + m_pNotiz->NOTIZ3 + m_pNotiz->NOTIZ4;
    } else {
        text = Msg(2) + QLatin1Char('\n');
    }
    if (m_pTip) {
        // Red marks the message that stands in place of a hidden text; the address above it is
        // shown in both cases.
        m_pTip->SetColor(visible ? QColor(0, 0, 0) : QColor(255, 0, 0));
        m_pTip->SetTip(row,
                       m_pDoc->FormatInternalAddress(*m_pAdresse) + QStringLiteral("\n\n") + text);
    }
    EnableDlgItem(IDC_NOTIZ_OEFFNEN, true);
}

void CDlgNotizSuche::OnNotizOeffnen() {
    using namespace NotizSucheTemplate;
    auto* list = Item<CTesListBox>(IDC_LISTE);
    const int row = list ? list->GetCurSel() : -1;
    if (row < 0 || row >= m_arrTesNr.size() || !m_pDoc)
        return;
    EndDialog(0);
    // Mode and note number travel in one value: note 7 is passed as kOpenNoteMode + 7.
    m_pDoc->OpenAddressSheet(Msg(133), CNotesDocument::kNotesPage,
                             CNotesDocument::kOpenNoteMode + m_arrNotizNr[row], m_arrTesNr[row]);
}

void CDlgNotizSuche::OnNotizliste() {
    if (!m_pDoc)
        return;
    // Each address once, where its first note stands.
    QList<uint32_t> ids;
    // Several notes may belong to one address: hits at addresses 5, 9, 5 give the list 5, 9. The
    // set answers whether a number was seen, while the list keeps the order.
    QSet<uint32_t> seen;
    for (int32_t tesNr : std::as_const(m_arrTesNr)) {
        if (!seen.contains(uint32_t(tesNr))) {
            seen.insert(uint32_t(tesNr));
            ids.append(uint32_t(tesNr));
        }
    }
    m_pDoc->ShowAddressNumbers(ids);
    EndDialog(1);
}
