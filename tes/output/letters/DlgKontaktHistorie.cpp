/*
 * The dialog runs in steps gated by m_strDocName: OnInitDialog clears it, OnSpeichernUnter fills
 * it from a save dialog, and EnableSteps unlocks the linking controls and OK while it is not
 * empty. OnOK then creates the file and, once that has worked, hands one note per row to WriteRow,
 * which reads most other values from the controls itself. Senders' rows carry a header that
 * describes the recipients, recipients' rows one that names the senders. m_pDoc must be set before
 * the dialog is initialised, because the texts, the database and the marked addresses all come
 * from it.
 */
#include "DlgKontaktHistorie.h"

#include "DateTimeEditCtrl.h"
#include "LetterDocument.h"
#include "LetterFolders.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "address/IOPellform.h"
#include "admin/IOAdminUser.h"
#include "history/IODokumente.h"
#include "logon/IOLogIn.h"
#include "templates/KontaktHistorieTemplate.h"

#include <QFile>

namespace DlgKontaktHistorieLocal {

// The last date that "yyyyMMdd" can hold, so in a text comparison it sorts behind the real
// follow-up dates.
const QString kNoFollowUp = QStringLiteral("99991231");
const QString kBlockOrder = QStringLiteral("pgs");
// The combo box shows 1 to 6, while WriteRow stores the index, 0 to 5.
constexpr int kLevels = 6;
constexpr int kAlleMessage = 747;

// Each "\r" of a header ends a line as the notes show it.
QString WithLineEnds(QString text) {
    // The text must not hold "\r\n" yet: that would become "\r\n\n". SenderHeader therefore
    // converts its address block separately and appends it afterwards.
    return text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
}

} // namespace DlgKontaktHistorieLocal

using namespace DlgKontaktHistorieLocal;

CDlgKontaktHistorie::CDlgKontaktHistorie(QWidget* parent)
    : CTesDialog(KontaktHistorieTemplate::kTemplate, parent) {
    MapNotify(IDC_SPEICHERN_UNTER, Notify::Clicked, &CDlgKontaktHistorie::OnSpeichernUnter);
}

QWidget* CDlgKontaktHistorie::CreateControl(const ControlTemplate& control) {
    // OnInitDialog and FollowUpDate look this field up as a CDateTimeEditCtrl, so it has to be
    // created as one here.
    if (control.id == IDC_VORLAGE)
        return CDateTimeEditCtrl::FromTemplate(control, this);
    return CTesDialog::CreateControl(control);
}

// Base "Haus 7/b" at 14:07:09 on 5 March 2024 gives "Haus7b_05032024_140709.odt" for a
// word-processor document. The seconds keep names proposed for the same address apart.
QString CDlgKontaktHistorie::DefaultFileName(const QString& base, const QDateTime& time,
                                             bool word) {
    // The base comes from address data: reduced so that the name cannot leave its folder.
    return CTextTable::Format(
        word ? QStringLiteral("%s_%s.odt") : QStringLiteral("%s_%s.txt"),
        {LetterFolders::SafeFileBase(base), time.toString(QStringLiteral("ddMMyyyy_HHmmss"))});
}

QString CDlgKontaktHistorie::SenderHeader(int addresses, const QString& din5008) {
    // Only a single document names its recipient: block "A\nB" gives
    // "Einzeldokument\r\nan:\r\nA\r\nB". For any other count din5008 is ignored and the number
    // stands in its place.
    if (addresses == 1) {
        QString block = din5008;
        block.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return WithLineEnds(QStringLiteral("Einzeldokument\ran:\r")) + block;
    }
    return WithLineEnds(
        CTextTable::Format(QStringLiteral("Seriendokument mit insgesamt %d Empfängern\r"),
                           {QString::number(addresses)}));
}

QString CDlgKontaktHistorie::RecipientHeader(int addresses, const QString& sender1,
                                             const QString& sender2) {
    // A missing sender name is passed as empty text and leaves its line blank: "A" and "" give
    // "von:", "A" and then blank lines before the note.
    if (addresses == 1)
        return WithLineEnds(CTextTable::Format(QStringLiteral("Einzeldokument\rvon:\r%s\r%s\r\r"),
                                               {sender1, sender2}));
    return WithLineEnds(CTextTable::Format(
        QStringLiteral("Seriendokument mit insgesamt %d Empfängern\rvon:\r%s\r%s\r"),
        {QString::number(addresses), sender1, sender2}));
}

bool CDlgKontaktHistorie::OnInitDialog() {
    CTesDialog::OnInitDialog();
    // This limits the typed note alone. OnOK puts a header in front of it, so WriteRow has to cut
    // the sum again.
    LimitText(IDC_NOTIZ, NoteLimit);
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE)) {
        levels->ResetContent();
        for (int i = 1; i <= kLevels; ++i)
            levels->AddString(QString::number(i));
        levels->SetCurSel(kLevels - 1);
    }
    const QList<uint32_t>& marked = m_pDoc->MarkedNumbers();
    // Decides whether OnSpeichernUnter builds the proposed name from the one marked address or
    // from a plain "S".
    m_bSingle = marked.size() == 1;

    CTextTable* texts = m_pDoc->Texts();
    m_userNumbers.clear();
    if (auto* users = Item<CTesComboBox>(IDC_BENUTZER)) {
        users->ResetContent();
        QStringList names;
        CIOAdminUser io(m_pDoc->IOLogIn()->GetDB1(), m_pDoc->LogIn());
        io.List2(&m_userNumbers, &names);
        // This entry goes in before the names, so combo index i belongs to m_userNumbers[i - 1].
        // OnOK relies on that shift, and nothing may reorder the list after it is filled.
        users->AddString(texts->GetMsgText(kAlleMessage));
        for (const QString& name : names)
            users->AddString(name);
        // No user is preselected; OnOK turns an index of -1 into user number 0, the same as for
        // the first entry.
        users->SetCurSel(-1);
    }

    // The logged-in user's own address stands in only when the caller named neither sender. This
    // must come before EnableSteps, which reads both numbers to decide about the sender box.
    if (m_nSender1 <= 0 && m_nSender2 <= 0) {
        CIOPellform pellform(m_pDoc->IOLogIn()->GetDB1());
        m_nSender1 = pellform.FindTesNrOfUser(*m_pDoc->LogIn());
    }
    CheckDlgButton(IDC_EMPFAENGER, 1);
    CheckDlgButton(IDC_ABSENDER, 1);
    CDateTimeEditCtrl::SetFormat(QStringLiteral("dd.MM.yyyy"));
    if (auto* date = Item<CDateTimeEditCtrl>(IDC_VORLAGE))
        date->SetTime();
    SetDlgItemText(IDC_PFAD, QString());
    // Cleared before EnableSteps, so that the dialog opens with the linking step and OK disabled.
    m_strDocName.clear();
    m_strDocFolder.clear();
    EnableSteps();

    SetWindowText(texts->GetDlgText6(198));
    SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText6(200)));
    SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(texts->GetDlgText6(201)));
    SetDlgItemText(IDC_PRIVAT, CTextTable::ToWidgetCaption(texts->GetDlgText6(31)));
    SetDlgItemText(IDC_STUFE_TEXT, texts->GetDlgText6(20));
    SetDlgItemText(IDC_VORLAGE_TEXT, texts->GetDlgText6(22));
    SetDlgItemText(IDC_BENUTZER_TEXT, texts->GetDlgText6(24));
    SetDlgItemText(IDC_SCHRITT1, texts->GetMsgText(838));
    SetDlgItemText(IDC_SCHRITT1_TEXT, texts->GetMsgText(839));
    SetDlgItemText(IDC_SPEICHERN_UNTER, CTextTable::ToWidgetCaption(texts->GetMsgText(840)));
    SetDlgItemText(IDC_SCHRITT2, texts->GetMsgText(850));
    SetDlgItemText(IDC_SCHRITT3, texts->GetMsgText(841));
    SetDlgItemText(IDC_VERKNUEPFEN_TEXT, texts->GetMsgText(842));
    SetDlgItemText(IDC_EMPFAENGER, CTextTable::ToWidgetCaption(texts->GetMsgText(843)));
    SetDlgItemText(IDC_ABSENDER, CTextTable::ToWidgetCaption(texts->GetMsgText(844)));

    const CLogIn* login = m_pDoc->LogIn();
    // The help language index counts from 0 while Sprache counts from 1; without a logged-in user
    // index 0 is used.
    SetHelpTopic(login && login->UserNr != 0 ? login->Sprache - 1 : 0,
                 QStringLiteral("::/avkont.htm"));
    return true;
}

// The enabled state is derived afresh from the members, so this has to be called after each change
// of m_strDocName.
void CDlgKontaktHistorie::EnableSteps() {
    const bool named = !m_strDocName.isEmpty();
    for (int id : {IDC_VERKNUEPFEN_TEXT, IDC_NOTIZ, IDC_EMPFAENGER, IDC_PRIVAT, IDC_STUFE,
                   IDC_BENUTZER, IDC_VORLAGE, IDC_STUFE_TEXT, IDC_VORLAGE_TEXT, IDC_BENUTZER_TEXT})
        EnableDlgItem(id, named);
    // The box keeps its check mark while disabled, which is why OnOK tests each sender number
    // again before writing a row.
    EnableDlgItem(IDC_ABSENDER, named && (m_nSender1 > 0 || m_nSender2 > 0));
    EnableDlgItem(IDOK, named);
}

void CDlgKontaktHistorie::OnSpeichernUnter() {
    QString base = QStringLiteral("S");
    if (m_bSingle) {
        // Loads the address into the recipient buffer that HoleFirma1(0) and HoleName(0) read
        // next, so it has to come first.
        m_pDoc->LeseAdresse(long(m_pDoc->MarkedNumbers().first()));
        base = m_pDoc->HoleFirma1(0) + m_pDoc->HoleName(0);
    }
    // A name chosen earlier is proposed again. After a cancelled choice the name is made anew, but
    // the earlier folder is still proposed with it.
    if (m_strDocName.isEmpty())
        m_strDocName = DefaultFileName(base, QDateTime::currentDateTime(), m_nWordDocument == 1);
    const QString chosen =
        m_pDoc->ChooseDocumentFile(QStringLiteral("Dokument benennen"),
                                   m_strDocFolder + m_strDocName, m_pDoc->Texts()->GetMsgText(149));
    const QString name = LetterFolders::FileNameOf(chosen);
    // Cancelling, a path that ends in "/", and the directory names "." and ".." all leave no
    // usable file name. Each drops an earlier choice too, and EnableSteps then locks the linking
    // step again.
    if (chosen.isEmpty() || name.isEmpty() || name == QLatin1String("..") ||
        name == QLatin1String(".")) {
        m_strDocName.clear();
    } else {
        m_strDocName = name;
        m_strDocFolder = LetterFolders::FolderOf(chosen);
        SetDlgItemText(IDC_PFAD, m_strDocFolder + m_strDocName);
    }
    if (m_strDocName.isEmpty())
        SetDlgItemText(IDC_PFAD, QString());
    EnableSteps();
}

QString CDlgKontaktHistorie::FollowUpDate() const {
    const auto* field = Item<CDateTimeEditCtrl>(IDC_VORLAGE);
    QDate date;
    // A missing field and an empty or invalid entry both mean no follow-up; 5 March 2024 gives
    // "20240305".
    if (!field || field->GetTime(&date) != CDateTimeEditCtrl::GDT_VALID)
        return kNoFollowUp;
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString CDlgKontaktHistorie::SenderName(int32_t tesNr) const {
    // No sender and an unreadable record both give an empty name, so the header is still built and
    // the rows are still written.
    if (tesNr <= 0)
        return QString();
    CIOPellform io(m_pDoc->IOLogIn()->GetDB1());
    CPellform record;
    if (!io.Read(tesNr, &record))
        return QString();
    return StripBlanked(record.name);
}

bool CDlgKontaktHistorie::WriteRow(int32_t tesNr, const QString& notiz, const QString& stamp,
                                   int32_t wvUser) {
    const CLogIn* login = m_pDoc->LogIn();
    CDokument row;
    row.TESNR = tesNr;
    row.DOKNR = 0; // the table object takes the next number under its lock
    // An index of -1 for no selection is raised to 0, so level "1" is stored then.
    row.STUFE = qMax(0, Item<CTesComboBox>(IDC_STUFE)->GetCurSel());
    row.WVUSERNR = wvUser;
    row.PRIVAT = IsDlgButtonChecked(IDC_PRIVAT) ? 1 : 0;
    // A header with a long note would not fit: the text is cut rather than lost.
    row.SetNotiz(notiz.left(CDokument::NOTIZWidth));
    // Unlike the note, the folder and name must be taken as they are, or the row would not lead to
    // the file. A refusal gives up this row before the table is touched.
    if (!row.SetPath(m_strDocFolder) || !row.SetFilename(m_strDocName))
        return false;
    row.SetVorlage(FollowUpDate());
    row.SetCreateUser(login->GetVollerName());
    row.SetModifyUser(login->GetVollerName());
    row.SetCreateDate(stamp);
    row.SetModifyDate(stamp);
    CIODokumente io(m_pDoc->IOLogIn()->GetDB1());
    return io.AddNew(&row);
}

void CDlgKontaktHistorie::OnOK() {
    if (m_strDocName.isEmpty())
        return;
    {
        // The file is made before any row, so that no row points to a file that could not be
        // created. Truncate empties an existing file of that name, and the block closes the file
        // before the rows are written.
        QFile file(m_strDocFolder + m_strDocName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            CServices::Messages().Show(m_pDoc->Texts()->GetMsgText(300), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
            // The dialog still ends with IDOK here, so the empty name is how the caller learns
            // that there is no file.
            m_strDocName.clear();
            EndDialog(IDOK);
            return;
        }
    }
    // Taken once, so that all rows of this run carry the same creation and change time.
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const int userIndex = Item<CTesComboBox>(IDC_BENUTZER)->GetCurSel();
    // Index 3 gives m_userNumbers[2]; index 0, -1 and an index past the list give 0.
    const int32_t wvUser = userIndex >= 1 && userIndex - 1 < m_userNumbers.size()
                               ? int32_t(m_userNumbers[userIndex - 1])
                               : 0;
    const QString note = GetDlgItemText(IDC_NOTIZ);
    const QString name1 = SenderName(m_nSender1);
    const QString name2 = SenderName(m_nSender2);
    const QList<uint32_t>& marked = m_pDoc->MarkedNumbers();
    const int count = int(marked.size());

    if (IsDlgButtonChecked(IDC_ABSENDER) && count > 0) {
        // Fills the buffer for HoleDIN5008 on the next line. The first address is enough, because
        // SenderHeader uses the block only when the count is 1.
        m_pDoc->LeseAdresse(long(marked.first()));
        const QString header = SenderHeader(count, m_pDoc->HoleDIN5008(kBlockOrder, 0));
        // A failed row is reported by the table object; the others are still written.
        for (int32_t sender : {m_nSender1, m_nSender2})
            if (sender > 0)
                WriteRow(sender, header + note, stamp, wvUser);
    }
    // The same header serves all recipients; its count covers every marked address, including
    // those skipped below.
    const QString header = RecipientHeader(count, name1, name2);
    // An unchecked box gives an empty list, so no recipient row is written.
    for (uint32_t tesNr : IsDlgButtonChecked(IDC_EMPFAENGER) ? marked : QList<uint32_t>()) {
        // A sender who is also among the marked addresses gets no recipient row.
        if (int32_t(tesNr) == m_nSender1 || int32_t(tesNr) == m_nSender2)
            continue;
        WriteRow(int32_t(tesNr), header + note, stamp, wvUser);
    }
    EndDialog(IDOK);
}

void CDlgKontaktHistorie::OnCancel() {
    // With function 153 but not 155 the user cannot leave without linking: the message appears and
    // the dialog stays open. In the other cases cancelling works as usual.
    if (m_pDoc->IsFunctionAllowed(153) && !m_pDoc->IsFunctionAllowed(155)) {
        CServices::Messages().Show(m_pDoc->Texts()->GetMsgText(929), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return;
    }
    CTesDialog::OnCancel();
}
