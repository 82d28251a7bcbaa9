/*
 * Gives the editors short ways to the database, the texts and the user's name, and fills captions
 * from text numbers. Without a login these helpers yield null or an empty string, so a dialog can
 * still be built.
 */
#include "PresetdeskDialog.h"

#include "LogIn.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

CPresetdeskDialog::CPresetdeskDialog(const DialogTemplate& dialogTemplate, const char* helpTopic,
                                     QWidget* parent)
    : CTesDialog(dialogTemplate, parent), m_helpTopic(helpTopic) {}

CExDatabase* CPresetdeskDialog::DB1() const {
    return m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
}

CTextTable* CPresetdeskDialog::Texts() const {
    return m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
}

QString CPresetdeskDialog::Msg(int number) const {
    CTextTable* texts = Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

QString CPresetdeskDialog::Text(int number) const {
    CTextTable* texts = Texts();
    return texts ? texts->GetDlgText5(number) : QString();
}

QString CPresetdeskDialog::Me() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

void CPresetdeskDialog::SetCaptions(int caption, std::initializer_list<Caption> captions) {
    SetWindowText(Text(caption));
    for (const Caption& c : captions)
        SetDlgItemText(c.id, CTextTable::ToWidgetCaption(Text(c.text)));
}

bool CPresetdeskDialog::OnHelpInfo() {
    // Help files count from 0, languages from 1: Sprache 2 gives file 1, while 0, 1 or no login
    // give file 0.
    const int file = m_pLogIn ? qMax(0, m_pLogIn->Sprache - 1) : 0;
    ShowHelpTopic(file, QString::fromLatin1(m_helpTopic));
    return true;
}
