/*
 * Runs the address sheet's page of documents: it lists the files filed under an address, shows the
 * selected one in an editor and collects changes to them. The database is read here, but
 * additions, edits and removals go only into the sheet's list of pending documents. Refresh builds
 * the list, a click copies a pending or stored document into the working entry and the controls,
 * and StoreDocument turns those controls back into a pending entry. List rows and m_aListDokNr run
 * in parallel and must be changed together. While m_bSetting is set, selection changes made by the
 * code are not treated as clicks.
 */
#include "Objekte.h"

#include "DateTimeEditCtrl.h"
#include "DlgAdresse.h"
#include "DropListCtrl.h"
#include "ExDatabase.h"
#include "FileDialog.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "SheetDocument.h"
#include "Shell.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "admin/IOAdminUser.h"
#include "admin/IOUEinst.h"
#include "history/IODokumente.h"
#include "logon/IOLogIn.h"
#include "templates/ObjekteTemplate.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace ObjekteLocal {

// Rights of the function string that the page reads.
enum { RightChangeAddresses = 70, RightDocuments = 97, RightLocalDocuments = 98 };
// The level box's row of a new document.
constexpr int kDefaultLevel = 5;

QIcon ButtonIcon(bool next) {
    const QIcon fallback =
        QApplication::style()->standardIcon(next ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft);
    return QIcon::fromTheme(next ? QStringLiteral("go-next") : QStringLiteral("go-previous"),
                            fallback);
}

// Both codes mark a document that is not stored yet. StoreDocument relies on this to give it a
// number, to keep its code when it is edited and to withdraw it on removal.
bool IsAdding(const QString& code) {
    return code == QLatin1String("N") || code == QLatin1String("NT");
}

// A folder that is its own decimal number names no folder on disk.
bool IsPlainNumber(const QString& folder) {
    // The round trip demands the exact decimal form: "12" passes, while "012" comes back as "12"
    // and "12/" does not convert at all, so both count as real folders. An empty folder does not
    // convert either.
    bool ok = false;
    const qlonglong value = folder.toLongLong(&ok);
    return ok && QString::number(value) == folder;
}

} // namespace ObjekteLocal

CObjekte::CObjekte(QWidget* parent) : CAddressSheetPage(ObjekteTemplate::kTemplate, parent) {
    MapNotify(IDC_LISTE, Notify::Clicked, [this] {
        // Without a current item the row is -1, which OnClickListe takes as "nothing chosen" and
        // answers by disabling the document buttons.
        CDropListCtrl* list = List();
        OnClickListe(list && list->currentItem() ? list->indexOfTopLevelItem(list->currentItem())
                                                 : -1);
    });
    MapNotify(IDC_LISTE, Notify::SelChange, [this] {
        // The keys move the selection as a click does.
        if (!m_bSetting && SelectedRow() >= 0)
            OnClickListe(SelectedRow());
    });
    MapNotify(IDC_LISTE, Notify::DoubleClicked, [this] {
        CDropListCtrl* list = List();
        if (list && list->currentItem())
            OnDblclkListe(list->indexOfTopLevelItem(list->currentItem()));
    });
    MapNotify(IDC_ENTFERNEN, Notify::Clicked, [this] { OnLoeschen(); });
    MapNotify(IDC_OEFFNEN, Notify::Clicked, [this] { OnDokumentOeffnen(); });
    MapNotify(IDC_AENDERN, Notify::Clicked, [this] { OnAendern(); });
    MapNotify(IDC_NEU, Notify::Clicked, [this] { OnNeu(); });
    // The chooser is held as a function so that it can be exchanged; OnNeu treats an empty one
    // like a choice of no files.
    m_chooseFiles = [](QWidget* parent, const QString& caption, const QStringList& filters) {
        return CFileDialog::OpenFileNames(parent, caption, QString(), filters,
                                          QStringLiteral("Documents"));
    };
}

CObjekte::~CObjekte() = default;

// Callers test the result for null before they touch the list.
CDropListCtrl* CObjekte::List() const {
    return Item<CDropListCtrl>(IDC_LISTE);
}

// The list and the date field need their own widget classes; the base class builds the rest.
QWidget* CObjekte::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_LISTE)
        return new CDropListCtrl(this);
    if (control.id == IDC_VORLAGE)
        return CDateTimeEditCtrl::FromTemplate(control, this);
    return CAddressSheetPage::CreateControl(control);
}

bool CObjekte::OnInitDialog() {
    CAddressSheetPage::OnInitDialog();
    if (m_pIOLogIn && m_pLogIn) {
        CUEinst global;
        CIOUEinst(m_pIOLogIn->GetDB1(), m_pLogIn).Read(CUEinst::GlobalRow, &global);
        // The marker must occur, but not at the very start: a find at position 0 fails the test
        // like no find at all, and m_strAblage keeps its value.
        if (global.Browser.indexOf(QStringLiteral("###")) >= 1)
            m_strAblage = StripBlanked(global.FilingFolder());
    }
    // Filling the controls below is not an edit by the user, so the sheet's tracking is off until
    // the setup is done.
    if (m_pSheet)
        m_pSheet->SetTracking(false);
    CDateTimeEditCtrl::SetFormat(QStringLiteral("dd.MM.yyy"));
    LimitText(IDC_KOMMENTAR, CDokument::NOTIZWidth);
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE)) {
        levels->ResetContent();
        for (int level = 1; level <= 6; ++level)
            levels->AddString(QString::number(level));
        // STUFE holds the row, not the number shown: the rows 0 to 5 read "1" to "6", so the
        // default 5 appears as "6".
        levels->SetCurSel(ObjekteLocal::kDefaultLevel);
    }
    FillBenutzer();

    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    // Without a text table the captions set by the template stay, and the third column gets an
    // empty heading.
    if (texts) {
        const std::pair<int, int> captions[] = {{IDC_PRIVAT, 31},
                                                {ObjekteTemplate::IDC_LABEL_STUFE, 20},
                                                {ObjekteTemplate::IDC_LABEL_VORLAGE, 22},
                                                {ObjekteTemplate::IDC_LABEL_BENUTZER, 24},
                                                {ObjekteTemplate::IDC_GRUPPE, 32},
                                                {IDC_OEFFNEN, 34},
                                                {IDC_ENTFERNEN, 35},
                                                {IDC_NEU, 33},
                                                {IDC_AENDERN, 27},
                                                {IDC_SPEICHERN, 25}};
        for (const auto& [id, number] : captions)
            SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
    }
    if (CDropListCtrl* list = List()) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        list->setPalette(palette);
        list->setIconSize(QSize(16, 16));
        // Widths of 120, 140 and 110 pixels at the template font's 6 pixels for 4 units.
        list->InsertColumn(0, Msg(768), Units().MapX(120 * 4 / 6));
        // Integer division rounds the widths down: 140 * 4 / 6 gives 93 units and 110 * 4 / 6
        // gives 73.
        list->InsertColumn(1, Msg(769), Units().MapX(140 * 4 / 6));
        list->InsertColumn(2, texts ? texts->GetDlgText6(22) : QString(),
                           Units().MapX(110 * 4 / 6));
        list->m_pObjekte = this;
        list->RegisterDropTarget();
        // A click beside the rows arrives as row -1, so the paths and the buttons of the previous
        // document do not linger.
        connect(list, &CDropListCtrl::EmptyAreaClicked, this, [this] { OnClickListe(-1); });
    }
    EnableDlgItem(IDC_SPEICHERN, false);
    EnableDlgItem(IDC_ENTFERNEN, false);
    SetButtonIcon(IDC_VORHERIGE, ObjekteLocal::ButtonIcon(false));
    SetButtonIcon(IDC_NAECHSTE, ObjekteLocal::ButtonIcon(true));
    if (m_pSheet)
        m_pSheet->SetTracking(true);
    ClearEditor();
    Refresh();
    return true;
}

// Fills the box of users so that row n belongs to m_aBenutzerNr[n - 1]. OnClickListe and
// StoreDocument both convert by this offset of one.
void CObjekte::FillBenutzer() {
    auto* box = Item<CTesComboBox>(IDC_BENUTZER);
    if (!box)
        return;
    box->ResetContent();
    m_aBenutzerNr.clear();
    QStringList names;
    if (m_pIOLogIn && m_pLogIn)
        CIOAdminUser(m_pIOLogIn->GetDB1(), m_pLogIn).List2(&m_aBenutzerNr, &names);
    for (const QString& name : names)
        box->AddString(name);
    // Put in front after the names, this entry takes row 0 and stands for no user, stored as 0 in
    // WVUSERNR.
    box->InsertString(0, Msg(747));
    box->SetCurSel(0);
}

// --- Listing ---------------------------------------------------------------------------------

void CObjekte::Refresh() {
    // Rebuilds the list from the database and drops the pending documents, except in the case
    // guarded below. It works only with both the sheet and the list present.
    CDropListCtrl* list = List();
    if (!m_pSheet || !list)
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // Unsaved document changes of this address stay until they are saved or dropped.
    if (sheet.IsModified() && m_nListTesNr == sheet.m_nTesNr &&
        (list->GetItemCount() > 0 || !sheet.m_changes.documents.isEmpty()))
        return;
    // The previous state is kept and put back at the end, since the caller may already have
    // tracking switched off.
    const bool tracking = sheet.IsTracking();
    sheet.SetTracking(false);
    // Deleting rows can move the selection; without the flag that would run OnClickListe on a list
    // that is half cleared.
    m_bSetting = true;
    ResetPending();
    list->DeleteAllItems();
    m_images.clear();
    list->SetImageList(m_images);
    const long tesNr = sheet.m_nTesNr;
    // An address that is still being entered has no number to look up, so its list starts empty.
    if (sheet.m_nMode != CDlgAdresse::ModeNew && tesNr > 0 && m_pIOLogIn) {
        CIODokumente documents(m_pIOLogIn->GetDB1());
        QList<uint32_t> numbers;
        documents.ListForAdresse(int32_t(tesNr), &numbers);
        for (const uint32_t dokNr : numbers) {
            CDokument document;
            // A document that cannot be read gets no row. AppendRow adds row and number together,
            // so the two stay in step even then.
            if (documents.Read(int32_t(tesNr), int32_t(dokNr), &document))
                AppendRow(document);
        }
    }
    // Remembers whose documents are listed for the guard at the top; 0 stands for an address not
    // yet saved.
    m_nListTesNr = sheet.m_nMode == CDlgAdresse::ModeNew ? 0 : tesNr;
    m_bSetting = false;
    ClearEditor();
    EnableDlgItem(IDC_VORHERIGE, true);
    EnableDlgItem(IDC_NAECHSTE, true);
    EnableDlgItem(IDC_SPEICHERN, false);
    sheet.SetTracking(tracking);
}

// Empties the pending documents, the row numbers and the working entry, but leaves the rows
// themselves. Refresh deletes those straight afterwards; until then the size checks on
// m_aListDokNr keep a row without a number from being used.
void CObjekte::ResetPending() {
    if (m_pSheet)
        m_pSheet->m_changes.documents.clear();
    m_aListDokNr.clear();
    m_work = CDokument();
    m_work.STUFE = ObjekteLocal::kDefaultLevel;
    m_workCode.clear();
}

// Adds one document as the last row, with its icon and its number. It serves stored documents in
// Refresh and new ones in StoreDocument alike.
void CObjekte::AppendRow(const CDokument& document) {
    CDropListCtrl* list = List();
    if (!list)
        return;
    const QString folder = StripBlanked(document.PATH);
    const QString file = StripBlanked(document.FILENAME);
    // By the name only: the file may be anything, a stock held open by this program too.
    QIcon icon = CNameIconProvider::Shared()->icon(QFileInfo(folder + file));
    // A file that is gone shows the plain document picture.
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    // Each row has its own picture, addressed by its index. Removing a row leaves its picture in
    // m_images, because taking it out would shift the indexes of the rows that follow.
    m_images.append(icon);
    list->SetImageList(m_images);
    const int row = list->InsertItem(-1, file, int(m_images.size() - 1));
    list->SetItemText(row, 1, folder);
    list->SetItemText(row, 2, ShownDate(document.VORLAGE));
    // The number goes to the end because the row did; the position in this list is the only link
    // from a row to its document.
    m_aListDokNr.append(uint32_t(document.DOKNR));
}

// Turns the stored form into the shown one: "20240305" becomes "05.03.2024". A text of another
// length, or the value for no date, gives an empty string.
QString CObjekte::ShownDate(const QString& stored) {
    const QString date = StripBlanked(stored);
    if (date.size() != 8 || date == kNoDate)
        return QString();
    return QStringLiteral("%1.%2.%3").arg(date.mid(6, 2), date.mid(4, 2), date.left(4));
}

// The slash stays with the folder, so folder + file restores the full name: "/a/b/c.txt" gives
// "/a/b/" and "c.txt". Without a slash the position is -1, the folder becomes empty and the whole
// name is the file.
void CObjekte::SplitPath(const QString& fullName, QString* folder, QString* file) {
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    *folder = fullName.left(slash + 1);
    *file = fullName.mid(slash + 1);
}

// --- Activation --------------------------------------------------------------------------------

void CObjekte::FillControls() {
    // Decides by the sheet's mode whether the list is read again; Refresh itself still protects
    // unsaved document changes.
    if (!m_pSheet)
        return;
    switch (m_pSheet->m_nMode) {
    case CDlgAdresse::ModeNew:
        // A new address is cleared only when a refill is asked for, so that documents already
        // added survive a change of pages.
        if (Allowed(ObjekteLocal::RightDocuments) && m_bRefill) {
            ClearEditor();
            Refresh();
        }
        break;
    case CDlgAdresse::ModeSearch:
        // Before a search has found anything there is no address whose documents could be listed.
        if (m_pSheet->m_bSearchResults)
            Refresh();
        break;
    default:
        if (m_pSheet->m_nTesNr > 0)
            Refresh();
        break;
    }
}

// Sets the page for the sheet's mode. SetReadOnly comes first: EnableNeu reads the state of the
// list that it sets, and the last two lines take back the remove button it may have enabled.
void CObjekte::EnableControls() {
    if (!m_pSheet)
        return;
    switch (m_pSheet->m_nMode) {
    case CDlgAdresse::ModeNew:
        SetReadOnly(false);
        EnableDlgItem(IDC_VORHERIGE, false);
        EnableDlgItem(IDC_NAECHSTE, false);
        break;
    case CDlgAdresse::ModeSearch:
        SetReadOnly(true);
        EnableDlgItem(IDC_VORHERIGE, m_pSheet->m_bSearchResults);
        EnableDlgItem(IDC_NAECHSTE, m_pSheet->m_bSearchResults);
        break;
    default:
        SetReadOnly(!Allowed(ObjekteLocal::RightDocuments));
        EnableDlgItem(IDC_VORHERIGE, true);
        EnableDlgItem(IDC_NAECHSTE, true);
        break;
    }
    EnableNeu();
    // Opening and removing need a document, so both wait until a click on a row enables them.
    EnableDlgItem(IDC_OEFFNEN, false);
    EnableDlgItem(IDC_ENTFERNEN, false);
}

// The list's own enabled state is set here too and serves EnableNeu as the sign that the page can
// be edited.
void CObjekte::SetReadOnly(bool readOnly) {
    for (const int id : {IDC_ENTFERNEN, IDC_NEU, IDC_LISTE, IDC_BENUTZER, IDC_KOMMENTAR, IDC_PRIVAT,
                         IDC_STUFE, IDC_VORLAGE})
        EnableDlgItem(id, !readOnly);
    EnableDlgItem(IDC_SPEICHERN, !readOnly && m_pSheet && m_pSheet->IsModified());
}

QString CObjekte::EditCaption() const {
    return Msg(765);
}

QString CObjekte::NewCaption() const {
    return Allowed(ObjekteLocal::RightDocuments) ? Msg(767) : Msg(765);
}

// --- Rights ------------------------------------------------------------------------------------

bool CObjekte::IsAdmin() const {
    return m_pLogIn && m_pLogIn->Admin == 1;
}

// A local sheet needs a right of its own; for sheets that are not local this never refuses.
bool CObjekte::LocalRefused() const {
    return m_pSheet && m_pSheet->m_bLocal && !Allowed(ObjekteLocal::RightLocalDocuments);
}

// Tells whether documents may be changed. Being an administrator replaces only the document right
// here; search mode, a read-only sheet and the local refusal are tested regardless of it.
bool CObjekte::TakesDocuments() const {
    if (!m_pSheet || m_pSheet->m_nMode == CDlgAdresse::ModeSearch || m_pSheet->m_bReadOnly)
        return false;
    return !LocalRefused() && (IsAdmin() || Allowed(ObjekteLocal::RightDocuments));
}

void CObjekte::EnableNeu() {
    using namespace ObjekteLocal;
    // The list's state stands for the page's, so this must run after SetReadOnly to see the
    // current mode.
    const bool page = IsDlgItemEnabled(IDC_LISTE) && m_pSheet && !m_pSheet->m_bReadOnly;
    const bool rights =
        IsAdmin() || (Allowed(RightDocuments) && Allowed(RightChangeAddresses) && !LocalRefused());
    EnableDlgItem(IDC_NEU, page && rights);
}

// Tells whether the user may not see the document, and collects the reasons that have a text. A
// missing document right locks without adding one, so an empty tooltip does not mean that the
// document is open. Administrators pass before any test.
bool CObjekte::IsLocked(const CDokument& document, QString* tooltip) const {
    tooltip->clear();
    if (IsAdmin())
        return false;
    bool locked = false;
    const QString user = m_pLogIn ? m_pLogIn->GetVollerName() : QString();
    if (document.PRIVAT == 1 && StripBlanked(document.CreateUser) != user) {
        *tooltip += QStringLiteral("\n") + Msg(772) + QStringLiteral("\n");
        locked = true;
    }
    // A document is locked when its level lies below the user's: for a user with Stufe 3, STUFE 2
    // is locked and STUFE 3 is not.
    if (m_pLogIn && document.STUFE < m_pLogIn->Stufe) {
        *tooltip += CTextTable::Format(Msg(28), {QStringLiteral("\n"), QStringLiteral("\n")});
        locked = true;
    }
    return locked || !Allowed(ObjekteLocal::RightDocuments);
}

// --- The list ----------------------------------------------------------------------------------

int CObjekte::SelectedRow() const {
    CDropListCtrl* list = List();
    return list ? list->GetNextSelected(-1) : -1;
}

int CObjekte::PendingIndex(uint32_t dokNr) const {
    if (!m_pSheet)
        return -1;
    // A removed document has left the list: a listed number belongs to a change still standing.
    const QList<CDlgAdresse::PendingDocument>& pending = m_pSheet->m_changes.documents;
    // Removed entries must be skipped because their numbers can return. With 1, 2 and 3 listed,
    // removing stored document 2 leaves an "L" entry, and the next new file takes 2 again; the
    // search has to find that new entry.
    for (qsizetype i = pending.size() - 1; i >= 0; --i) {
        if (uint32_t(pending.at(i).document.DOKNR) == dokNr &&
            pending.at(i).state != QLatin1String("L"))
            return int(i);
    }
    return -1;
}

// Reads the stored document into the working entry. The entry is emptied first, so that a failed
// read does not leave the previous document's fields in it.
void CObjekte::LoadDocument(uint32_t dokNr) {
    m_work = CDokument();
    if (m_pSheet && m_pIOLogIn)
        CIODokumente(m_pIOLogIn->GetDB1())
            .Read(int32_t(m_pSheet->m_nTesNr), int32_t(dokNr), &m_work);
    // Marks an entry as read from the database and not changed.
    m_workCode = QStringLiteral("X");
}

// Shows the document of the row in the editor and sets the buttons by the user's rights. A row
// outside the list or without a number only clears the paths and disables the buttons.
void CObjekte::OnClickListe(int row) {
    m_strPfad.clear();
    m_strDatei.clear();
    CDropListCtrl* list = List();
    if (!list || row < 0 || row >= list->GetItemCount() || row >= m_aListDokNr.size()) {
        for (const int id : {IDC_ENTFERNEN, IDC_OEFFNEN, IDC_AENDERN})
            EnableDlgItem(id, false);
        EnableNeu();
        return;
    }
    const uint32_t dokNr = m_aListDokNr.at(row);
    // A pending entry takes precedence, since the database still holds the state before the
    // change.
    if (const int pending = PendingIndex(dokNr); pending >= 0) {
        m_work = m_pSheet->m_changes.documents.at(pending).document;
        m_workCode = m_pSheet->m_changes.documents.at(pending).state;
    } else {
        LoadDocument(dokNr);
    }

    QString warning;
    const bool locked = IsLocked(m_work, &warning);
    const QString created = CTextTable::Format(
        Msg(358),
        {StripBlanked(m_work.CreateUser), StripBlanked(m_work.CreateDate), QStringLiteral("\n"),
         StripBlanked(m_work.ModifyUser), StripBlanked(m_work.ModifyDate)});
    // Only a warning needs rich text for its red colour. The text is escaped before the line
    // breaks become tags, so that a user name with a "<" is shown as it is.
    const QString tip =
        warning.isEmpty()
            ? created
            : QStringLiteral("<p style=\"color:#ff0000; white-space:pre\">%1</p>")
                  .arg((created + warning).toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        for (int column = 0; column < list->columnCount(); ++column)
            item->setToolTip(column, tip);
    }

    // Filling the fields below comes from the program, not from the user, so the flag stays set
    // until they are done.
    m_bSetting = true;
    if (auto* date = Item<CDateTimeEditCtrl>(IDC_VORLAGE)) {
        const QString stored = StripBlanked(m_work.VORLAGE);
        const QDate day = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
        // Eight characters alone are not enough: "20240231" has the length but is no day, and the
        // field is emptied instead.
        if (stored.size() == 8 && day.isValid())
            date->SetTime(day);
        else
            date->SetTime();
    }
    if (auto* users = Item<CTesComboBox>(IDC_BENUTZER)) {
        const qsizetype at =
            m_work.WVUSERNR > 0 ? m_aBenutzerNr.indexOf(uint32_t(m_work.WVUSERNR)) : -1;
        // A number found at index 2 selects row 3; one that is not found, or no user at all, gives
        // -1 and so row 0.
        users->SetCurSel(int(at + 1));
    }
    // A stored level without a row of its own is shown as the default level.
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE))
        levels->SetCurSel(m_work.STUFE >= 0 && m_work.STUFE < levels->GetCount()
                              ? m_work.STUFE
                              : ObjekteLocal::kDefaultLevel);
    CheckDlgButton(IDC_PRIVAT, m_work.PRIVAT == 1 ? 1 : 0);
    m_strPfad = StripBlanked(m_work.PATH);
    m_strDatei = StripBlanked(m_work.FILENAME);
    // The comment of a locked document is never put into the edit; a fixed message takes its place
    // and the three buttons go off.
    if (locked) {
        SetDlgItemText(IDC_KOMMENTAR, Msg(2));
        // The text is read back from the control, so HoldsUntakenInput later compares it with the
        // same form, whatever the control made of it.
        m_strShownComment = GetDlgItemText(IDC_KOMMENTAR);
        for (const int id : {IDC_ENTFERNEN, IDC_OEFFNEN, IDC_AENDERN})
            EnableDlgItem(id, false);
    } else {
        SetDlgItemText(IDC_KOMMENTAR, StripBlanked(m_work.NOTIZ));
        m_strShownComment = GetDlgItemText(IDC_KOMMENTAR);
        const bool changeable = !LocalRefused() && TakesDocuments();
        EnableDlgItem(IDC_OEFFNEN, !LocalRefused());
        EnableDlgItem(IDC_ENTFERNEN, changeable);
        EnableDlgItem(IDC_AENDERN, changeable);
    }
    m_bSetting = false;
    EnableNeu();
}

// Opens the document of the row directly. The double click does not pass through the open button,
// so the lock is tested again here, on the pending or stored document and not on the working
// entry.
void CObjekte::OnDblclkListe(int row) {
    CDropListCtrl* list = List();
    if (!list || row < 0 || row >= m_aListDokNr.size())
        return;
    CDokument document;
    if (const int pending = PendingIndex(m_aListDokNr.at(row)); pending >= 0)
        document = m_pSheet->m_changes.documents.at(pending).document;
    else if (m_pSheet && m_pIOLogIn)
        CIODokumente(m_pIOLogIn->GetDB1())
            .Read(int32_t(m_pSheet->m_nTesNr), int32_t(m_aListDokNr.at(row)), &document);
    QString warning;
    if (IsLocked(document, &warning))
        return;
    // Column 0 holds the file and column 1 the folder, hence the reversed order.
    Open(list->GetItemText(row, 1), list->GetItemText(row, 0));
}

void CObjekte::OnDokumentOeffnen() {
    Open(m_strPfad, m_strDatei);
}

void CObjekte::Open(const QString& folder, const QString& file) {
    if (ObjekteLocal::IsPlainNumber(folder))
        return;
    const QString path = folder + file;
    if (path.isEmpty())
        return;
    OpenDocumentOrTell(path, Msg(299));
}

// --- Changes -----------------------------------------------------------------------------------

void CObjekte::ClearEditor() {
    // Puts the fields back to the values of a new document, which StoreDocument then reads from
    // them. The flag keeps the cleared selection from being handled as a click.
    m_bSetting = true;
    if (CDropListCtrl* list = List())
        list->clearSelection();
    CheckDlgButton(IDC_PRIVAT, 0);
    if (auto* levels = Item<CTesComboBox>(IDC_STUFE))
        levels->SetCurSel(ObjekteLocal::kDefaultLevel);
    if (auto* users = Item<CTesComboBox>(IDC_BENUTZER))
        users->SetCurSel(0);
    if (auto* date = Item<CDateTimeEditCtrl>(IDC_VORLAGE))
        date->SetTime();
    for (const int id : {IDC_AENDERN, IDC_ENTFERNEN, IDC_OEFFNEN})
        EnableDlgItem(id, false);
    EnableNeu();
    SetDlgItemText(IDC_KOMMENTAR, QString());
    m_strShownComment.clear();
    m_bSetting = false;
}

// A locked or unselected document has "Ändern" disabled, so the message shown in place of its
// comment never counts as input.
bool CObjekte::HoldsUntakenInput() const {
    // Only a comment "Ändern" could take counts; blanks and empty lines alone are nothing to lose.
    return IsBuilt() && IsDlgItemEnabled(IDC_KOMMENTAR) && IsDlgItemEnabled(IDC_AENDERN) &&
           GetDlgItemText(IDC_KOMMENTAR).trimmed() != m_strShownComment.trimmed();
}

// Turns the editor's fields into a pending entry for code "N", "A" or "L" and brings the list in
// line. Without folder and file it takes those of the document last clicked. A later change to a
// document updates its standing entry instead of adding a second one.
void CObjekte::StoreDocument(const QString& code, const QString& folder, const QString& file) {
    using ObjekteLocal::IsAdding;
    CDropListCtrl* list = List();
    if (!m_pSheet || !list || LocalRefused())
        return;
    const QString path = folder.isEmpty() ? m_strPfad : folder;
    const QString name = file.isEmpty() ? m_strDatei : file;
    const bool adding = IsAdding(code);
    // A name that does not fit its field is refused with a message and not cut, as a shortened
    // path would point elsewhere. The check concerns this file alone; OnNeu goes on with the next.
    if (adding && (path.size() > CDokument::PATHWidth || name.size() > CDokument::FILENAMEWidth)) {
        MessageRequest request;
        request.text = Msg(413) + QStringLiteral("\n\n") + path + name;
        request.icon = MessageIcon::Exclamation;
        CServices::Messages().Show(request);
        return;
    }

    QList<CDlgAdresse::PendingDocument>& pendingList = m_pSheet->m_changes.documents;
    int row = -1;
    int pending = -1;
    uint32_t dokNr = 0;
    CDokument base;
    if (adding) {
        // Takes the lowest number that is not listed: with 1, 2 and 4 in the list the new document
        // becomes 3, in an empty list 1.
        dokNr = 1;
        while (m_aListDokNr.contains(dokNr))
            ++dokNr;
    } else {
        row = SelectedRow();
        if (row < 0 || row >= m_aListDokNr.size())
            return;
        dokNr = m_aListDokNr.at(row);
        pending = PendingIndex(dokNr);
        // The earlier state is needed for who created the document and when; the editor has no
        // fields for these.
        if (pending >= 0)
            base = pendingList.at(pending).document;
        else if (m_pIOLogIn)
            CIODokumente(m_pIOLogIn->GetDB1())
                .Read(int32_t(m_pSheet->m_nTesNr), int32_t(dokNr), &base);
    }

    CDokument& work = m_work;
    work.TESNR = int32_t(m_pSheet->m_nTesNr);
    work.DOKNR = int32_t(dokNr);
    work.PRIVAT = IsDlgButtonChecked(IDC_PRIVAT) == 1 ? 1 : 0;
    const auto* levels = Item<CTesComboBox>(IDC_STUFE);
    work.STUFE =
        levels && levels->GetCurSel() >= 0 ? levels->GetCurSel() : ObjekteLocal::kDefaultLevel;
    const auto* users = Item<CTesComboBox>(IDC_BENUTZER);
    const int userRow = users ? users->GetCurSel() : 0;
    // Row 0 means no user; from row 1 on the number stands one place earlier in m_aBenutzerNr.
    work.WVUSERNR =
        userRow > 0 && userRow <= m_aBenutzerNr.size() ? int32_t(m_aBenutzerNr.at(userRow - 1)) : 0;
    // A new document starts without a comment, which can be added through "Ändern" once it is
    // listed.
    work.NOTIZ = adding ? QString() : GetDlgItemText(IDC_KOMMENTAR);
    QDate day;
    const auto* date = Item<CDateTimeEditCtrl>(IDC_VORLAGE);
    work.VORLAGE = date && date->GetTime(&day) == CDateTimeEditCtrl::GDT_VALID
                       ? day.toString(QStringLiteral("yyyyMMdd"))
                       : kNoDate;
    work.PATH = path;
    work.FILENAME = name;
    const QString user = m_pLogIn ? m_pLogIn->GetVollerName() : QString();
    const QString now = TimeStamp::Now();
    if (adding) {
        work.CreateUser = user;
        work.CreateDate = now;
    } else {
        work.CreateUser = base.CreateUser;
        work.CreateDate = base.CreateDate;
    }
    work.ModifyUser = user;
    work.ModifyDate = now;
    m_workCode = code;

    if (pending >= 0) {
        CDlgAdresse::PendingDocument& entry = pendingList[pending];
        entry.document = work;
        // An added document that is then edited keeps its adding code, for there is no stored
        // record yet that a change could apply to.
        if (code == QLatin1String("A") && !IsAdding(entry.state))
            entry.state = code;
        if (code == QLatin1String("L")) {
            // A document added since the last save is withdrawn: nothing of it is written.
            if (IsAdding(entry.state))
                pendingList.removeAt(pending);
            else
                entry.state = code;
        }
    } else {
        pendingList.append({code, work});
    }

    if (code == QLatin1String("A")) {
        // The date is the one column an edit can alter, since file and folder have no field in the
        // editor.
        list->SetItemText(row, 2, ShownDate(work.VORLAGE));
    } else if (code == QLatin1String("L")) {
        m_bSetting = true;
        // Row and number go together under the flag: a selection moving during the deletion would
        // otherwise be looked up while the numbers still include the removed one.
        list->DeleteItem(row);
        m_aListDokNr.removeAt(row);
        m_bSetting = false;
    } else if (adding) {
        AppendRow(work);
        Changed();
    }
    ClearEditor();
}

// The two lists are parallel: the code at a position belongs to the file at the same position.
void CObjekte::RecordFile(const QString& fullName, const QString& code) {
    if (!m_pSheet)
        return;
    m_pSheet->m_changes.touchedFiles.append(fullName);
    m_pSheet->m_changes.touchedCodes.append(code);
}

void CObjekte::OnAendern() {
    StoreDocument(QStringLiteral("A"));
    Changed();
}

void CObjekte::OnLoeschen() {
    // The full name is noted along with the pending removal; the file itself is not deleted here.
    RecordFile(m_strPfad + m_strDatei, QStringLiteral("L"));
    StoreDocument(QStringLiteral("L"));
    Changed();
}

void CObjekte::OnNeu() {
    // Clears the editor first because StoreDocument reads level, user, date and the private mark
    // from it; the new files would otherwise take over those of the selected document.
    ClearEditor();
    const QStringList files =
        m_chooseFiles ? m_chooseFiles(this, QString(), CTextTable::ToQtFileFilters(Msg(648)))
                      : QStringList();
    for (const QString& chosen : files) {
        QString folder;
        QString file;
        SplitPath(chosen, &folder, &file);
        StoreDocument(QStringLiteral("N"), folder, file);
    }
    // A cancelled choice returns no files and must not mark the sheet as changed.
    if (!files.isEmpty())
        Changed();
}
