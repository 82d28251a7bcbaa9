/*
 * Collects the text, subject, sender and attachments of a serial message. The sender choice drives
 * the rest: it decides which placeholders are offered and which sender the document loads, and the
 * preview replaces placeholders through that same document. While the preview is on, the typed
 * texts are kept in m_savedText and m_savedSubject. The document's extension-only setting is
 * shared state that the dialog changes while open and puts back in done(). The caller sets m_pDoc
 * and m_nArt before opening and reads the result members after IDOK.
 */
#include "DlgSerienText.h"

#include "DatenTxt.h"
#include "FileDialog.h"
#include "HeldDatabaseFiles.h"
#include "MailDocument.h"
#include "TesComboBox.h"
#include "TextTable.h"
#include "templates/SerienTextTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace DlgSerienTextLocal {

const char* const kDefaultText = "[EmpfAdresse]\r\n\r\n[EmpfxBriefanrede],\r\n\r\n[AbsQFGruss]\r\n"
                                 "[AbsVorname] [AbsName]\r\nTel [AbsTelefon]\r\nFax [AbsTelefax]";

// The filter text from the table, or a plain all-files filter without one, is converted from the
// bar-separated form to the list Qt's file dialogs take.
QStringList Filters(CTextTable* texts) {
    return CTextTable::ToQtFileFilters(texts ? texts->GetMsgText(149)
                                             : QStringLiteral("Alle Dateien (*.*)|*.*||"));
}

} // namespace DlgSerienTextLocal

CDlgSerienText::CDlgSerienText(QWidget* parent)
    : CTesDialog(SerienTextTemplate::kTemplate, parent) {
    MapNotify(IDC_ABSENDER, Notify::SelChange, &CDlgSerienText::OnSenderChange);
    MapNotify(IDC_EIGENE_ABTEILUNG, Notify::Clicked, &CDlgSerienText::FillSenders);
    // A click on the insert button can take the focus away from the field, so the two flags
    // remember which of text and subject had it last. Each handler clears the other flag, so at
    // most one is set.
    MapNotify(IDC_TEXT, Notify::SetFocus, [this] {
        m_bTextFocus = true;
        m_bSubjectFocus = false;
    });
    MapNotify(IDC_BETREFF, Notify::SetFocus, [this] {
        m_bSubjectFocus = true;
        m_bTextFocus = false;
    });
    MapNotify(IDC_EINFUEGEN, Notify::Clicked, &CDlgSerienText::OnInsert);
    MapNotify(IDC_VORSCHAU, Notify::Clicked, &CDlgSerienText::OnPreview);
    MapNotify(IDC_DURCHWAHL, Notify::Clicked, &CDlgSerienText::OnExtensionOnly);
    MapNotify(IDC_ANHAENGEN, Notify::Clicked, &CDlgSerienText::OnAttach);
    MapNotify(IDC_VORLAGE, Notify::Clicked, &CDlgSerienText::OnTemplate);
    // Both choosers are replaceable members that open the real file dialog by default, so other
    // code can supply paths without a dialog.
    m_chooseAttachments = [this](const QStringList& filters) {
        return CFileDialog::OpenFileNames(this, QString(), QString(), filters,
                                          QStringLiteral("Attachments"));
    };
    m_chooseTemplate = [this](const QStringList& filters) {
        return CFileDialog::OpenFileName(this, QString(), QString(), filters,
                                         QStringLiteral("MailTemplates"));
    };
}

CDlgSerienText::~CDlgSerienText() = default;

// Returns false with an empty text if the file cannot be opened or is listed in HeldDatabaseFiles;
// that test comes first, so such a file is never opened here. An empty file succeeds with an empty
// text.
bool CDlgSerienText::ReadLines(const QString& path, QString* text) {
    text->clear();
    QFile file(path);
    if (HeldDatabaseFiles::Contains(path) || !file.open(QIODevice::ReadOnly))
        return false;
    const QString content = DatenTxt::Decode(file.readAll());
    // Read line by line in text mode: CR LF and LF both end a line, each gets a line feed.
    QStringList lines = content.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece, which is no line of its own. So "a\r\nb" and
    // "a\r\nb\r\n" both give "a\nb\n".
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        *text += line + QLatin1Char('\n');
    }
    return true;
}

// The folder's email.txt wins whenever it can be read, even if it is empty. The built-in text is
// used only for an empty folder name or an unreadable file.
QString CDlgSerienText::StartText(const QString& folder) {
    QString text;
    if (!folder.isEmpty() && ReadLines(QDir(folder).filePath(QStringLiteral("email.txt")), &text))
        return text;
    return QString::fromUtf8(DlgSerienTextLocal::kDefaultText);
}

QString CDlgSerienText::TextOf(int id) const {
    return GetDlgItemText(id);
}

void CDlgSerienText::SetTextOf(int id, const QString& text) {
    SetDlgItemText(id, text);
}

bool CDlgSerienText::OnInitDialog() {
    m_attachmentPaths.clear();
    m_attachmentNames.clear();
    SetTextOf(IDC_TEXT, StartText(m_pDoc ? m_pDoc->ProgramFolder() : QString()));

    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (texts) {
        const auto caption = [texts](int n) {
            return CTextTable::ToWidgetCaption(texts->GetDlgText6(n));
        };
        SetWindowText(texts->GetDlgText6(100));
        SetDlgItemText(IDC_BETREFF_TEXT, caption(102));
        SetDlgItemText(IDC_ABSENDER_TEXT, caption(103));
        SetDlgItemText(IDC_ANHANG_TEXT, caption(104));
        SetDlgItemText(IDC_ANHAENGEN, caption(105));
        SetDlgItemText(IDC_EIGENE_ABTEILUNG, caption(106));
        SetDlgItemText(IDC_PLATZHALTER_RAHMEN, caption(107));
        SetDlgItemText(IDC_EINFUEGEN, caption(108));
        SetDlgItemText(IDC_VORSCHAU, caption(109));
        SetDlgItemText(IDOK, caption(110));
        SetDlgItemText(IDCANCEL, caption(111));
        SetDlgItemText(IDC_EIGENKOPIE, caption(197));
        SetDlgItemText(IDC_DURCHWAHL, caption(202));
        SetDlgItemText(IDC_VORLAGE, CTextTable::ToWidgetCaption(texts->GetMsgText(1033)));
        // This list and the two after it are filled in channel order, so the channel code is the
        // index into them.
        for (int n : {351, 377, 623, 685})
            m_pluralNames << texts->GetMsgText(n);
        for (int n : {352, 378, 624, 686})
            m_sendTexts << texts->GetMsgText(n);
        for (int n : {749, 750, 751, 752})
            m_channelNames << texts->GetMsgText(n);
    }
    CheckDlgButton(IDC_EIGENE_ABTEILUNG, 0);
    // Comes after the department box is cleared, because the sender list depends on that box.
    FillSenders();
    CheckDlgButton(IDC_EIGENKOPIE, 1);
    m_nEigenkopie = 1;
    // The document outlives the dialog, so its setting is remembered before it is switched off to
    // match the unchecked box. The flag tells done() that there is something to restore.
    if (m_pDoc) {
        m_bSavedExtensionOnly = m_pDoc->ExtensionOnly();
        m_bRestoreExtensionOnly = true;
        m_pDoc->SetExtensionOnly(false);
    }
    CheckDlgButton(IDC_DURCHWAHL, 0);
    // Only indexes 0 to 3 have names, so with any other m_nArt the general captions set above
    // stay. The lists are filled only with a text table, so texts is not null inside this branch.
    if (m_nArt >= 0 && m_nArt < m_pluralNames.size()) {
        SetWindowText(CTextTable::Format(texts->GetMsgText(594), {m_pluralNames[m_nArt]}));
        SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(m_sendTexts[m_nArt]));
    }
    SetHelpTopic(m_pDoc ? m_pDoc->HelpFile() : 0, QStringLiteral("::/avserie.htm"));
    CTesDialog::OnInitDialog();
    return true;
}

// Runs at the start and on each click on the department box. The selection goes back to the first
// row, so a sender chosen before is not kept.
void CDlgSerienText::FillSenders() {
    m_senderNumbers.clear();
    m_senderNames.clear();
    if (m_pDoc)
        m_pDoc->ListSenders(IsDlgButtonChecked(IDC_EIGENE_ABTEILUNG) != 0, &m_senderNumbers,
                            &m_senderNames);
    auto* combo = Item<CTesComboBox>(IDC_ABSENDER);
    combo->ResetContent();
    // The account owner, if offered, takes row 0 and moves all senders down by one. ChosenSender
    // and OnSenderChange correct for that through this flag.
    m_bAccountOwner = m_pDoc && m_pDoc->AccountOwnerOption();
    if (m_bAccountOwner)
        combo->AddString(m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(350) : QString());
    for (const QString& name : m_senderNames)
        combo->AddString(name);
    combo->SetCurSel(0);
    // Called directly, so the placeholders and the loaded sender match the refilled list without
    // waiting for a notification.
    OnSenderChange();
}

// With the account owner in row 0, row 1 gives index 0, the first sender. The owner's row and an
// empty selection both give an index below 0 and so the result 0, for no sender.
uint32_t CDlgSerienText::ChosenSender() const {
    const int index = Item<CTesComboBox>(IDC_ABSENDER)->GetCurSel() - (m_bAccountOwner ? 1 : 0);
    return index >= 0 && index < m_senderNumbers.size() ? m_senderNumbers[index] : 0;
}

// Rebuilds the placeholder list, sender placeholders before recipient ones, and then has the
// document load the sender, so that a preview uses the sender just chosen.
void CDlgSerienText::OnSenderChange() {
    auto* placeholders = Item<CTesComboBox>(IDC_PLATZHALTER);
    placeholders->ResetContent();
    const int selected = Item<CTesComboBox>(IDC_ABSENDER)->GetCurSel();
    if (m_pDoc) {
        // The account owner has no sender record to fill sender placeholders from.
        if (selected >= (m_bAccountOwner ? 1 : 0))
            for (const QString& name : m_pDoc->SenderPlaceholders())
                placeholders->AddString(name);
        for (const QString& name : m_pDoc->RecipientPlaceholders())
            placeholders->AddString(name);
    }
    placeholders->SetCurSel(0);
    LoadChosenSender();
}

void CDlgSerienText::LoadChosenSender() {
    if (!m_pDoc)
        return;
    const uint32_t sender = ChosenSender();
    // ChosenSender reports no sender as 0, while the document is given -1 for it.
    m_pDoc->LoadSender(sender > 0 ? long(sender) : -1);
}

// Puts the chosen placeholder at the cursor of the field that had the focus last. If neither field
// has had it yet, nothing is inserted.
void CDlgSerienText::OnInsert() {
    auto* placeholders = Item<CTesComboBox>(IDC_PLATZHALTER);
    const int index = placeholders->GetCurSel();
    if (index < 0)
        return;
    const QString name = placeholders->GetLBText(index);
    if (m_bTextFocus) {
        if (auto* text = Item<QPlainTextEdit>(IDC_TEXT)) {
            // Switching undo off makes Qt drop the undo steps so far, so neither the insertion nor
            // the typing before it can be undone. Undo works again for what follows.
            text->setUndoRedoEnabled(false);
            text->textCursor().insertText(name);
            text->setUndoRedoEnabled(true);
        }
    } else if (m_bSubjectFocus) {
        if (auto* subject = Item<QLineEdit>(IDC_BETREFF))
            subject->insert(name);
    }
}

// A toggle: switching on saves the typed texts and shows them with values filled in, switching off
// writes the saved texts back, placeholders included.
void CDlgSerienText::OnPreview() {
    const bool on = IsDlgButtonChecked(IDC_VORSCHAU) != 0;
    // With the preview on, the sender, the insertion, the attachments and OK are locked, since the
    // fields then show replaced text and not the template. The int casts give the mixed enum and
    // constant ids one common type for the list.
    for (int id : {int(IDC_EINFUEGEN), int(IDOK), int(IDC_ABSENDER), int(IDC_ANHAENGEN)})
        EnableDlgItem(id, !on);
    if (!on) {
        SetTextOf(IDC_TEXT, m_savedText);
        SetTextOf(IDC_BETREFF, m_savedSubject);
        return;
    }
    m_savedText = TextOf(IDC_TEXT);
    m_savedSubject = TextOf(IDC_BETREFF);
    if (!m_pDoc)
        return;
    const auto replace = [this](const QString& text) {
        // Sender placeholders are replaced first, and the recipient pass works on that result.
        return m_pDoc->ReplaceRecipientPlaceholders(m_pDoc->ReplaceSenderPlaceholders(text));
    };
    // Multi-line values come with line feeds; the text's lines end in CR LF. The one-line
    // subject shows a line break as a blank.
    QString text = replace(m_savedText);
    // Reducing everything to line feeds first keeps an existing CR LF from turning into CR CR LF
    // in the next step.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString subject = replace(m_savedSubject);
    // The carriage returns go first, so that a CR LF in a value becomes one blank.
    subject.replace(QLatin1Char('\r'), QString());
    subject.replace(QLatin1Char('\n'), QLatin1Char(' '));
    SetTextOf(IDC_TEXT, text);
    SetTextOf(IDC_BETREFF, subject);
}

// Takes effect on the document at once, not only on OK.
void CDlgSerienText::OnExtensionOnly() {
    if (m_pDoc)
        m_pDoc->SetExtensionOnly(IsDlgButtonChecked(IDC_DURCHWAHL) != 0);
}

// A new choice replaces the earlier attachments instead of adding to them.
void CDlgSerienText::OnAttach() {
    m_attachmentPaths.clear();
    m_attachmentNames.clear();
    const QStringList files =
        m_chooseAttachments
            ? m_chooseAttachments(DlgSerienTextLocal::Filters(m_pDoc ? m_pDoc->Texts() : nullptr))
            : QStringList();
    for (const QString& file : files) {
        // Files beyond MaxAttachments are left out, in the order the chooser returned them.
        if (m_attachmentPaths.size() >= MaxAttachments)
            break;
        const QString path = QDir::toNativeSeparators(file).left(MaxPathChars);
        m_attachmentPaths << path;
        m_attachmentNames << QFileInfo(path).fileName();
    }
    if (m_attachmentPaths.isEmpty())
        return;
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    // A single file is shown with its path, several as a text with their number. Without a text
    // table the first path is shown for any number.
    SetDlgItemText(IDC_ANHANG,
                   m_attachmentPaths.size() == 1 || !texts
                       ? m_attachmentPaths.first()
                       : CTextTable::Format(texts->GetMsgText(759),
                                            {QString::number(m_attachmentPaths.size())}));
}

void CDlgSerienText::OnTemplate() {
    const QString path =
        m_chooseTemplate
            ? m_chooseTemplate(DlgSerienTextLocal::Filters(m_pDoc ? m_pDoc->Texts() : nullptr))
            : QString();
    // An empty path means nothing was chosen, and the text typed so far stays.
    if (path.isEmpty())
        return;
    QString text;
    ReadLines(path, &text);
    SetTextOf(IDC_TEXT, text);
}

void CDlgSerienText::OnOK() {
    // With the preview on, OK is disabled; the typed texts are the ones to send.
    m_strText = IsDlgButtonChecked(IDC_VORSCHAU) ? m_savedText : TextOf(IDC_TEXT);
    m_strBetreff = IsDlgButtonChecked(IDC_VORSCHAU) ? m_savedSubject : TextOf(IDC_BETREFF);
    m_nEigenkopie = IsDlgButtonChecked(IDC_EIGENKOPIE) ? 1 : 0;
    // Loads the chosen sender once more before closing, so the document holds it when the caller
    // goes on.
    LoadChosenSender();
    EndDialog(IDOK);
}

// Qt's accept and reject both end in done(), so restoring here covers OK, Cancel and Escape alike.
// The flag is cleared so that a second call does not overwrite a later change to the setting.
void CDlgSerienText::done(int result) {
    if (m_bRestoreExtensionOnly && m_pDoc) {
        m_pDoc->SetExtensionOnly(m_bSavedExtensionOnly);
        m_bRestoreExtensionOnly = false;
    }
    CTesDialog::done(result);
}
