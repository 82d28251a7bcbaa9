/*
 * Gives the user dialogs their shared access to the connection, the texts and the acting user's
 * name, all taken from m_pIOLogIn and m_pLogIn. The lookups return null or an empty string while
 * those pointers are unset.
 */
#include "UserdeskDialog.h"

#include "LogIn.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

CUserdeskDialog::CUserdeskDialog(const DialogTemplate& dialogTemplate, const char* helpTopic,
                                 QWidget* parent)
    : CTesDialog(dialogTemplate, parent), m_helpTopic(helpTopic) {}

CExDatabase* CUserdeskDialog::DB1() const {
    return m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
}

CTextTable* CUserdeskDialog::Texts() const {
    return m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
}

QString CUserdeskDialog::Msg(int number) const {
    CTextTable* texts = Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

QString CUserdeskDialog::Me() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

// Unlike Msg, this uses Texts() unchecked, so it may be called only once m_pIOLogIn has its texts.
void CUserdeskDialog::SetCaptions(int caption, std::initializer_list<Caption> captions) {
    CTextTable* texts = Texts();
    SetWindowText(texts->GetDlgText4(caption));
    for (const Caption& c : captions)
        SetDlgItemText(c.id, CTextTable::ToWidgetCaption(texts->GetDlgText4(c.text)));
}

bool CUserdeskDialog::OnHelpInfo() {
    // Without a login the first help file, number 0, is used.
    const int file = m_pLogIn ? qMax(0, m_pLogIn->Sprache - 1) : 0;
    ShowHelpTopic(file, QString::fromLatin1(m_helpTopic));
    return true;
}
