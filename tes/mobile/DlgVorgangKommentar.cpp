/*
 * Edits one history event through the row buffer of the lent history table: opening the dialog
 * reads the event into it, OK changes comment and process there and writes them back. The file
 * table holds a text per address and process, which follows the process chosen in the combo box. A
 * combo entry's position is its index into processNumbers, and entry 0 stands for no process. An
 * event of another user sets m_bRefused, which ends the dialog on opening and stops OK from
 * writing.
 */
#include "DlgVorgangKommentar.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "history/IOAkten.h"
#include "history/IOInfoData.h"
#include "templates/VorgangKommentarTemplate.h"

namespace DlgVorgangKommentarLocal {

constexpr int kNotOwnerMessage = 1005;

} // namespace DlgVorgangKommentarLocal

using namespace DlgVorgangKommentarLocal;

CDlgVorgangKommentar::CDlgVorgangKommentar(QWidget* parent)
    : CTesDialog(VorgangKommentarTemplate::kTemplate, parent) {
    MapNotify(IDC_VORGANG, Notify::SelChange, &CDlgVorgangKommentar::OnVorgangSelChange);
}

// Without a text table the result is an empty string, so callers need no check of their own.
QString CDlgVorgangKommentar::Msg(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

bool CDlgVorgangKommentar::ReadOwnEvent() {
    CInfoData* history = m_source.history;
    // An event number below 1 counts as not found, not as refused: the dialog opens with an empty
    // comment.
    if (!history || !m_pLogIn || m_nEventNr < 1)
        return false;
    // Events of one second share their number, also across users: the user's own row first.
    history->SetSelectSuffix(QStringLiteral("AND USERNR = ") + QString::number(m_pLogIn->UserNr));
    if (history->Read(m_nEventNr) == 1)
        return true;
    // A row found only by this second read is taken as someone else's. Its buffers are cleared so
    // that none of its contents stay in the lent table.
    if (history->Read(m_nEventNr) == 1) {
        m_bRefused = true;
        history->ClearBuffers();
    }
    return false;
}

bool CDlgVorgangKommentar::OnInitDialog() {
    CTesDialog::OnInitDialog();
    if (m_pTexts) {
        SetWindowText(Msg(1008));
        SetDlgItemText(IDC_KOMMENT_BOX, CTextTable::ToWidgetCaption(Msg(1009)));
        SetDlgItemText(IDC_VORGANG_BOX, CTextTable::ToWidgetCaption(Msg(1010)));
        SetDlgItemText(IDC_AKTE_BOX, CTextTable::ToWidgetCaption(m_pTexts->GetDlgText5(266)));
        SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(m_pTexts->GetDlgText6(194)));
        SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(Msg(846)));
    }
    auto* processes = Item<CTesComboBox>(IDC_VORGANG);
    processes->ResetContent();
    for (const QString& name : m_source.processNames)
        processes->AddString(name);

    // Has to run before the fields are filled, as comment and process are taken from the row it
    // leaves in the history table.
    const bool read = ReadOwnEvent();
    if (m_bRefused) {
        CServices::Messages().Show(Msg(kNotOwnerMessage), MessageButtons::Ok,
                                   MessageIcon::Information);
        EndDialog(IDCANCEL);
        return false;
    }
    if (m_source.files)
        m_source.files->ReadForAdresse(-1, m_source.tesNr);

    LimitText(IDC_KOMMENT, KommentWidth);
    LimitText(IDC_AKTE, AkteBezWidth);
    SetDlgItemText(IDC_KOMMENT, read ? m_source.history->GetKomment() : QString());
    processes->SetCurSel(0);
    SetDlgItemText(IDC_AKTE, QString());
    EnableDlgItem(IDC_AKTE, false);
    if (read) {
        const int32_t process = m_source.history->VORGANG;
        // Starts at 1 because entry 0 is no process, and stops at the shorter of numbers and combo
        // entries. With the numbers -1, 7, 9 and an event of process 9, entry 2 is selected and
        // its text shown; without a match entry 0 stays and the text field stays locked.
        for (int k = 1; k < m_source.processNumbers.size() && k < processes->GetCount(); ++k) {
            if (m_source.processNumbers.at(k) == process) {
                processes->SetCurSel(k);
                ShowFileOf(k);
                break;
            }
        }
    }
    GotoDlgCtrl(IDC_KOMMENT);
    return false;
}

void CDlgVorgangKommentar::ShowFileOf(int entry) {
    // An entry outside the list, such as -1 for no selection, yields -1 and is handled like "no
    // process".
    const int32_t process = m_source.processNumbers.value(entry, -1);
    // The first entry is no process: it has no personal text to show or store.
    if (process < 1 || !m_source.files) {
        SetDlgItemText(IDC_AKTE, QString());
        EnableDlgItem(IDC_AKTE, false);
        return;
    }
    m_source.files->ReadForAdresse(process, m_source.tesNr);
    SetDlgItemText(IDC_AKTE, m_source.files->GetAkteBez());
    EnableDlgItem(IDC_AKTE, true);
}

void CDlgVorgangKommentar::OnVorgangSelChange() {
    ShowFileOf(Item<CTesComboBox>(IDC_VORGANG)->GetCurSel());
}

void CDlgVorgangKommentar::OnOK() {
    CInfoData* history = m_source.history;
    CIOAkten* files = m_source.files;
    // Checked again at the write: the dialog may have been handed an event that is not the
    // user's.
    if (!history || !m_pLogIn || m_bRefused) {
        EndDialog(IDCANCEL);
        return;
    }
    history->SetKomment(GetDlgItemText(IDC_KOMMENT).left(KommentWidth));
    if (files)
        files->SetTesNr(m_source.tesNr);
    const int entry = Item<CTesComboBox>(IDC_VORGANG)->GetCurSel();
    // No selection and entry 0 both end as -1, which is stored as the event's process.
    const int32_t process = entry >= 0 ? m_source.processNumbers.value(entry, -1) : -1;
    history->SetVorgang(process);
    if (files) {
        files->SetNr(process);
        // The old text is deleted first and saved anew only if there is one, so emptying the field
        // removes the stored text. Address and process number must be set before, as they name the
        // row.
        files->DeleteRow();
        const QString text = GetDlgItemText(IDC_AKTE).left(AkteBezWidth);
        if (process > 0 && !text.isEmpty()) {
            files->SetAkteBez(text);
            files->Save();
        }
    }
    // Comes last, once comment and process are both in the history buffer.
    history->UpdateComment(m_nEventNr);
    EndDialog(IDOK);
}
