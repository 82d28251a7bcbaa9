/*
 * Gives the import dialogs numbered messages with filled-in arguments and a message box with a
 * single OK button.
 */
#include "ImportDialog.h"

#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"

QString CImportDialog::Msg(int number, const QStringList& args) const {
    return CTextTable::Format(CUserdeskDialog::Msg(number), args);
}

void CImportDialog::Show(const QString& text) const {
    CServices::Messages().Show(text, MessageButtons::Ok, MessageIcon::Exclamation);
}
