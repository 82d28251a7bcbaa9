/*
 * Lets the user pick the notes, documents and addresses for a synchronisation, the fields to use
 * and a folder, and forms the paths of a contacts file and a calendar file and the UIDs of their
 * entries. Initialisation sets the buttons, fills the lists, sets the texts and then calls
 * ApplyMode, which switches the field lists and ends in UpdateOk. OK runs Synchronise under a wait
 * cursor and closes the dialog. Texts, field names and marked addresses come from the document;
 * without it the texts stay empty and marked addresses cannot be chosen.
 */
#include "DlgOutlook.h"

#include "FileDialog.h"
#include "FocusComboBox.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OutlookDocument.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"
#include "lookup/IOKommMedien.h"
#include "lookup/KommMedium.h"
#include "templates/OutlookTemplate.h"

#include <QDir>
#include <QStandardPaths>

namespace DlgOutlookLocal {

// The menu text of the caption and the texts of the folder choice.
enum {
    kMenuCaption = 128,
    kDlg4FolderDefault = 195,
    kDlg4FolderButton = 197,
};

// The date fields DATUM1 to DATUM4 offered for birthday and anniversary.
constexpr int kFirstDateField = 45;
constexpr int kLastDateField = 48;

// Why a file was not written or read.
constexpr int kMsgFileNotWritten = 1135;
constexpr int kMsgFileNotRead = 1136;

// A stock name as part of a UID: letters, digits, "_" and "-" only.
QString UidPart(const QString& text) {
    // Letters outside ASCII are kept, while blanks and punctuation go: "Büro 1/a" becomes
    // "Büro1a". Dropping colons matters most, since they separate the parts of a UID.
    QString part;
    for (const QChar c : text)
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            part += c;
    // A name with no usable character still has to fill its place in the UID.
    return part.isEmpty() ? QStringLiteral("tes") : part;
}

QString ContactPrefix(const QString& stock) {
    return QStringLiteral("urn:tes:") + UidPart(stock) + QStringLiteral(":adresse:");
}

} // namespace DlgOutlookLocal

const QString CDlgOutlook::kContactsFileName = QStringLiteral("tes-kontakte.vcf");
const QString CDlgOutlook::kCalendarFileName = QStringLiteral("tes-termine.ics");

CDlgOutlook::CDlgOutlook(QWidget* parent) : CTesDialog(OutlookTemplate::kTemplate, parent) {
    // These four boxes bear only on the OK button. The three mode buttons below also switch the
    // field lists and so go through ApplyMode.
    for (int id : {int(IDC_NOTIZEN_EIGENE), int(IDC_NOTIZEN_ALLE), int(IDC_DOKUMENTE_EIGENE),
                   int(IDC_DOKUMENTE_ALLE)})
        MapNotify(id, Notify::Clicked, &CDlgOutlook::UpdateOk);
    for (int id : {int(IDC_KEIN_ABGLEICH), int(IDC_ROT_MARKIERTE), int(IDC_ALLE_ADRESSEN)})
        MapNotify(id, Notify::Clicked, &CDlgOutlook::ApplyMode);
    MapNotify(IDC_ORDNER, Notify::Clicked, &CDlgOutlook::OnOrdner);
    // Kept as a replaceable function that gets the present folder and returns the new one;
    // OnOrdner takes an empty string as a cancelled choice.
    m_chooseFolder = [this](const QString& current) {
        return CFileDialog::ExistingDirectory(this, GetDlgItemText(IDC_ORDNER), current);
    };
}

CDlgOutlook::~CDlgOutlook() = default;

QString CDlgOutlook::DefaultFolder() {
    // Named as it is; the run makes it when it is missing.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty string when it cannot determine the documents folder; the home folder
    // then takes its place.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString CDlgOutlook::Folder() const {
    // An empty m_strFolder stands for the default, which is worked out afresh on each call instead
    // of being stored.
    return m_strFolder.isEmpty() ? DefaultFolder() : m_strFolder;
}

QString CDlgOutlook::ContactsPath() const {
    return QDir(Folder()).filePath(kContactsFileName);
}

QString CDlgOutlook::CalendarPath() const {
    return QDir(Folder()).filePath(kCalendarFileName);
}

QString CDlgOutlook::ContactUid(const QString& stock, int32_t tesNr) {
    // Stock "Büro 1/a" and number 17 give "urn:tes:Büro1a:adresse:17". The same stock and number
    // give the same UID on each run.
    return DlgOutlookLocal::ContactPrefix(stock) + QString::number(tesNr);
}

QString CDlgOutlook::AppointmentUid(const QString& stock, int32_t tesNr, int32_t nr,
                                    bool document) {
    // The kind keeps a note and a document with equal numbers apart: for stock "Nord", tesNr 17
    // and nr 3 the results are "urn:tes:Nord:notiz:17:3" and "urn:tes:Nord:dokument:17:3".
    return QStringLiteral("urn:tes:%1:%2:%3:%4")
        .arg(DlgOutlookLocal::UidPart(stock),
             document ? QStringLiteral("dokument") : QStringLiteral("notiz"),
             QString::number(tesNr), QString::number(nr));
}

QWidget* CDlgOutlook::CreateControl(const ControlTemplate& control) {
    // FillLists fetches these four controls as CFocusComboBox and turns on their type-ahead, so
    // they have to be created as that class.
    if (control.id == IDC_TELEFON || control.id == IDC_TELEFAX || control.id == IDC_EMAIL ||
        control.id == IDC_MOBIL)
        return new CFocusComboBox(false, false, this);
    return CTesDialog::CreateControl(control);
}

CTextTable* CDlgOutlook::Texts() const {
    return m_pDoc ? m_pDoc->Texts() : nullptr;
}

QString CDlgOutlook::Msg(int number) const {
    CTextTable* texts = Texts();
    // Gives an empty text when there is no text table, which spares Status and ShowFileError a
    // test of their own.
    return texts ? texts->GetMsgText(number) : QString();
}

void CDlgOutlook::Status(int message) const {
    if (m_pDoc)
        m_pDoc->SetStatusText(Msg(message));
}

bool CDlgOutlook::OnInitDialog() {
    using namespace DlgOutlookLocal;
    CTesDialog::OnInitDialog();
    // Only the flag starts anew; a folder already in m_strFolder stays in use and is shown by its
    // path.
    m_bFolderChosen = false;
    CheckDlgButton(IDC_KEIN_ABGLEICH, 1);
    CheckDlgButton(IDC_ROT_MARKIERTE, 0);
    CheckDlgButton(IDC_ALLE_ADRESSEN, 0);
    QList<uint32_t> marked;
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
    // Only the count matters here; the numbers collected in the list are not used further. Without
    // a document or formatter the button is off.
    EnableDlgItem(IDC_ROT_MARKIERTE, formatter && formatter->GetMarkedAddressNumbers(marked) > 0);
    CheckDlgButton(IDC_NOTIZEN_EIGENE, 1);
    CheckDlgButton(IDC_NOTIZEN_ALLE, 0);
    CheckDlgButton(IDC_DOKUMENTE_EIGENE, 1);
    CheckDlgButton(IDC_DOKUMENTE_ALLE, 0);
    FillLists();
    SetTexts();
    // Reads the buttons, so it comes after they are set. In the starting state the field lists are
    // off, but OK is on because two of the boxes are checked.
    ApplyMode();
    const int helpFile = m_pLogIn && m_pLogIn->UserNr != 0 ? m_pLogIn->Sprache - 1 : 0;
    SetHelpTopic(helpFile, QStringLiteral("::/avoutl.htm"));
    return true;
}

void CDlgOutlook::SetTexts() {
    using namespace DlgOutlookLocal;
    CTextTable* texts = Texts();
    if (!texts)
        return;
    const auto caption = [](const QString& text) { return CTextTable::ToWidgetCaption(text); };
    const QString user = m_pLogIn ? StripBlanked(m_pLogIn->VollerName) : QString();
    SetWindowText(texts->GetMenuText(kMenuCaption));
    SetDlgItemText(IDC_TERMINE_RAHMEN, caption(texts->GetDlgText6(239)));
    SetDlgItemText(IDC_NOTIZEN_EIGENE,
                   caption(CTextTable::Format(texts->GetDlgText6(240), {user})));
    SetDlgItemText(IDC_NOTIZEN_ALLE, caption(texts->GetDlgText6(241)));
    SetDlgItemText(IDC_DOKUMENTE_EIGENE,
                   caption(CTextTable::Format(texts->GetDlgText6(242), {user})));
    SetDlgItemText(IDC_DOKUMENTE_ALLE, caption(texts->GetDlgText6(243)));
    SetDlgItemText(IDC_KONTAKTE_RAHMEN, caption(texts->GetDlgText6(244)));
    SetDlgItemText(IDC_KEIN_ABGLEICH, caption(texts->GetDlgText6(245)));
    SetDlgItemText(IDC_ROT_MARKIERTE, caption(texts->GetDlgText6(246)));
    SetDlgItemText(IDC_ALLE_ADRESSEN, caption(texts->GetDlgText6(247)));
    // The five caption ids from IDC_GEBURTSTAG_TEXT on have to be consecutive and in the order of
    // texts 248 to 252. The caption for the mobile number has text 300 and is set separately.
    for (int i = 0; i < 5; ++i)
        SetDlgItemText(IDC_GEBURTSTAG_TEXT + i, caption(texts->GetDlgText6(248 + i)));
    SetDlgItemText(IDC_MOBIL_TEXT, caption(texts->GetDlgText6(300)));
    SetDlgItemText(IDOK, caption(texts->GetDlgText6(253)));
    SetDlgItemText(IDCANCEL, caption(texts->GetDlgText6(254)));
    SetDlgItemText(IDC_ORDNER, caption(texts->GetDlgText4(kDlg4FolderButton)));
    ShowFolder();
}

void CDlgOutlook::ShowFolder() {
    // The default folder takes two lines, its name and its path. Without a text table the path
    // stands alone.
    CTextTable* texts = Texts();
    // The default folder is named as such; a chosen one by its path.
    const QString label = m_bFolderChosen || !m_strFolder.isEmpty() || !texts
                              ? QDir::toNativeSeparators(Folder())
                              : texts->GetDlgText4(DlgOutlookLocal::kDlg4FolderDefault) +
                                    QStringLiteral(":\n") + QDir::toNativeSeparators(Folder());
    SetDlgItemText(IDC_ORDNER_TEXT, label);
}

void CDlgOutlook::FillLists() {
    using namespace DlgOutlookLocal;
    // Both lists grow together, so one index leads to the number and the name of the same entry.
    m_kommNrs.clear();
    m_kommNames.clear();
    if (m_pIOLogIn) {
        CIOKommMedien kinds(m_pIOLogIn->GetDB1());
        QList<uint32_t> ids;
        kinds.ListIds(&ids);
        for (uint32_t id : ids) {
            CKommMedium kind;
            kinds.Read(int(id), &kind);
            m_kommNrs << id;
            m_kommNames << StripBlanked(kind.KommBez);
        }
    }
    const struct {
        int id;
        COutlookDocument::Preferred preferred;
    } kindLists[] = {{IDC_TELEFON, COutlookDocument::Telefon},
                     {IDC_TELEFAX, COutlookDocument::Telefax},
                     {IDC_EMAIL, COutlookDocument::Email},
                     {IDC_MOBIL, COutlookDocument::Mobil}};
    for (const auto& list : kindLists) {
        auto* box = Item<CFocusComboBox>(list.id);
        box->ResetContent();
        for (const QString& name : m_kommNames)
            box->AddString(name);
        const QString preferred = m_pDoc ? m_pDoc->PreferredFieldName(list.preferred) : QString();
        // An empty preferred name is caught first, because indexOf would match an entry whose own
        // name is empty. A name that is not in the list also gives -1, which leaves nothing
        // selected.
        box->SetCurSel(preferred.isEmpty() ? -1 : int(m_kommNames.indexOf(preferred)));
        box->EnableTypeAhead(true);
    }
    for (int id : {int(IDC_GEBURTSTAG), int(IDC_JAHRESTAG)}) {
        auto* box = Item<CTesComboBox>(id);
        box->ResetContent();
        // Row i stands for field code 45 + i, so row 2 is code 47. Without a document the code
        // itself is shown.
        for (int code = kFirstDateField; code <= kLastDateField; ++code)
            box->AddString(m_pDoc ? m_pDoc->FieldName(code) : QString::number(code));
    }
    // Birthday starts on the first date field, code 45, and anniversary on the second, code 46.
    Item<CTesComboBox>(IDC_GEBURTSTAG)->SetCurSel(0);
    Item<CTesComboBox>(IDC_JAHRESTAG)->SetCurSel(1);
}

void CDlgOutlook::UpdateOk() {
    bool any = false;
    for (int id : {int(IDC_NOTIZEN_EIGENE), int(IDC_NOTIZEN_ALLE), int(IDC_DOKUMENTE_EIGENE),
                   int(IDC_DOKUMENTE_ALLE)})
        any = any || IsDlgButtonChecked(id) == 1;
    // OK needs something to do: with IDC_KEIN_ABGLEICH checked and all four boxes empty it is off,
    // while either address mode turns it on even without a box.
    EnableDlgItem(IDOK, IsDlgButtonChecked(IDC_KEIN_ABGLEICH) != 1 || any);
}

void CDlgOutlook::ApplyMode() {
    // Tested against the one mode without contacts, so marked and all addresses are treated alike.
    const bool contacts = IsDlgButtonChecked(IDC_KEIN_ABGLEICH) != 1;
    for (int id : {int(IDC_GEBURTSTAG), int(IDC_JAHRESTAG), int(IDC_TELEFON), int(IDC_TELEFAX),
                   int(IDC_EMAIL), int(IDC_MOBIL)})
        EnableDlgItem(id, contacts);
    // The loop runs over the ids themselves, so every id from the first caption to the last has to
    // belong to one of these lists.
    for (int id = IDC_GEBURTSTAG_TEXT; id <= IDC_MOBIL_TEXT; ++id)
        EnableDlgItem(id, contacts);
    UpdateOk();
}

void CDlgOutlook::OnOrdner() {
    // A cancelled choice keeps the folder as it was.
    const QString folder = m_chooseFolder ? m_chooseFolder(Folder()) : QString();
    if (folder.isEmpty())
        return;
    // From here on Folder() and both file paths lead to the new folder.
    m_strFolder = folder;
    m_bFolderChosen = true;
    ShowFolder();
}

void CDlgOutlook::OnOK() {
    {
        // The inner block ends the wait cursor before the dialog closes.
        CWaitCursor wait;
        Synchronise();
    }
    EndDialog(IDOK);
}

void CDlgOutlook::ShowFileError(const QString& path, const QString& reason, bool reading) const {
    // The path and the reason fill the message's two places in that order; the direction decides
    // only which message is used.
    CServices::Messages().Show(
        CTextTable::Format(
            Msg(reading ? DlgOutlookLocal::kMsgFileNotRead : DlgOutlookLocal::kMsgFileNotWritten),
            {QDir::toNativeSeparators(path), reason}),
        MessageButtons::Ok, MessageIcon::Exclamation);
}
