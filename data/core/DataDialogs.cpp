/*
 * Holds one prompt for the whole process and asks it whether an attribute may be deleted, or puts
 * the question itself as a Yes/No message while none is installed.
 */
#include "core/DataDialogs.h"

#include "ExDatabase.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"

namespace {

DataDialogs::AttributeDeletePrompt& DeletePrompt() {
    static DataDialogs::AttributeDeletePrompt prompt;
    return prompt;
}

} // namespace

namespace DataDialogs {

void SetAttributeDeletePrompt(AttributeDeletePrompt prompt) {
    DeletePrompt() = std::move(prompt);
}

bool AskAttributeDelete(long count, CExDatabase* pDB, QString* note) {
    // Cleared before either path, as the message below writes no note and an installed prompt may
    // leave it untouched.
    if (note)
        note->clear();
    if (DeletePrompt())
        return DeletePrompt()(count, pDB, note);
    CTextTable* texts = pDB ? pDB->m_pTexts : nullptr;
    QString text;
    if (texts)
        text = CTextTable::Format(texts->GetMsgText(361), {QString::number(count)}) +
               QStringLiteral("\n\n") + texts->GetDlgText5(239);
    return CServices::Messages().Show(text, MessageButtons::YesNo, MessageIcon::Question) == IDYES;
}

} // namespace DataDialogs
