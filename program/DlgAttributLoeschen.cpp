/*
 * Asks for confirmation and a note before an attribute is deleted. The installed prompt sets the
 * count and the connection, runs the dialog and gives the note back to the data classes on IDOK.
 */
#include "program/DlgAttributLoeschen.h"

#include "ExDatabase.h"
#include "TextTable.h"
#include "core/DataDialogs.h"
#include "program/templates/AttributLoeschenTemplate.h"

CDlgAttributLoeschen::CDlgAttributLoeschen(QWidget* parent)
    : CTesDialog(AttributLoeschenTemplate::kTemplate, parent) {}

bool CDlgAttributLoeschen::OnInitDialog() {
    CTesDialog::OnInitDialog();
    LimitText(IDC_NOTIZ, MaxNoteLength);
    // Without a connection or its text table, the dialog keeps the texts of its template.
    CTextTable* texts = m_pDB ? m_pDB->m_pTexts : nullptr;
    if (texts) {
        SetWindowText(texts->GetDlgText5(238));
        SetDlgItemText(IDC_FRAGE, texts->GetDlgText5(239));
        SetDlgItemText(IDC_NOTIZ_LABEL, texts->GetDlgText5(240));
        SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(texts->GetDlgText5(241)));
        SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText5(242)));
        SetDlgItemText(IDC_ANZAHL,
                       CTextTable::Format(texts->GetMsgText(361), {QString::number(m_lAnzahl)}));
    }
    return true;
}

void CDlgAttributLoeschen::OnOK() {
    // Read here only, so m_strNotiz stays empty when the user cancels.
    m_strNotiz = GetDlgItemText(IDC_NOTIZ);
    EndDialog(IDOK);
}

bool CDlgAttributLoeschen::OnHelpInfo() {
    // Help file 0 is German, 1 English, after the language of the connection's texts.
    const int language = m_pDB && m_pDB->m_pTexts ? m_pDB->m_pTexts->GetLanguage() : 1;
    // Language 1 gives help file 0 and language 2 gives 1; without texts it is the German one.
    ShowHelpTopic(language - 1, QStringLiteral("::/pdattr.htm"));
    return true;
}

void InstallAttributeDeleteDialog() {
    DataDialogs::SetAttributeDeletePrompt([](long count, CExDatabase* pDB, QString* note) {
        CDlgAttributLoeschen dialog;
        dialog.m_lAnzahl = int32_t(count);
        dialog.m_pDB = pDB;
        if (dialog.DoModal() != IDOK)
            return false;
        // Reached only after IDOK: a cancelled dialog leaves the caller's string untouched, and a
        // caller may pass null.
        if (note)
            *note = dialog.m_strNotiz;
        return true;
    });
}
