#include "DlgBriefe.h"

#include "DlgKontaktHistorie.h"
#include "LetterDocument.h"
#include "LetterFolders.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/IOPellform.h"
#include "logon/IOLogIn.h"
#include "output/IOAFormate.h"
#include "templates/BriefeTemplate.h"

#include <QEvent>
#include <QMouseEvent>

namespace DlgBriefeLocal {

constexpr int kEmptySenderMessage = 97;
constexpr int kLetterFileFormats = 2;
constexpr int kTemplateColumnWidth = 250;
constexpr int kFileNotWritten = 298;
constexpr int kTemplateNotOpened = 1053;
// The formats a letter is saved in, for its contact history: a name ending in ".ott" makes a
// template, any other a text document (IWordDocument::SaveAs).
constexpr int kTextDocumentFormat = 1465;
constexpr int kTextTemplateFormat = 1466;

} // namespace DlgBriefeLocal

using namespace DlgBriefeLocal;

CDlgBriefe::CDlgBriefe(QWidget* parent) : CTesDialog(BriefeTemplate::kTemplate, parent) {
    MapNotify(IDC_ALLE, Notify::Clicked, &CDlgBriefe::OnAlle);
    MapNotify(IDC_EIGENE_ABTEILUNG, Notify::Clicked, &CDlgBriefe::OnEigeneAbteilung);
    MapNotify(IDC_ALLGEMEIN, Notify::Clicked, &CDlgBriefe::OnAllgemein);
    MapNotify(IDC_PERSOENLICH, Notify::Clicked, &CDlgBriefe::OnPersoenlich);
}

CDlgBriefe::~CDlgBriefe() = default;

bool CDlgBriefe::OnInitDialog() {
    CTesDialog::OnInitDialog();
    m_pPellform = std::make_unique<CPellform>();
    auto* list = Item<CTesListCtrl>(IDC_VORLAGEN);
    // Which row a click hits, also a click beside the rows.
    list->viewport()->installEventFilter(this);
    m_bSingle = m_pDoc->MarkedNumbers().size() == 1;

    CTextTable* texts = m_pDoc->Texts();
    const int count = int(m_pDoc->MarkedNumbers().size());
    SetWindowText(texts->GetMsgText(831) +
                  CTextTable::Format(texts->GetMsgText(m_bSingle ? 829 : 828),
                                     {QString::number(m_bSingle ? 1 : count)}));
    SetDlgItemText(IDC_ABSENDER_TEXT, texts->GetMsgText(832));
    SetDlgItemText(IDC_ABSENDER2_TEXT, texts->GetMsgText(833));
    SetDlgItemText(IDC_EIGENE_ABTEILUNG, CTextTable::ToWidgetCaption(texts->GetMsgText(834)));
    SetDlgItemText(IDC_ALLE, CTextTable::ToWidgetCaption(texts->GetMsgText(835)));
    SetDlgItemText(IDC_VORLAGEN_TEXT, texts->GetMsgText(836));
    SetDlgItemText(IDC_FORMAT_TEXT, texts->GetMsgText(837));
    SetDlgItemText(IDC_ALLGEMEIN, CTextTable::ToWidgetCaption(texts->GetMsgText(848)));
    SetDlgItemText(IDC_PERSOENLICH, CTextTable::ToWidgetCaption(texts->GetMsgText(849)));
    SetDlgItemText(IDC_KONTAKTHISTORIE, CTextTable::ToWidgetCaption(texts->GetMsgText(925)));
    SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(texts->GetMsgText(845)));
    SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetMsgText(846)));
    SetDlgItemText(IDC_HINWEIS1, m_bSingle ? QString() : texts->GetMsgText(869));
    SetDlgItemText(IDC_HINWEIS2, m_bSingle ? QString() : texts->GetMsgText(870));
    SetDlgItemText(IDC_HINWEIS3, m_bSingle ? QString() : texts->GetMsgText(871));

    CheckDlgButton(IDC_EIGENE_ABTEILUNG, 0);
    CheckDlgButton(IDC_ALLE, 1);
    CheckDlgButton(IDC_PERSOENLICH, 0);
    CheckDlgButton(IDC_ALLGEMEIN, 1);

    // With right 153 and without 155 the contact history is enforced: checked and locked.
    const bool history = m_pDoc->IsFunctionAllowed(153);
    CheckDlgButton(IDC_KONTAKTHISTORIE,
                   history && (m_pDoc->IsFunctionAllowed(154) || !m_pDoc->IsFunctionAllowed(155)));
    EnableDlgItem(IDC_KONTAKTHISTORIE, history && m_pDoc->IsFunctionAllowed(155));

    if (auto* formats = Item<CTesComboBox>(IDC_FORMAT)) {
        formats->ResetContent();
        QStringList names;
        CIOAFormate io(m_pDoc->IOLogIn()->GetDB1(), m_pDoc->LogIn());
        io.List(&names, kLetterFileFormats);
        for (const QString& name : names)
            formats->AddString(name);
        formats->SetCurSel(names.isEmpty() ? -1 : 0);
    }
    EnableDlgItem(IDC_FORMAT, !m_bSingle);

    FillTemplateList();
    FillSenderLists();

    const CLogIn* login = m_pDoc->LogIn();
    SetHelpTopic(login && login->UserNr != 0 ? login->Sprache - 1 : 0,
                 QStringLiteral("::/avbriefe.htm"));
    return true;
}

void CDlgBriefe::FillTemplateList() {
    auto* list = Item<CTesListCtrl>(IDC_VORLAGEN);
    list->DeleteAllItems();
    list->setColumnCount(0);
    list->InsertColumn(0, m_pDoc->Texts()->GetMsgText(m_bSingle ? 826 : 827), kTemplateColumnWidth);

    // A sender that cannot be read leaves the record empty: the shipped examples are listed.
    CIOPellform io(m_pDoc->IOLogIn()->GetDB1());
    io.Read(-1, m_pPellform.get());
    if (IsDlgButtonChecked(IDC_PERSOENLICH))
        io.Read(io.FindTesNrOfUser(*m_pDoc->LogIn()), m_pPellform.get());
    m_strTemplateFolder = LetterFolders::TemplateFolder(
        m_bSingle ? m_pPellform->brief : m_pPellform->sbrief, !m_bSingle);
    for (const QString& file : LetterFolders::TemplateFiles(m_strTemplateFolder))
        list->InsertItem(-1, file);
    m_nHitRow = -1;
    EnableDlgItem(IDOK, false);
}

void CDlgBriefe::FillSenderLists() {
    m_senderNumbers.clear();
    m_senderNames.clear();
    CIOPellform io(m_pDoc->IOLogIn()->GetDB1());
    io.ListFor(*m_pDoc->LogIn(), &m_senderNumbers, &m_senderNames,
               IsDlgButtonChecked(IDC_EIGENE_ABTEILUNG) != 0);
    m_senderNumbers.prepend(uint32_t(-1));
    m_senderNames.prepend(m_pDoc->Texts()->GetMsgText(kEmptySenderMessage));
    for (int id : {IDC_ABSENDER, IDC_ABSENDER2}) {
        auto* box = Item<CTesListBox>(id);
        box->ResetContent();
        for (const QString& name : m_senderNames)
            box->AddString(name);
        box->SetCurSel(0);
    }
}

void CDlgBriefe::OnAlle() {
    CheckDlgButton(IDC_EIGENE_ABTEILUNG, !IsDlgButtonChecked(IDC_ALLE));
    FillSenderLists();
}

void CDlgBriefe::OnEigeneAbteilung() {
    CheckDlgButton(IDC_ALLE, !IsDlgButtonChecked(IDC_EIGENE_ABTEILUNG));
    FillSenderLists();
}

void CDlgBriefe::OnAllgemein() {
    CheckDlgButton(IDC_ALLGEMEIN, 1);
    CheckDlgButton(IDC_PERSOENLICH, 0);
    FillTemplateList();
}

void CDlgBriefe::OnPersoenlich() {
    CheckDlgButton(IDC_PERSOENLICH, 1);
    CheckDlgButton(IDC_ALLGEMEIN, 0);
    FillTemplateList();
}

bool CDlgBriefe::eventFilter(QObject* watched, QEvent* event) {
    auto* list = Item<CTesListCtrl>(IDC_VORLAGEN);
    if (list && watched == list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = list->itemAt(press->position().toPoint());
        m_nHitRow = item ? list->indexOfTopLevelItem(item) : -1;
        if (m_nHitRow >= 0)
            EnableDlgItem(IDOK, true);
    }
    return CTesDialog::eventFilter(watched, event);
}

int32_t CDlgBriefe::SelectedSender(int listId) const {
    const int index = Item<CTesListBox>(listId)->GetCurSel();
    return index >= 0 && index < m_senderNumbers.size() ? int32_t(m_senderNumbers[index]) : -1;
}

void CDlgBriefe::OnOK() {
    if (m_nHitRow < 0)
        return;
    if (Run())
        EndDialog(IDOK);
}

bool CDlgBriefe::Run() {
    CTextTable* texts = m_pDoc->Texts();
    m_strDocName.clear();
    m_strDocFolder.clear();
    const int32_t sender1 = SelectedSender(IDC_ABSENDER);
    const int32_t sender2 = SelectedSender(IDC_ABSENDER2);
    if (IsDlgButtonChecked(IDC_KONTAKTHISTORIE)) {
        CDlgKontaktHistorie history(this);
        history.m_pDoc = m_pDoc;
        history.m_nWordDocument = 1;
        history.m_nSender1 = sender1 >= 0 ? sender1 : m_pPellform->tesnr;
        if (sender2 >= 0)
            history.m_nSender2 = sender2;
        // "Dokument nicht verknüpfen" leaves only the contact history out: a name the user
        // chose is still where the letter is saved.
        history.DoModal();
        m_strDocName = history.m_strDocName;
        m_strDocFolder = history.m_strDocFolder;
    }
    // The word processor's own security settings are left alone: the letter needs none of
    // them changed.

    std::shared_ptr<IWordApplication> word = m_pDoc->ConnectWord();
    if (!word) {
        CServices::Messages().Show(texts->GetMsgText(847), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return true;
    }
    CWaitCursor wait;
    if (!word->ChangeFileOpenDirectory(m_strTemplateFolder)) {
        word = m_pDoc->ReconnectWord();
        if (!word)
            return false;
    }

    const QList<uint32_t>& marked = m_pDoc->MarkedNumbers();
    const QString formatName = Item<CTesComboBox>(IDC_FORMAT)->currentText();
    if (!m_bSingle && !m_pDoc->WriteFormatFile(formatName))
        return false;

    const QString templatePath =
        m_strTemplateFolder + Item<CTesListCtrl>(IDC_VORLAGEN)->GetItemText(m_nHitRow, 0);
    std::shared_ptr<IWordDocuments> documents = word->Documents();
    if (!documents)
        return false;
    if (!documents->Add(templatePath, false)) {
        // Not a template the word processor reads (a document of another program, a damaged
        // file): the user can choose another one.
        CServices::Messages().Show(texts->GetMsgText(kTemplateNotOpened), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return false;
    }
    std::shared_ptr<IWordDocument> document = word->ActiveDocument();
    if (!document || !word->ScreenUpdating(false))
        return false;

    QList<int32_t> tesNrs;
    for (uint32_t tesNr : marked)
        tesNrs << int32_t(tesNr);
    if (m_bSingle) {
        // An address that cannot be read any more leaves the buffer empty: its placeholders
        // are removed, as those of empty fields are.
        m_pDoc->LeseAdresse(long(marked.first()));
        if (!ReplacePlaceholders(*m_pDoc, *document, 0, false))
            return false;
    } else {
        // The word processor here has no merge of its own to run later: the serial letter gets
        // one section per address now, with the recipients' values.
        QList<CWordReplacements> recipients;
        if (!RecipientReplacements(*m_pDoc, *document, marked, &recipients) ||
            !document->SerialLetter(recipients))
            return false;
    }

    // "<leer>" (-1) loads the global sender record and no sender address.
    m_pDoc->LeseQFAdresse(sender1);
    if (!ReplacePlaceholders(*m_pDoc, *document, 1, false))
        return false;
    m_pDoc->LeseQFAdresse(sender2);
    if (!ReplacePlaceholders(*m_pDoc, *document, 1, true))
        return false;

    // The event names the file only once the letter is in it. A letter that cannot be saved
    // is still shown, from the folder of unsaved documents, so that nothing of it is lost.
    QString historyText = QStringLiteral(" ");
    if (!m_strDocName.isEmpty()) {
        const QString path = m_strDocFolder + m_strDocName;
        if (document->SaveAs(path))
            historyText = path;
        else
            CServices::Messages().Show(
                CTextTable::Format(texts->GetMsgText(kFileNotWritten), {path}), MessageButtons::Ok,
                MessageIcon::Exclamation);
    }
    if (m_bSingle)
        m_pDoc->RecordEvent(tesNrs, SingleLetterEvent, historyText);
    else
        m_pDoc->RecordEvent(
            tesNrs, SerialLetterEvent,
            texts->GetMsgText(historyText.endsWith(QLatin1String(".ott"), Qt::CaseInsensitive)
                                  ? kTextTemplateFormat
                                  : kTextDocumentFormat) +
                QStringLiteral(": '") + historyText + QStringLiteral("'"));
    m_pDoc->RefreshEvents();
    return true;
}
