/*
 * Keeps two lists beside each other, the addresses linked to the shown one and the candidates
 * still free, and rereads both from the link table after links are made or removed. A row's
 * position in a list box is also its index into the number list behind it, so the handlers turn
 * selected rows into address numbers by index and refill only after their loop. The lists of the
 * linked side belong to the caller and are reached through m_links; those of the candidates are
 * the dialog's own. Selecting a linked row brings up its comment and records the row in m_nChosen,
 * which saving the comment relies on.
 */
#include "DlgVerknuepfungen.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesListBox.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/IOSammelpool.h"
#include "history/IOVerknuepfungen.h"
#include "templates/VerknuepfungenTemplate.h"

CDlgVerknuepfungen::CDlgVerknuepfungen(QWidget* parent)
    : CTesDialog(VerknuepfungenTemplate::kTemplate, parent) {
    MapNotify(IDC_VERKNUEPFT, Notify::SelChange, &CDlgVerknuepfungen::OnLinkedSelChange);
    MapNotify(IDC_KANDIDATEN, Notify::SelChange, &CDlgVerknuepfungen::OnCandidateSelChange);
    MapNotify(IDC_VERKNUEPFEN, Notify::Clicked, &CDlgVerknuepfungen::OnVerknuepfen);
    MapNotify(IDC_AUFHEBEN, Notify::Clicked, &CDlgVerknuepfungen::OnAufheben);
    MapNotify(IDC_POOL_VERKNUEPFEN, Notify::Clicked, &CDlgVerknuepfungen::OnPoolVerknuepfen);
    // This handler switches the save button on, so code that fills the comment field itself blocks
    // the field's signals first.
    MapNotify(IDC_KOMMENT, Notify::Changed, &CDlgVerknuepfungen::OnKommentChange);
    MapNotify(IDC_KOMMENT_SPEICHERN, Notify::Clicked, &CDlgVerknuepfungen::OnKommentSpeichern);
}

// The lists the caller passed are emptied before the read, so a failed read leaves them empty
// instead of stale. One loop then appends to them, which keeps entry n of each about the same
// address. A null list is skipped.
bool CDlgVerknuepfungen::ListLinked(const PageLinks& links, QList<QStringList>* columns) {
    if (links.numbers)
        links.numbers->clear();
    if (links.comments)
        links.comments->clear();
    if (links.lines)
        links.lines->clear();
    if (columns)
        columns->clear();
    QList<CIOVerknuepfungen::Candidate> linked;
    if (!links.table || !links.table->ListCandidates(links.tesNr, QString(), true, &linked))
        return false;
    for (const CIOVerknuepfungen::Candidate& c : linked) {
        if (links.numbers)
            links.numbers->append(c.tesNr);
        if (links.comments)
            links.comments->append(c.komment);
        if (links.lines)
            links.lines->append(c.line);
        if (columns)
            columns->append(c.columns);
    }
    return true;
}

bool CDlgVerknuepfungen::OnInitDialog() {
    CTesDialog::OnInitDialog();
    LimitText(IDC_KOMMENT, CIOVerknuepfungen::KommentWidth);
    if (m_pTexts) {
        SetWindowText(m_pTexts->GetDlgText6(293));
        // The two link buttons, for the chosen candidates and for the pool, share text 297.
        for (auto [id, number] : {std::pair{IDC_VERKNUEPFT_BOX, 294},
                                  {IDC_KANDIDATEN_BOX, 295},
                                  {IDC_AUFHEBEN, 296},
                                  {IDC_VERKNUEPFEN, 297},
                                  {IDC_POOL_BOX, 298},
                                  {IDC_POOL_VERKNUEPFEN, 297},
                                  {IDC_KOMMENT_SPEICHERN, 299}})
            SetDlgItemText(id, CTextTable::ToWidgetCaption(m_pTexts->GetDlgText6(number)));
    }
    const int language = m_pTexts ? m_pTexts->GetLanguage() : CServices::Language();
    // The help index counts from 0 and the language from 1: language 2 gives index 1.
    SetHelpTopic(language - 1, QStringLiteral("::/avlink.htm"));
    FillLinked();
    FillCandidates();
    EnableDlgItem(IDC_POOL_VERKNUEPFEN, true);
    return true;
}

// Refills the caller's lists first and then the box from them. The result of ListLinked is not
// looked at here: a failed read shows as an empty box. Without a number list m_nLinked becomes 0,
// and selecting a row then enables neither comment nor unlinking.
void CDlgVerknuepfungen::FillLinked() {
    CWaitCursor wait;
    auto* list = Item<CTesListBox>(IDC_VERKNUEPFT);
    list->ResetContent();
    ListLinked(m_links);
    const QList<int32_t> numbers = m_links.numbers ? *m_links.numbers : QList<int32_t>();
    if (m_links.lines) {
        for (const QString& line : *m_links.lines)
            list->AddString(line);
    }
    if (!numbers.isEmpty()) {
        // The three lists are filled together; these tell a programming fault, not the user's.
        if (list->GetText(0).isEmpty())
            CServices::Messages().Show(QStringLiteral("IC1"));
        if (!m_links.comments || m_links.comments->size() != numbers.size())
            CServices::Messages().Show(QStringLiteral("IC2"));
    }
    m_nLinked = int(numbers.size());
    // Refilling drops the selection, so what acts on a selected row stays off until a selection
    // handler turns it on again.
    for (int id : {IDC_VERKNUEPFEN, IDC_AUFHEBEN, IDC_KOMMENT_SPEICHERN, IDC_KOMMENT})
        EnableDlgItem(id, false);
    m_nChosen = -1;
}

void CDlgVerknuepfungen::FillCandidates() {
    CWaitCursor wait;
    auto* list = Item<CTesListBox>(IDC_KANDIDATEN);
    list->ResetContent();
    // Filled in step with the box, so that row 2 of the box is m_candidates.at(2) when
    // OnVerknuepfen looks it up.
    m_candidates.clear();
    QList<CIOVerknuepfungen::Candidate> found;
    // With false the table is asked for the addresses of that name not linked yet; ListLinked asks
    // with true and no name.
    if (m_links.table)
        m_links.table->ListCandidates(m_links.tesNr, m_links.name, false, &found);
    for (const CIOVerknuepfungen::Candidate& c : found) {
        m_candidates << c.tesNr;
        list->AddString(c.line);
    }
    m_nCandidates = int(m_candidates.size());
    EnableDlgItem(IDC_VERKNUEPFEN, false);
    EnableDlgItem(IDC_AUFHEBEN, false);
}

void CDlgVerknuepfungen::OnLinkedSelChange() {
    auto* list = Item<CTesListBox>(IDC_VERKNUEPFT);
    const int caret = list->currentRow();
    // Must come before the buttons are set below, because FillCandidates switches the unlink
    // button off.
    FillCandidates();
    EnableDlgItem(IDC_KOMMENT_SPEICHERN, false);
    {
        // Showing a comment is no edit of it.
        const QSignalBlocker quiet(GetDlgItem(IDC_KOMMENT));
        SetDlgItemText(IDC_KOMMENT, QString());
    }
    EnableDlgItem(IDC_KOMMENT, false);
    // The current row can be unselected, for instance after it was clicked off; the comment then
    // stays empty and locked.
    if (caret < 0 || !list->GetSel(caret))
        return;
    if (m_links.comments && caret < m_links.comments->size()) {
        const QSignalBlocker quiet(GetDlgItem(IDC_KOMMENT));
        SetDlgItemText(IDC_KOMMENT, m_links.comments->at(caret));
    }
    if (m_nLinked > 0) {
        for (int id : {IDC_KOMMENT_SPEICHERN, IDC_KOMMENT, IDC_AUFHEBEN})
            EnableDlgItem(id, true);
    }
    m_nChosen = caret;
}

void CDlgVerknuepfungen::OnCandidateSelChange() {
    EnableDlgItem(IDC_VERKNUEPFEN, Item<CTesListBox>(IDC_KANDIDATEN)->GetSelCount() > 0);
}

// Writes the link as two rows through the table's one record. With 12 shown and 40 as the other,
// Save writes LTesNr 40 with Nr 12, and Add writes LTesNr 12 with Nr 40. The callers have checked
// that m_links.table is set.
void CDlgVerknuepfungen::Link(int32_t other) {
    CIOVerknuepfungen& table = *m_links.table;
    // A new link starts without a comment, whatever comment was stored last.
    table.SetKomment(QString());
    table.SetLTesNr(other);
    table.SetNr(m_links.tesNr);
    table.Save();
    table.SetLTesNr(m_links.tesNr);
    table.SetNr(other);
    table.Add(false);
}

void CDlgVerknuepfungen::OnVerknuepfen() {
    if (!m_links.table)
        return;
    CWaitCursor wait;
    const QList<int> chosen = Item<CTesListBox>(IDC_KANDIDATEN)->GetSelItems();
    // The boxes are refilled only after the loop, since the row numbers in chosen fit the present
    // m_candidates alone.
    for (int index : chosen) {
        if (index >= 0 && index < m_candidates.size())
            Link(m_candidates.at(index));
    }
    FillLinked();
    FillCandidates();
}

void CDlgVerknuepfungen::OnAufheben() {
    if (!m_links.table || !m_links.numbers)
        return;
    CWaitCursor wait;
    // A copy, so the row numbers keep their meaning until the loop is done; FillLinked empties the
    // caller's list afterwards.
    const QList<int32_t> numbers = *m_links.numbers;
    const QList<int> chosen = Item<CTesListBox>(IDC_VERKNUEPFT)->GetSelItems();
    for (int index : chosen) {
        if (index < 0 || index >= numbers.size())
            continue;
        m_links.table->SetLTesNr(numbers.at(index));
        m_links.table->SetNr(m_links.tesNr);
        m_links.table->DeleteLink();
    }
    FillLinked();
    FillCandidates();
}

void CDlgVerknuepfungen::OnPoolVerknuepfen() {
    if (!m_links.table || !m_pDB || !m_pLogIn)
        return;
    CWaitCursor wait;
    QList<uint32_t> pool;
    CIOSammelpool(m_pDB).List(*m_pLogIn, &pool);
    // Number 0 is skipped as well as the shown address, so a pool of 0, 12 and 40 with 12 shown
    // links only 40.
    for (uint32_t number : pool) {
        // The address itself may lie in the pool; it is linked to no one by that.
        if (int32_t(number) != m_links.tesNr && number > 0)
            Link(int32_t(number));
    }
    FillLinked();
    FillCandidates();
    // Nothing but OnInitDialog enables this button, so the pool can be linked once per opening of
    // the dialog.
    EnableDlgItem(IDC_POOL_VERKNUEPFEN, false);
}

void CDlgVerknuepfungen::OnKommentChange() {
    EnableDlgItem(IDC_KOMMENT_SPEICHERN, true);
}

void CDlgVerknuepfungen::OnKommentSpeichern() {
    // Goes off at once; the next edit of the text turns it on again through OnKommentChange.
    EnableDlgItem(IDC_KOMMENT_SPEICHERN, false);
    EnableDlgItem(IDC_KOMMENT, true);
    if (m_nChosen < 0 || !m_links.table || !m_links.numbers)
        return;
    // m_nChosen indexes both lists, so it must lie inside each of them before a key is read or a
    // comment stored.
    if (!m_links.comments || m_nChosen >= m_links.comments->size() ||
        m_nChosen >= m_links.numbers->size()) {
        CServices::Messages().Show(QStringLiteral("IC3"));
        return;
    }
    const QString text = GetDlgItemText(IDC_KOMMENT).left(CIOVerknuepfungen::KommentWidth);
    CIOVerknuepfungen& table = *m_links.table;
    table.SetNr(m_links.tesNr);
    table.SetLTesNr(m_links.numbers->at(m_nChosen));
    table.SetKomment(text);
    // Only the direction from the shown address takes the comment; the page keeps what is
    // stored.
    if (table.ModifyLink() == 1)
        (*m_links.comments)[m_nChosen] = text;
}
