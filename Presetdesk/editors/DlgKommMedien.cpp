/*
 * Lets the user add, change, delete and reorder the communication media while their table is
 * locked. FillList reads the media and clears the name field; a click loads one medium into
 * m_record, which change and delete then work on. m_numbers runs parallel to the list rows and
 * links a row to its medium. The handlers that write end in FillList, so rows, m_numbers and
 * m_nClicked are renewed together. The lock taken in OnInitDialog is given back in done.
 */
#include "DlgKommMedien.h"

#include "DragListCtrl.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "admin/RightsStrings.h"
#include "history/IODatenschutz.h"
#include "lookup/IOKommMedien.h"
#include "templates/KommMedienTemplate.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidgetItem>

namespace {

namespace media {

using namespace KommMedienTemplate;

constexpr int kFunctionReorder = 10;
constexpr int kAskDelete = 728, kAskPrivacy = 1018;
// The privacy table object as the defaults program's document makes it.
constexpr int kPrivacyLockMode = 2, kPrivacyNumberLimit = 400000000;

QString LeadTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// Not dialling, dialling: a grey and a green handset dot.
QList<QIcon> Icons() {
    // The position here is the icon number: FillList passes 1 for a KommStatus of 1 and 0 for any
    // other value.
    QList<QIcon> icons;
    for (const QColor& colour : {QColor(150, 150, 150), QColor(40, 150, 60)}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.setPen(colour.darker());
        painter.drawRoundedRect(QRectF(2.5, 4.5, 11, 7), 3, 3);
        icons << QIcon(pixmap);
    }
    return icons;
}

} // namespace media

} // namespace

CDlgKommMedien::CDlgKommMedien(QWidget* parent)
    : CPresetdeskDialog(KommMedienTemplate::kTemplate, "::/pdkomm.htm", parent) {
    using namespace media;
    MapNotify(IDC_NEU, Notify::Clicked, &CDlgKommMedien::OnNeu);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgKommMedien::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgKommMedien::OnLoeschen);
}

// Defined here because the header only declares CIOKommMedien, and the unique_ptr needs the
// complete class to delete it.
CDlgKommMedien::~CDlgKommMedien() = default;

CDragListCtrl* CDlgKommMedien::List() const {
    return Item<CDragListCtrl>(media::IDC_LISTE);
}

// Puts a list that reports drops in place of the template's plain one; the other controls come
// from the base class.
QWidget* CDlgKommMedien::CreateControl(const ControlTemplate& control) {
    if (control.id != media::IDC_LISTE)
        return CTesDialog::CreateControl(control);
    auto* list = new CDragListCtrl(this);
    // Qt sends itemClicked for a user's click, not for a selection made in code, so Highlight
    // loads no record and the typed text stays.
    connect(list, &QTreeWidget::itemClicked, this,
            [this, list](QTreeWidgetItem* item) { OnClickList(list->indexOfTopLevelItem(item)); });
    connect(list, &CDragListCtrl::dropped, this, &CDlgKommMedien::OnReorder);
    return list;
}

bool CDlgKommMedien::Protecting() const {
    return m_pLogIn && m_pLogIn->Datenschutz != 0;
}

bool CDlgKommMedien::OnInitDialog() {
    using namespace media;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOKommMedien>(DB1());
    if (m_io->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Set only once the lock is held, so that done does not release a lock this dialog never got.
    m_bLocked = true;
    SetCaptions(172, {{IDC_WAHLMEDIUM, 175},
                      {IDC_HINWEIS, 173},
                      {IDC_HINWEIS_TEXT, 174},
                      {IDC_NEU, 176},
                      {IDC_AENDERN, 177},
                      {IDC_LOESCHEN, 178},
                      {IDOK, 179}});
    SetDlgItemText(IDC_DATENSCHUTZ, Msg(1016));
    ShowDlgItem(IDC_DATENSCHUTZ, Protecting());
    CDragListCtrl* list = List();
    list->setRootIsDecorated(false);
    list->SetWhiteBackground();
    list->SetImageList(Icons());
    list->InsertColumn(0, Msg(460), 285);
    LimitText(IDC_NAME, CKommMedium::KommBezWidth);
    FillList();
    return true;
}

// Rebuilds the list and m_numbers in step. A medium that cannot be read, or whose KommNr is 0, is
// left out of both, so list row 2 is still the medium at index 2.
void CDlgKommMedien::FillList() {
    using namespace media;
    CDragListCtrl* list = List();
    list->DeleteAllItems();
    m_numbers.clear();
    QList<uint32_t> numbers;
    m_io->ListIds(&numbers);
    for (uint32_t number : numbers) {
        CKommMedium medium;
        if (m_io->Read(int(number), &medium) != 0 || medium.KommNr == 0)
            continue;
        list->InsertItem(-1, StripBlanked(medium.KommBez), medium.KommStatus == 1 ? 1 : 0);
        m_numbers << number;
    }
    SetDlgItemText(IDC_NAME, QString());
    CheckDlgButton(IDC_WAHLMEDIUM, 1);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    EnableDlgItem(IDC_NEU, true);
    // Rows may have shifted, and a kept m_nClicked could point change or delete at another medium.
    m_nClicked = -1;
    EntryTaken();
}

void CDlgKommMedien::OnClickList(int row) {
    using namespace media;
    if (row < 0 || row >= m_numbers.size())
        return;
    m_nClicked = row;
    m_io->Read(int(m_numbers.at(row)), &m_record);
    CDragListCtrl* list = List();
    list->SetRowTip(row, m_io->CreatedText(m_record));
    SetDlgItemText(IDC_NAME, StripBlanked(m_record.KommBez));
    CheckDlgButton(IDC_WAHLMEDIUM, m_record.KommStatus != 0 ? 1 : 0);
    CheckDlgButton(IDC_DATENSCHUTZ, StripBlanked(m_record.KommFest) == QLatin1String("1"));
    EnableDlgItem(IDC_AENDERN, true);
    EnableDlgItem(IDC_LOESCHEN, true);
    EntryTaken();
    GotoDlgCtrl(IDC_NAME);
}

// Compares with the names as listed, ignoring case. The result is the first matching row, to be
// compared with m_nClicked, or -1.
int CDlgKommMedien::RowOfName(const QString& name) const {
    const CDragListCtrl* list = List();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void CDlgKommMedien::Highlight(int row) {
    CDragListCtrl* list = List();
    list->clearSelection();
    list->SetSelected(row, true);
    list->scrollToItem(list->topLevelItem(row));
}

void CDlgKommMedien::OnNeu() {
    using namespace media;
    const QString name = LeadTrimmed(GetDlgItemText(IDC_NAME));
    if (name.isEmpty())
        return;
    if (const int existing = RowOfName(name); existing >= 0) {
        Highlight(existing);
        return;
    }
    CKommMedium medium;
    medium.KommBez = name;
    // It shares the last place until the next reordering.
    medium.KommPrior = int32_t(m_numbers.size());
    medium.KommStatus = IsDlgButtonChecked(IDC_WAHLMEDIUM) ? 1 : 0;
    medium.KommFest = QLatin1String(IsDlgButtonChecked(IDC_DATENSCHUTZ) ? "1" : "0");
    medium.KommCheck = 1;
    medium.AktUser = -1;
    medium.CreateUser = medium.ModifyUser = Me();
    // One call of Now serves both dates, so a new medium has the same creation and change time.
    medium.CreateDate = medium.ModifyDate = TimeStamp::Now();
    // With 25 media no number is free: nothing is written, and nothing is said.
    m_io->Add(&medium, true);
    FillList();
}

// Works on a copy of the clicked record, so KommNr, KommPrior and the creation data go back
// unchanged.
void CDlgKommMedien::OnAendern() {
    using namespace media;
    if (m_nClicked < 0)
        return;
    const QString name = LeadTrimmed(GetDlgItemText(IDC_NAME));
    // The clicked row may match itself, so that "fax" can be changed to "Fax".
    if (const int existing = RowOfName(name); existing >= 0 && existing != m_nClicked) {
        Highlight(existing);
        return;
    }
    CKommMedium medium = m_record;
    const bool wasProtected = StripBlanked(medium.KommFest) == QLatin1String("1");
    const bool ticked = IsDlgButtonChecked(IDC_DATENSCHUTZ) != 0;
    int answer = IDNO;
    // Asked only when the tick is taken off a protected medium; otherwise answer stays IDNO. With
    // Yes, KommFest becomes "0" and DeleteFeld runs below. With No, KommFest stays "1", but the
    // new name and status are still written.
    if (Protecting() && wasProtected && !ticked)
        answer = CServices::Messages().Show(Msg(kAskPrivacy), MessageButtons::YesNo,
                                            MessageIcon::Question, 0, true);
    medium.KommBez = name;
    medium.KommStatus = IsDlgButtonChecked(IDC_WAHLMEDIUM) ? 1 : 0;
    // Without data protection the box is hidden and the stored value stays.
    if (Protecting())
        medium.KommFest = QLatin1String(ticked || (wasProtected && answer != IDYES) ? "1" : "0");
    medium.ModifyUser = Me();
    medium.ModifyDate = TimeStamp::Now();
    // The field is deleted only after Modify has returned 1, so a failed write does not touch it.
    // Medium 1 gives FirstKommField, medium 3 gives FirstKommField + 2.
    if (m_io->Modify(&medium) == 1 && answer == IDYES) {
        CIODatenschutz privacy(m_pLogIn, DB1(), kPrivacyLockMode, kPrivacyNumberLimit);
        privacy.DeleteFeld(CIODatenschutz::FirstKommField - 1 + medium.KommNr);
    }
    FillList();
}

void CDlgKommMedien::OnLoeschen() {
    using namespace media;
    if (m_nClicked < 0)
        return;
    const QString question = CTextTable::Format(Msg(kAskDelete), {StripBlanked(m_record.KommBez)});
    if (CServices::Messages().Show(question, MessageButtons::YesNo, MessageIcon::Question, 0,
                                   true) != IDYES)
        return;
    {
        // The block ends the wait cursor's life before the list is filled again.
        const CWaitCursor wait;
        m_record.ModifyUser = Me();
        // Entries, releases, filter conditions and output elements go in the same transaction.
        m_io->Delete(m_record);
    }
    FillList();
}

// m_numbers still has the order from before the drop, and the drag and drop positions are applied
// to it. Without function 10 FillList shows the stored order again.
void CDlgKommMedien::OnReorder() {
    const QString functions = StripBlanked(m_pLogIn->Funktionen);
    if (m_numbers.isEmpty() ||
        !CRightsStrings::IsFunctionAllowed(functions, media::kFunctionReorder)) {
        FillList();
        return;
    }
    const CDragListCtrl* list = List();
    const QList<uint32_t> order =
        CDragListCtrl::Reordered(m_numbers, list->GetDragIndex(), list->GetDropIndex());
    if (order != m_numbers) {
        // Places count from 1 through the whole list: the order 9, 4, 7 gives these media
        // KommPrior 1, 2 and 3. This also separates media that shared a place. KommNr stays, since
        // it identifies the medium.
        for (int p = 0; p < order.size(); ++p) {
            CKommMedium medium;
            if (m_io->Read(int(order.at(p)), &medium) != 0)
                continue;
            medium.KommPrior = p + 1;
            medium.ModifyUser = Me();
            medium.ModifyDate = TimeStamp::Now();
            m_io->Modify(&medium);
        }
    }
    FillList();
}

// Releases the lock whatever the result is. m_bLocked also guards m_io, which is still null when
// OnInitDialog ended at its first check.
void CDlgKommMedien::done(int result) {
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
