/*
 * Gives a program's dialogs their texts, user name, help and closing question, all drawn from the
 * two logon pointers the caller sets. While those are null, the getters return null or an empty
 * string.
 */
#include "program/ProgramDialog.h"

#include "LogIn.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

// The topic is kept as a pointer, so the string must outlive the dialog; a literal does.
CProgramDialog::CProgramDialog(const DialogTemplate& dialogTemplate, const char* helpTopic,
                               DialogTexts dialogTexts, QWidget* parent)
    : CTesDialog(dialogTemplate, parent), m_helpTopic(helpTopic), m_dialogTexts(dialogTexts) {}

CExDatabase* CProgramDialog::DB1() const {
    return m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
}

CTextTable* CProgramDialog::Texts() const {
    return m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
}

QString CProgramDialog::Msg(int number) const {
    CTextTable* texts = Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

QString CProgramDialog::Text(int number) const {
    CTextTable* texts = Texts();
    return texts ? (texts->*m_dialogTexts)(number) : QString();
}

QString CProgramDialog::Me() const {
    return m_pLogIn ? m_pLogIn->GetVollerName() : QString();
}

void CProgramDialog::SetCaptions(int caption, std::initializer_list<Caption> captions) {
    SetWindowText(Text(caption));
    for (const Caption& c : captions)
        SetDlgItemText(c.id, CTextTable::ToWidgetCaption(Text(c.text)));
}

bool CProgramDialog::OnHelpInfo() {
    // Languages count from 1 and help files from 0: language 2 opens file 1, and 0 is held at file
    // 0.
    const int file = m_pLogIn ? qMax(0, m_pLogIn->Sprache - 1) : 0;
    ShowHelpTopic(file, QString::fromLatin1(m_helpTopic));
    return true;
}

void CProgramDialog::EntryTaken() {
    m_entry.Take(*this);
}

void CProgramDialog::OnOK() {
    // True from KeepOnClose means the dialog stays open.
    if (!m_entry.KeepOnClose(*this, Msg(CTypedEntry::QuestionMessage)))
        CTesDialog::OnOK();
}
