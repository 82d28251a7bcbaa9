// The letter and template commands and the connection to the word processor.

#include "TesLetters.h"

#include "DialogResults.h"
#include "DlgBriefe.h"
#include "DlgKontaktHistorie.h"
#include "DlgWordVorlagen.h"
#include "FileDialog.h"
#include "LetterFolders.h"
#include "MessageBox.h"
#include "OdtApplication.h"
#include "Services.h"
#include "Shell.h"
#include "TextTable.h"

#include <QDir>
#include <QFileInfo>

namespace TesLettersLocal {

constexpr int kDocumentNotOpened = 302;
constexpr int kFileNotOpened = 1292;
constexpr int kNoProgramForDocument = 1462;

} // namespace TesLettersLocal

CTesLetters::CTesLetters(std::unique_ptr<CLettersHost> host) : m_host(std::move(host)) {}

CTesLetters::~CTesLetters() = default;

QString CTesLetters::Msg(int number) const {
    CTextTable* texts = m_host->Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

QString CTesLetters::AskLetterFile(const QString& title, const QString& proposed,
                                   const QString& filter, const QString& suffix) {
    CFileDialog dialog(nullptr, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // A bare name opens where the last letter went, else in the user's documents, never in
    // the folder the program was started in.
    const QString kind = QStringLiteral("Letters");
    dialog.setDirectory(QFileInfo(proposed).isAbsolute() ? LetterFolders::SaveFolder(proposed)
                                                         : CFileDialog::StartFolder(kind));
    dialog.selectFile(QFileInfo(proposed).fileName());
    dialog.setNameFilters(CTextTable::ToQtFileFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    CFileDialog::RememberFolder(kind, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

QString CTesLetters::ChooseDocumentFile(const QString& title, const QString& proposed,
                                        const QString& filter) const {
    if (m_chooseLetterFile)
        return m_chooseLetterFile(title, proposed, filter);
    return AskLetterFile(title, proposed, filter, QString());
}

std::shared_ptr<IWordApplication> CTesLetters::ConnectWord() {
    if (!m_pWord)
        m_pWord = m_createWord ? m_createWord() : COdtApplication::Create();
    return m_pWord;
}

std::shared_ptr<IWordApplication> CTesLetters::ReconnectWord() {
    m_pWord.reset();
    return ConnectWord();
}

bool CTesLetters::BringWordForward() {
    using namespace TesLettersLocal;
    if (!m_pWord)
        return true;
    if (!m_pWord->Visible(true) || !m_pWord->ScreenUpdating(true)) {
        if (!ReconnectWord())
            CServices::Messages().Show(m_host->Texts()->GetMsgText(847), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
        return true;
    }
    // Documents are files here: showing one opens it in the desktop's office program, which
    // may be missing or refuse the file.
    std::shared_ptr<IWordDocument> document = m_pWord->ActiveDocument();
    if (document && !document->Show()) {
        // Named when there was a file to open; without one there is nothing to name.
        const QString shown = document->ShownName();
        CServices::Messages().Show(
            shown.isEmpty() ? m_host->Texts()->GetMsgText(kDocumentNotOpened)
                            : CTextTable::Format(m_host->Texts()->GetMsgText(kFileNotOpened),
                                                 {QDir::toNativeSeparators(shown)}),
            MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    // Handed over, but the desktop names no program for it: where it lies, not that it will
    // appear.
    if (document && !CServices::Shell().HasProgramFor(QUrl::fromLocalFile(document->ShownName()))) {
        CServices::Messages().Show(
            CTextTable::Format(Msg(kNoProgramForDocument),
                               {QDir::toNativeSeparators(document->ShownName())}),
            MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    return true;
}

void CTesLetters::OnBriefe() {
    if (!m_host->TakeMarkedNumbers(619))
        return;
    CDlgBriefe dialog(m_host->Window());
    dialog.m_pDoc = m_host.get();
    if (m_host->WasLoggedOff() || dialog.DoModal() != IDOK)
        return;
    // The hint to look for the word processor's window only where there is one to look for.
    if (BringWordForward())
        CServices::Messages().Show(Msg(971), MessageButtons::Ok, MessageIcon::Information);
}

void CTesLetters::OnWordVorlagen() {
    CDlgWordVorlagen dialog(m_host->Window());
    dialog.m_pDoc = m_host.get();
    if (m_host->WasLoggedOff() || dialog.DoModal() != IDOK)
        return;
    BringWordForward();
}

bool CTesLetters::RunContactHistoryDialog(int wordDocument, long sender1, long sender2,
                                          QString* path) {
    path->clear();
    CDlgKontaktHistorie dialog(m_host->Window());
    dialog.m_pDoc = m_host.get();
    dialog.m_nWordDocument = wordDocument;
    dialog.m_nSender1 = int32_t(sender1);
    dialog.m_nSender2 = int32_t(sender2);
    if (dialog.DoModal() != IDOK || dialog.m_strDocName.isEmpty())
        return false;
    *path = dialog.m_strDocFolder + dialog.m_strDocName;
    return true;
}
