#include "DlgAdresse.h"

#include "Anschrift.h"
#include "Attribute.h"
#include "Banketc.h"
#include "ExDatabase.h"
#include "Kommunikation.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Notizen.h"
#include "Objekte.h"
#include "Services.h"
#include "SheetDocument.h"
#include "SheetInputLock.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "admin/Feldname.h"
#include "admin/IOFeldnamen.h"
#include "history/IODokumente.h"
#include "history/IONotizen.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>

namespace DlgAdresseLocal {

// Another session holds the opened address's row: its lock waits for the save.
constexpr int kMsgHeldAtOpen = 1547;

// A stamp of 14 digits as day.month.year hour:minute:second; any other as stored.
QString ShownStamp(const QString& stored) {
    if (stored.size() != 14)
        return stored;
    return QStringLiteral("%1.%2.%3 %4:%5:%6")
        .arg(stored.mid(6, 2), stored.mid(4, 2), stored.left(4), stored.mid(8, 2),
             stored.mid(10, 2), stored.mid(12, 2));
}

} // namespace DlgAdresseLocal

CDlgAdresse::CDlgAdresse(const QString& caption, QWidget* parent, int firstPage)
    : CTesPropertySheet(caption, parent, firstPage), m_pInputLock(new CSheetInputLock(this)) {
    AddPage(m_pages.anschrift);
    for (CAddressSheetPage* page : m_pages.Others())
        AddPage(page);
    // The page commands' keys switch pages as the tabs do: the address and what was typed stay.
    for (int index = 0; index < int(std::size(CSheetPages::kKeys)); ++index) {
        auto* key = new QShortcut(QKeySequence(QLatin1String(CSheetPages::kKeys[index])), this);
        connect(key, &QShortcut::activated, this, [this, index] {
            CTesPropertyPage* page = GetPage(index);
            // The page shown already stays as it is, with what was typed into it.
            if (!page || index == GetActiveIndex() || !SetActivePage(index))
                return;
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !page->isAncestorOf(focus))
                page->GotoFirstTabStop();
        });
    }
}

void CDlgAdresse::RequestRefill() {
    for (CAddressSheetPage* page : m_pages.Others())
        page->m_bRefill = true;
}

// The pages go with the sheet's window.
CDlgAdresse::~CDlgAdresse() = default;

void CDlgAdresse::Attach(CSheetDocument* doc, CLogIn* login, CIOLogIn* ioLogin,
                         CIODatenschutz* privacy, CAdresse* address, CNotiz* note,
                         CDokument* document) {
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
    m_pDatenschutz = privacy;
    m_pAdresse = address;
    m_pNotiz = note;
    m_pDokument = document;
    m_pages.anschrift->Attach(this, doc, login, ioLogin);
    for (CAddressSheetPage* page : m_pages.Others())
        page->Attach(this, doc, login, ioLogin);
    if (doc && doc->Texts()) {
        CTextTable* texts = doc->Texts();
        m_pages.anschrift->SetTitle(texts->GetMsgText(739));
        m_pages.kommunikation->SetTitle(texts->GetMsgText(740));
        m_pages.attribute->SetTitle(texts->GetMsgText(741));
        m_pages.notizen->SetTitle(texts->GetMsgText(742));
        // The bank page carries the name the stock gives field 91.
        m_pages.banketc->SetTitle(doc->FieldCaptions().value(91));
        m_pages.objekte->SetTitle(texts->GetMsgText(744));
    }
}

QString CDlgAdresse::Msg(int number) const {
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(number) : QString();
}

bool CDlgAdresse::OnInitDialog() {
    CExDatabase* db = m_pIOLogIn->GetDB1();
    m_pFeldname = std::make_unique<CFeldname>();
    m_pIOFeldnamen = std::make_unique<CIOFeldnamen>(db);
    m_pIOAttribute = std::make_unique<CIOAttribute>(db);
    m_pIONotizen = std::make_unique<CIONotizen>(db);
    m_pIOAdressen = std::make_unique<CIOAdressen>(db);
    m_pIODokumente = std::make_unique<CIODokumente>(db);
    m_fieldCaptions.clear();
    m_nLanguage = m_pLogIn->Sprache;
    m_pIOFeldnamen->List2(m_nLanguage, m_fieldCaptions);

    // An empty address with number 0.
    m_pIOAdressen->Read(-1, m_pAdresse);
    m_loaded = *m_pAdresse;
    m_nPrevMode = -1;
    m_nPrevTesNr = 0;
    m_pages.anschrift->m_nFreshRecord = 0;
    for (CAddressSheetPage* page : m_pages.Others())
        page->m_bRefill = false;
    m_changes.attrFlags = QString(CAdresse::AttributeCount, QLatin1Char('0'));
    if ((m_nMode == ModeEdit || m_nMode > ModeNote) && m_nTesNr > 0)
        LoadAddress(m_nTesNr);
    if (m_nMode == ModeNew) {
        m_bSearchResults = false;
        m_pages.anschrift->m_nFreshRecord = 1;
        RequestRefill();
    }
    m_bModified = false;
    return CTesPropertySheet::OnInitDialog();
}

bool CDlgAdresse::LoadAddress(long tesNr) {
    m_changes.loadedAttrFlags.clear();
    m_markColor = QColor();
    m_strInfo = Msg(484);
    m_nRights = 0;
    m_bReadOnly = false;
    m_bLocal = false;
    m_strMark.clear();
    m_changes.touchedFiles.clear();
    m_changes.touchedCodes.clear();
    // Pending notes and documents belong to the address they were made for: a later save of
    // another address must not write them there.
    m_changes.notes.clear();
    m_changes.documents.clear();

    ReleaseLock();
    m_pIOAdressen->Read(tesNr, m_pAdresse);
    m_nLoadedTesNr = m_pAdresse->TESNR;
    bool held = false;
    {
        // Nothing is being saved yet: the database's own box for a held row would say that
        // nothing was. The sheet tells what it means here instead.
        CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
        CExDatabase::HeldInProtocol quiet(db);
        TakeLock();
        held = m_lockWanted && db && db->LastWriteHeld();
    }
    if (held)
        CServices::Messages().Show(
            CTextTable::Format(Msg(DlgAdresseLocal::kMsgHeldAtOpen),
                               {StripBlanked(m_pAdresse->ADRESSE).trimmed()}),
            MessageButtons::Ok, MessageIcon::Information);
    m_loaded = *m_pAdresse;

    m_nTesNr = tesNr;
    m_changes.privacyKomm.clear();
    m_changes.privacyDates = QList<int>(5, 0);

    m_changes.attrFlags = m_pAdresse->ATTRNR1 + m_pAdresse->ATTRNR2;
    m_changes.loadedAttrFlags = m_changes.attrFlags;
    m_pages.anschrift->ClearAddressFlags();

    if (tesNr != m_nAttrWarnState) {
        m_strAttrWarnText = m_pIOAttribute->WarningTexts(m_changes.attrFlags);
        m_nAttrWarnState = m_strAttrWarnText.isEmpty() ? -1 : 0;
    }

    if (tesNr > 0) {
        m_nRights = m_pIOAdressen->CheckRights(m_pLogIn, *m_pAdresse);
        m_bReadOnly = m_nRights > 0 && m_nRights != CIOAdressen::LocalOfOther;
        m_bLocal = m_nRights == CIOAdressen::LocalOfOther;
    }
    FormatTimestamps(m_pAdresse);
    if (m_bReadOnly) {
        m_markColor = QColor(255, 0, 10);
        m_strMark = Msg(10);
        // The caption names who holds the lock and since when, on one line.
        if (m_nRights == CIOAdressen::LockedByOther)
            m_strMark += QLatin1Char(' ') +
                         CTextTable::Format(Msg(327), {StripBlanked(m_pAdresse->SEMAPHORE),
                                                       StripBlanked(m_pAdresse->INUSE)})
                             .replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else if (m_bLocal) {
        m_markColor = QColor(255, 0, 10);
        m_strMark = Msg(917);
    }
    m_bModified = false;
    m_pInputLock->Sync();

    // The read goes to the user log when the administration switched logging on.
    m_pIOAdressen->WriteLog(m_pLogIn, *m_pAdresse, QStringLiteral("R"), 99999);

    if (m_pDoc)
        m_pDoc->AddToHistory(m_pAdresse->TESNR);
    return true;
}

QString CDlgAdresse::FormatTimestamps(CAdresse* record) {
    if (m_nMode == ModeNew)
        return QString();
    using DlgAdresseLocal::ShownStamp;
    QString text = CTextTable::Format(
        Msg(358), {StripBlanked(record->CREATEUSER), ShownStamp(StripBlanked(record->CREATEDATE)),
                   QStringLiteral("\n"), StripBlanked(record->MODIFYUSER),
                   ShownStamp(StripBlanked(record->MODIFYDATE))});
    switch (m_nRights) {
    case CIOAdressen::LockedByOther:
        text += CTextTable::Format(Msg(75),
                                   {StripBlanked(record->SEMAPHORE), StripBlanked(record->INUSE)});
        break;
    case CIOAdressen::LocalOfOther:
        text += Msg(76) + StripBlanked(record->CREATEUSER) + QStringLiteral("'");
        break;
    case CIOAdressen::HasForbiddenAttribute:
        text += Msg(73);
        break;
    case CIOAdressen::LacksRequiredAttribute:
        text += Msg(940);
        break;
    case CIOAdressen::NoChangeRight:
        text += Msg(943);
        break;
    default:
        break;
    }
    m_strInfo = text;
    return text;
}

bool CDlgAdresse::HoldsUntakenInput() const {
    for (CAddressSheetPage* page : m_pages.Others()) {
        if (page->IsBuilt() && page->HoldsUntakenInput())
            return true;
    }
    return false;
}

bool CDlgAdresse::QueryDiscardChanges() {
    if (m_nMode == ModeSearch || (!m_bModified && !HoldsUntakenInput()))
        return true;
    MessageRequest request;
    request.text = Msg(328);
    request.caption = Msg(745);
    request.buttons = MessageButtons::YesNo;
    request.icon = MessageIcon::Exclamation;
    request.systemModal = true;
    if (CServices::Messages().Show(request) == IDYES)
        return false;
    // Files made for new documents stay as they are: Linux knows no hidden attribute to undo.
    return true;
}

void CDlgAdresse::SetTracking(bool on) {
    m_bTrackingSuspended = !on;
    // The address page is filled whenever tracking resumes on it: what it shows then is what
    // the user's input is compared with.
    if (on && m_pages.anschrift && GetActivePage() == m_pages.anschrift)
        m_pages.anschrift->TakeShownValues();
}

void CDlgAdresse::SetModified(QPushButton* save) {
    if (m_bReadOnly || m_bTrackingSuspended || m_nTesNr < 1)
        return;
    m_bModified = true;
    if (save)
        save->setEnabled(true);
}

void CDlgAdresse::SetAnschriftModified(QPushButton* save, QPushButton* variant) {
    if (m_bReadOnly || m_bTrackingSuspended || (m_nTesNr < 1 && m_nMode != ModeNew) ||
        m_nMode == ModeSearch)
        return;
    m_bModified = true;
    if (save)
        save->setEnabled(true);
    if (variant)
        variant->setEnabled(m_nMode == ModeEdit);
}

void CDlgAdresse::TakeLock() {
    // One who may only read the address takes no lock: it would keep out those who may write.
    // A lock held by someone else shows in the rights check.
    m_lockWanted = false;
    if (m_pAdresse->TESNR < 1 || !m_pIOAdressen->RightsAllowChange(m_pLogIn, *m_pAdresse))
        return;
    QString holder;
    if (m_pIOAdressen->LockAdresse(m_pAdresse, m_pLogIn->GetVollerName(), true, &holder) == 1)
        return;
    if (holder.isEmpty()) {
        m_lockWanted = true;
        return;
    }
    if (holder == StripBlanked(m_pAdresse->SEMAPHORE).trimmed())
        return;
    // Someone took it since the read: his row tells who and since when.
    m_pIOAdressen->Read(m_pAdresse->TESNR, m_pAdresse);
}

void CDlgAdresse::ReleaseLock() {
    if (m_pIOAdressen && m_pAdresse && m_pAdresse->TESNR > 0)
        m_pIOAdressen->LockAdresseForUser(m_pAdresse, m_pLogIn, false);
}

QString CDlgAdresse::RetakeLock() {
    if (!m_pIOAdressen || !m_pAdresse || !m_pLogIn || m_pAdresse->TESNR < 1 || m_bReadOnly)
        return QString();
    const QString user = m_pLogIn->GetVollerName();
    if (StripBlanked(m_pAdresse->SEMAPHORE).trimmed() != user)
        return QString();
    CAdresse probe;
    probe.TESNR = m_pAdresse->TESNR;
    QString holder;
    if (m_pIOAdressen->LockAdresse(&probe, user, true, &holder) == 1 || holder == user)
        return QString();
    return holder;
}

void CDlgAdresse::OnClose() {
    if (!QueryDiscardChanges())
        return;
    ReleaseLock();
    m_pIOAdressen.reset();
    m_pIONotizen.reset();
    m_pIOAttribute.reset();
    m_pIODokumente.reset();
    m_pIOFeldnamen.reset();
    m_pFeldname.reset();
    if (m_pDoc)
        m_pDoc->CloseAddressSheet();
}
