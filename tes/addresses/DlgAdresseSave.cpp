// Saving the sheet's working record: a new address, a variant of the shown one, or a change of
// it. Everything a save writes (the address with its companion rows, the notes, the documents,
// the contact history of attribute changes and the privacy releases) is one transaction on the
// first connection: it stands whole or not at all. A change is written only while the stored
// address is still the one the sheet loaded.

#include "DlgAdresse.h"

#include "AddressListModel.h"
#include "Anschrift.h"
#include "Clipboard.h"
#include "DlgAdresseSaveChecks.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "SheetDocument.h"
#include "SheetLookups.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "WriteTransaction.h"
#include "address/AdressCache.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "history/IODatenschutz.h"
#include "history/IODokumente.h"
#include "history/IOInfoData.h"
#include "history/IONotizen.h"
#include "logon/IOLogIn.h"
#include "postal/IOPLZ.h"

#include <QComboBox>
#include <QDateTime>

namespace DlgAdresseSaveLocal {

enum class Outcome { Written, Changed, Failed };

// Rights of the function string that the save reads.
enum {
    RightUserAttribute = 157,
    RightVariantKomm = 163,
    RightVariantAttributes = 164,
    RightVariantLocal = 165
};
// Contact-history types of attribute changes.
enum { EventAttributesAdded = 26, EventAttributesRemoved = 27 };

const QString kNoDate = QStringLiteral("99991231");

// The sheet's writing mode: the note mode 50 + n edits like mode 0; search writes nothing.
int WritingMode(int mode) {
    if (mode == CDlgAdresse::ModeNew || mode == CDlgAdresse::ModeVariant ||
        mode == CDlgAdresse::ModeSearch)
        return mode;
    return CDlgAdresse::ModeEdit;
}

void SetAttributeColumns(CAdresse* record, const QString& flags) {
    record->ATTRNR1 = flags.left(CAdresse::AttributesPerColumn);
    record->ATTRNR2 = flags.right(CAdresse::AttributesPerColumn);
}

void StampCreation(CAdresse* record, const CLogIn& login) {
    record->CREATEUSER = login.GetVollerName();
    record->SetCreateDate(
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

void Show(const QString& text, MessageIcon icon = MessageIcon::Exclamation) {
    CServices::Messages().Show(text, MessageButtons::Ok, icon);
}

// "'name', " for every attribute that the history list knows and whose flag went from `from`
// to `to`.
QString ChangedAttributeNames(const QString& loaded, const QString& now, QChar from, QChar to,
                              const CSheetLookups& lookups) {
    QString text;
    for (qsizetype i = 0; i < loaded.size() && i < now.size(); ++i) {
        if (loaded.at(i) != from || now.at(i) != to)
            continue;
        for (const CSheetLookups::Attribute& attribute : lookups.attributes) {
            if (attribute.number == int32_t(i + 1)) {
                text += QLatin1Char('\'') + StripBlanked(attribute.name) + QStringLiteral("', ");
                break;
            }
        }
    }
    return text;
}

} // namespace DlgAdresseSaveLocal

bool CDlgAdresse::SaveAddress() {
    using namespace DlgAdresseSaveLocal;
    namespace Checks = DlgAdresseSaveChecks;
    const int mode = WritingMode(m_nMode);
    if (!m_pAdresse || !m_pLogIn || !m_pIOLogIn || mode == ModeSearch)
        return false;
    CExDatabase* db = m_pIOLogIn->GetDB1();
    const int language = m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetLanguage() : 1;
    const auto allowed = [this](int right) { return m_pDoc && m_pDoc->IsFunctionAllowed(right); };

    // An address of nothing but the sheet's defaults would be stored under a code of its own
    // and found nowhere; it is refused, whatever the group makes mandatory.
    if (mode == ModeNew && !Checks::HasContent(*m_pAdresse)) {
        Show(Msg(1088));
        return false;
    }
    const QString missing = Checks::MissingFields(*m_pAdresse, m_pLogIn->Felder, m_fieldCaptions);
    if (!missing.isEmpty()) {
        Show(Msg(819) + missing);
        return false;
    }

    CIOAdressen addresses(db);
    m_bCodeKept = true;
    m_strInfo = Msg(590);

    const int userAttribute = m_pLogIn->BenutzerAttribut;
    if (userAttribute > 0 && allowed(RightUserAttribute) &&
        (m_pLogIn->BAttrArt == 1 || m_pLogIn->BAttrArt == 3) &&
        m_strAttrFlags.size() >= userAttribute)
        m_strAttrFlags[userAttribute - 1] = QLatin1Char('1');

    // The record as it is written; the working record takes it only once it stands, so that a
    // refused or failed save leaves the user's input as it was.
    CAdresse work = *m_pAdresse;
    const long shownTesNr = m_pAdresse->TESNR;
    if (mode == ModeNew) {
        StampCreation(&work, *m_pLogIn);
        SetAttributeColumns(&work, m_strAttrFlags);
    } else if (mode == ModeVariant) {
        StampCreation(&work, *m_pLogIn);
        work.DATUM1 = work.DATUM2 = work.DATUM3 = work.DATUM4 = kNoDate;
        if (!allowed(RightVariantKomm))
            work.ResetKomm();
        if (!allowed(RightVariantLocal))
            work.LOKAL = 0;
        CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
        for (int code = AdressFieldCode::FirstKomm;
             formatter && code < AdressFieldCode::FirstKomm + CAdresse::KommCount; ++code) {
            if (m_pDoc->GetSchutz(code, work) != 0)
                formatter->SetFieldText(work, code, QString());
        }
        if (allowed(RightVariantAttributes))
            SetAttributeColumns(&work, m_strAttrFlags);
        else
            work.ResetAttribute();
    } else {
        SetAttributeColumns(&work, m_strAttrFlags);
    }

    QString dump;
    bool numbersDiffer = false;
    CAdresse stored;
    long newTesNr = 0;
    Outcome outcome = Outcome::Failed;
    {
        CWriteTransaction transaction(db);
        bool ok = transaction.Usable();
        if (ok && mode == ModeNew) {
            // The code is chosen while the address table's new keys are held: a second user
            // saving a new address waits here and then sees this one's code.
            CIODBInfo guard(db, QStringLiteral("ADRESSEN"));
            ok = guard.HoldKeyWriters(QStringLiteral("CDlgAdresse::SaveAddress"));
            QString candidate = ok ? addresses.FindNewAdresse(work.ADRESSE, true) : QString();
            ok = ok && !Checks::WithoutLeadingBlanks(candidate).isEmpty();
            candidate = Checks::NormalisedCode(candidate);
            QString entered = work.ADRESSE;
            if (Checks::WithoutLeadingBlanks(StripBlanked(entered)).isEmpty()) {
                work.ADRESSE = candidate;
                entered = candidate;
            }
            if (ok && Checks::WithoutLeadingBlanks(StripBlanked(entered)) !=
                          Checks::WithoutLeadingBlanks(candidate)) {
                const QString other = addresses.FindNewAdresse(candidate, true);
                ok = !Checks::WithoutLeadingBlanks(other).isEmpty();
                work.ADRESSE = Checks::NormalisedCode(other);
                m_bCodeKept = false;
            }
        }
        if (ok && (mode == ModeNew || mode == ModeVariant)) {
            newTesNr = addresses.AddNew(&work, m_pLogIn);
            ok = newTesNr > 0;
        }
        if (ok && mode == ModeEdit) {
            // Updating the row to itself makes every other writer of this address wait until
            // this save has ended; what is stored is then read unchanged by anyone.
            ok = db->SQL_Execute(
                QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = SEMAPHORE WHERE TESNR = %1")
                    .arg(QString::number(m_nLoadedTesNr)));
            ok = ok && addresses.Read(m_nLoadedTesNr, &stored);
            numbersDiffer = !(m_nLoadedTesNr == m_nTesNr && work.TESNR == m_nTesNr &&
                              stored.TESNR == m_nLoadedTesNr);
            if (ok && (numbersDiffer || !Checks::ChangedColumns(stored, m_loaded).isEmpty())) {
                CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
                dump = Checks::DumpPart(
                           QStringLiteral("Write Dump:\n\n\nDiese Adresse wurde geändert:\n"
                                          "%d %d %s\n%s\n\n"),
                           m_nLoadedTesNr, stored.TESNR, stored, formatter, m_pLogIn) +
                       Checks::DumpPart(QStringLiteral("Diese Adresse steht zum schreiben "
                                                       "bereit:\n%d %d %s\n%s\n\n"),
                                        work.TESNR, work.TESNR, work, formatter, m_pLogIn);
                if (numbersDiffer) {
                    CAdresse target;
                    addresses.Read(m_nTesNr, &target);
                    dump += Checks::DumpPart(QStringLiteral("Diese Adresse wäre überschrieben "
                                                            "worden:\n%d %d %s\n%s\n\n"),
                                             m_nTesNr, target.TESNR, target, formatter, m_pLogIn);
                }
                outcome = Outcome::Changed;
                ok = false;
            }
            ok = ok && addresses.Modify(work, m_pLogIn) == 1;
        }
        const long tesNr = mode == ModeEdit ? m_nTesNr : newTesNr;
        ok = ok && SaveNotes(tesNr) && SaveDocuments(tesNr);
        if (ok && mode == ModeEdit && m_pDoc && m_pDoc->InfoData() &&
            m_strAttrFlags.size() == m_strLoadedAttrFlags.size()) {
            const QString added =
                ChangedAttributeNames(m_strLoadedAttrFlags, m_strAttrFlags, QLatin1Char('0'),
                                      QLatin1Char('1'), m_pDoc->Lookups());
            const QString removed =
                ChangedAttributeNames(m_strLoadedAttrFlags, m_strAttrFlags, QLatin1Char('1'),
                                      QLatin1Char('0'), m_pDoc->Lookups());
            const int process = m_pDoc->CurrentProcess();
            CInfoData* events = m_pDoc->InfoData();
            if (!added.isEmpty())
                ok = events->AddEvent({int32_t(work.TESNR)}, process, EventAttributesAdded, added);
            if (ok && !removed.isEmpty())
                ok = events->AddEvent({int32_t(work.TESNR)}, process, EventAttributesRemoved,
                                      removed);
        }
        if (ok && m_pDatenschutz) {
            const QStringList dates = {work.DATUM1, work.DATUM2, work.DATUM3, work.DATUM4};
            QStringList komm;
            for (int k = 1; k <= CAdresse::KommCount; ++k)
                komm << *work.Komm(k);
            ok = m_pDatenschutz->SaveForAdresse(int32_t(work.TESNR), dates,
                                                m_privacyDates.mid(0, CIODatenschutz::DateFields),
                                                komm, Checks::KommMarks(m_privacyKomm)) >= 0;
        }
        // A refused or failed save is rolled back as the transaction goes out of scope: the
        // connection has already reported what failed.
        if (ok) {
            CIODBInfo dbInfo(db, QString());
            ok = transaction.End(dbInfo, true);
            outcome = ok ? Outcome::Written : Outcome::Failed;
        }
    }

    if (outcome == Outcome::Changed) {
        CServices::Clipboard().SetText(dump, true);
        if (numbersDiffer) {
            Show(CTextTable::Format(QStringLiteral("Warnung: Ungleiche Adressen: %d %d %d\nSOFORT "
                                                   "Ihren Admin benachrichtigen!\nNICHT OK "
                                                   "klicken!\nDaten stehen in der "
                                                   "Zwischenablage!"),
                                    {QString::number(work.TESNR), QString::number(m_nTesNr),
                                     QString::number(m_nLoadedTesNr)}) +
                 QStringLiteral("\n\n") + Checks::NotSavedText(language));
        } else {
            Show(Checks::ChangedMeanwhileText(
                language, StripBlanked(stored.MODIFYUSER),
                CInfoData::ShownDate(StripBlanked(stored.MODIFYDATE))));
        }
        m_bModified = true;
        return false;
    }

    const bool success = outcome == Outcome::Written;
    if (success) {
        *m_pAdresse = work;
        if (mode == ModeNew) {
            m_nTesNr = newTesNr;
            if (m_pDoc)
                m_pDoc->AddListRow(uint32_t(newTesNr), true);
            const QList<int> counts = {
                addresses.CountDuplicates(work, 0), addresses.CountDuplicates(work, 1),
                addresses.CountDuplicates(work, 2), addresses.CountDuplicates(work, 3)};
            if (counts[0] + counts[1] + counts[2] + counts[3] > 0)
                Show(CTextTable::Format(Msg(805),
                                        {QString::number(counts[0]), QString::number(counts[1]),
                                         QString::number(counts[2]), QString::number(counts[3])}),
                     MessageIcon::Information);
            m_nTesNr = 0;
        } else if (mode == ModeVariant) {
            // The sheet now works on the variant: the address it was made from is free again.
            CAdresse original;
            original.TESNR = int32_t(shownTesNr);
            original.SEMAPHORE = m_pLogIn->GetVollerName();
            addresses.LockAdresseForUser(&original, m_pLogIn, false);
            m_nLoadedTesNr = m_nTesNr = newTesNr;
            if (m_pDoc)
                m_pDoc->AddListRow(uint32_t(newTesNr), true);
        } else if (addresses.CheckRights(m_pLogIn, work) == CIOAdressen::LocalOfOther) {
            Show(CTextTable::Format(Msg(1031), {StripBlanked(work.CREATEUSER)}));
        }
        m_pendingNotes.clear();
        m_pendingDocuments.clear();
        // Files of removed documents keep their attributes here: the platform has none to reset.
        m_touchedFiles.clear();
        m_touchedCodes.clear();
        if (m_pDoc)
            m_pDoc->AddToHistory(m_pAdresse->TESNR);
        if (!m_bCodeKept)
            Show(Msg(295), MessageIcon::Information);
    } else if (!db->IsConnectionLost()) {
        // The working record keeps the user's input, its number included. A lost connection
        // is told once when it is opened again.
        Show(Msg(294) + Msg(79) + Msg(80) + Msg(81) + Msg(773));
    }
    m_bModified = !success;

    m_nPrevTesNr = m_nTesNr;
    m_nPrevMode = m_nMode;
    if (m_pDoc) {
        if (m_pDoc->Cache())
            m_pDoc->Cache()->Invalidate();
        if (m_pDoc->SheetReportFrame() && m_pDoc->SheetReportFrame()->HasReportView())
            m_pDoc->SheetReportFrame()->ShowReport(m_nTesNr);
        if (m_pDoc->ListModel())
            m_pDoc->ListModel()->Redraw();
        if (m_pDoc->SheetInfoFrame())
            m_pDoc->SheetInfoFrame()->RefreshEvents(m_pAdresse->TESNR);
    }
    if (!success)
        return false;

    // The record holds exactly what was stored.
    addresses.Read(m_pAdresse->TESNR, m_pAdresse);
    m_loaded = *m_pAdresse;
    // A new address has no stamps to show yet; the write error text no longer applies.
    m_strInfo.clear();
    FormatTimestamps(m_pAdresse);
    CAnschrift* page = m_pAnschrift;
    LearnPostalCode(m_pAdresse->LANDKENNUNG, m_pAdresse->PLZ, m_pAdresse->ORT,
                    page ? page->TownCombo() : nullptr);
    LearnPostalCode(m_pAdresse->LANDKENNUNG, m_pAdresse->PPLZ, m_pAdresse->PFORT,
                    page ? page->PostBoxTownCombo() : nullptr);
    LearnPostalCode(m_pAdresse->LANDKENNUNG, m_pAdresse->GPLZ, m_pAdresse->GKORT,
                    page ? page->LargeCustomerTownCombo() : nullptr);
    m_strLoadedAttrFlags = m_pAdresse->ATTRNR1 + m_pAdresse->ATTRNR2;
    return true;
}

bool CDlgAdresse::SaveNotes(long tesNr) {
    using DlgAdresseSaveLocal::WritingMode;
    const int mode = WritingMode(m_nMode);
    if (mode == ModeVariant || m_pendingNotes.isEmpty())
        return true;
    if (!m_pIOLogIn || !m_pLogIn)
        return false;
    CIONotizen notes(m_pIOLogIn->GetDB1());
    const QString user = m_pLogIn->GetVollerName();
    const QString now = TimeStamp::Now();
    if (mode == ModeEdit) {
        for (const PendingNote& row : m_pendingNotes) {
            if (row.state != QLatin1String("L"))
                continue;
            CNotiz note = row.note;
            note.TESNR = int32_t(tesNr);
            if (!notes.Delete(note))
                return false;
        }
    }
    for (const PendingNote& row : m_pendingNotes) {
        const bool insert =
            row.state == QLatin1String("N") || (row.state == QLatin1String("A") && mode == ModeNew);
        const bool update = row.state == QLatin1String("A") && mode == ModeEdit;
        if (!insert && !update)
            continue;
        CNotiz note = row.note;
        note.TESNR = int32_t(tesNr);
        note.ModifyUser = user;
        note.ModifyDate = now;
        if (insert && StripBlanked(note.CreateUser).isEmpty()) {
            note.CreateUser = user;
            note.CreateDate = now;
        }
        if (!(insert ? notes.AddNew(&note) : notes.Modify(note)))
            return false;
    }
    return true;
}

bool CDlgAdresse::SaveDocuments(long tesNr) {
    using DlgAdresseSaveLocal::WritingMode;
    const int mode = WritingMode(m_nMode);
    if (mode == ModeVariant || m_pendingDocuments.isEmpty())
        return true;
    if (!m_pIOLogIn || !m_pLogIn)
        return false;
    CIODokumente documents(m_pIOLogIn->GetDB1());
    const QString user = m_pLogIn->GetVollerName();
    const QString now = TimeStamp::Now();
    for (const PendingDocument& row : m_pendingDocuments) {
        if (row.document.DOKNR <= 0)
            continue;
        CDokument document = row.document;
        document.TESNR = int32_t(tesNr);
        bool written = true;
        if (row.state == QLatin1String("L")) {
            written = documents.Delete(document);
        } else if (row.state == QLatin1String("N") || row.state == QLatin1String("NT") ||
                   (row.state == QLatin1String("A") && mode == ModeNew)) {
            document.ModifyUser = user;
            document.ModifyDate = now;
            if (StripBlanked(document.CreateUser).isEmpty()) {
                document.CreateUser = user;
                document.CreateDate = now;
            }
            // The number is chosen here, under the guard of new numbers, as for notes: the
            // page's first free number could meanwhile be another writer's.
            document.DOKNR = 0;
            written = documents.AddNew(&document);
        } else if (row.state == QLatin1String("A")) {
            document.ModifyUser = user;
            document.ModifyDate = now;
            written = documents.Modify(document);
        }
        if (!written)
            return false;
    }
    return true;
}

void CDlgAdresse::LearnPostalCode(const QString& country, const QString& plz, const QString& town,
                                  QComboBox* towns) {
    namespace Checks = DlgAdresseSaveChecks;
    if (!towns || !m_pIOLogIn)
        return;
    const QString key = Checks::WithoutLeadingBlanks(StripBlanked(country));
    const QString code = Checks::WithoutLeadingBlanks(StripBlanked(plz));
    const QString name = Checks::WithoutLeadingBlanks(StripBlanked(town));
    if (key.isEmpty() || code.isEmpty() || name.isEmpty())
        return;
    for (int i = 1; i < towns->count(); ++i) {
        if (towns->itemText(i) == town)
            return;
    }
    CPLZINT row;
    row.ID = StripBlanked(country);
    row.PLZ = StripBlanked(plz);
    row.ORT = StripBlanked(town);
    CIOPLZ(m_pIOLogIn->GetDB1()).AddIfNew(&row);
}
