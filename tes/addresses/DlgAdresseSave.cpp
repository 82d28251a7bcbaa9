// Saving the sheet's working record: a new address, a variant of the shown one, or a change of
// it. The sheet checks what the user entered, leaves out of a variant what the user may not
// see, hands the write to CAddressSave (one transaction: it stands whole or not at all), tells
// the user what came of it and has the document show the outcome.

#include "DlgAdresse.h"

#include "Clipboard.h"
#include "DlgAdresseSaveChecks.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "SheetDocument.h"
#include "SheetLookups.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/AddressSave.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"

namespace DlgAdresseSaveLocal {

// Rights of the function string that the save reads.
enum {
    RightUserAttribute = 157,
    RightVariantKomm = 163,
    RightVariantAttributes = 164,
    RightVariantLocal = 165
};

// The sheet's writing mode: the note mode 50 + n edits like mode 0; search writes nothing.
int WritingMode(int mode) {
    if (mode == CDlgAdresse::ModeNew || mode == CDlgAdresse::ModeVariant ||
        mode == CDlgAdresse::ModeSearch)
        return mode;
    return CDlgAdresse::ModeEdit;
}

AddressChange ChangeOf(int writingMode) {
    if (writingMode == CDlgAdresse::ModeNew)
        return AddressChange::Created;
    if (writingMode == CDlgAdresse::ModeVariant)
        return AddressChange::Variant;
    return AddressChange::Changed;
}

// What became of a save that the lost connection cut off at its commit.
constexpr int kCutSavedMessage = 1544;
constexpr int kCutNotSavedMessage = 1545;

void Show(const QString& text, MessageIcon icon = MessageIcon::Exclamation) {
    CServices::Messages().Show(text, MessageButtons::Ok, icon);
}

} // namespace DlgAdresseSaveLocal

bool CDlgAdresse::SaveAddress() {
    using namespace DlgAdresseSaveLocal;
    namespace Checks = DlgAdresseSaveChecks;
    using Outcome = CAddressSave::Outcome;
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

    // Opened while another session held its row, the address is not yet the user's: the save
    // takes the lock first, and while the row is still held it stops with that message and
    // keeps what was typed for the next try.
    if (mode == ModeEdit && m_lockWanted) {
        TakeLock();
        if (m_lockWanted && db->LastWriteHeld()) {
            m_bModified = true;
            return false;
        }
    }

    m_bCodeKept = true;
    m_strInfo = Msg(590);

    const int userAttribute = m_pLogIn->BenutzerAttribut;
    if (userAttribute > 0 && allowed(RightUserAttribute) &&
        (m_pLogIn->BAttrArt == 1 || m_pLogIn->BAttrArt == 3) &&
        m_changes.attrFlags.size() >= userAttribute)
        m_changes.attrFlags[userAttribute - 1] = QLatin1Char('1');

    // The record as it is written; the working record takes it only once it stands, so that a
    // refused or failed save leaves the user's input as it was.
    CAddressSave::Input input;
    input.change = ChangeOf(mode);
    input.record = *m_pAdresse;
    if (mode == ModeVariant) {
        // A variant takes no communication entry that the user may not see.
        CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
        for (int code = AdressFieldCode::FirstKomm; formatter && code <= AdressFieldCode::LastKomm;
             ++code) {
            if (m_pDoc->GetSchutz(code, input.record) != 0)
                formatter->SetFieldText(input.record, code, QString());
        }
    }
    input.loaded = m_loaded;
    input.loadedTesNr = m_nLoadedTesNr;
    input.tesNr = m_nTesNr;
    input.attrFlags = m_changes.attrFlags;
    input.loadedAttrFlags = m_changes.loadedAttrFlags;
    input.notes = m_changes.notes;
    input.documents = m_changes.documents;
    input.login = m_pLogIn;
    input.variantKomm = allowed(RightVariantKomm);
    input.variantLocal = allowed(RightVariantLocal);
    input.variantAttributes = allowed(RightVariantAttributes);
    if (m_pDoc && m_pDoc->InfoData()) {
        input.events = m_pDoc->InfoData();
        input.process = m_pDoc->CurrentProcess();
        for (const CSheetLookups::Attribute& attribute : m_pDoc->Lookups().attributes) {
            input.attrNumbers << attribute.number;
            input.attrNames << attribute.name;
        }
    }
    input.privacy = m_pDatenschutz;
    input.privacyDates = m_changes.privacyDates;
    input.privacyKomm = Checks::KommMarks(m_changes.privacyKomm);

    const CAddressSave::Result result = CAddressSave(db).Save(input);
    const CAdresse& work = result.written;
    m_bCodeKept = result.codeKept;
    // Whether it stands is told once the connection is back (SettleCutSave).
    m_cutSave = {result.inDoubt, input.change, work, input.record.TESNR};

    if (result.outcome == Outcome::ChangedMeanwhile) {
        CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
        const CAdresse& stored = result.stored;
        QString dump =
            Checks::DumpPart(QStringLiteral("Write Dump:\n\n\nDiese Adresse wurde geändert:\n"
                                            "%d %d %s\n%s\n\n"),
                             m_nLoadedTesNr, stored.TESNR, stored, formatter, m_pLogIn) +
            Checks::DumpPart(QStringLiteral("Diese Adresse steht zum schreiben "
                                            "bereit:\n%d %d %s\n%s\n\n"),
                             work.TESNR, work.TESNR, work, formatter, m_pLogIn);
        if (result.numbersDiffer)
            dump += Checks::DumpPart(QStringLiteral("Diese Adresse wäre überschrieben "
                                                    "worden:\n%d %d %s\n%s\n\n"),
                                     m_nTesNr, result.overwritten.TESNR, result.overwritten,
                                     formatter, m_pLogIn);
        CServices::Clipboard().SetText(dump, true);
        if (result.numbersDiffer) {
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

    const bool success = result.outcome == Outcome::Written;
    if (success) {
        *m_pAdresse = work;
        if (mode == ModeNew) {
            // The sheet goes on with the next new address.
            m_nTesNr = 0;
        } else if (mode == ModeVariant) {
            m_nLoadedTesNr = m_nTesNr = result.tesNr;
        }
        m_changes.ClearWritten();
    } else if (!db->IsConnectionLost() && !db->LastWriteHeld()) {
        // The working record keeps the user's input, its number included. A lost connection
        // is told once when it is opened again; a row held by another session has been told.
        Show(Msg(294) + Msg(79) + Msg(80) + Msg(81) + Msg(773));
    }
    m_bModified = !success;

    m_nPrevTesNr = m_nTesNr;
    m_nPrevMode = m_nMode;
    // Also after a failed save: the list and the report show what is stored.
    if (m_pDoc)
        m_pDoc->AddressWritten(m_pAdresse->TESNR, success ? input.change : AddressChange::None);
    if (!success)
        return false;

    CIOAdressen addresses(db);
    if (mode == ModeNew) {
        const QList<int> counts = {
            addresses.CountDuplicates(work, 0), addresses.CountDuplicates(work, 1),
            addresses.CountDuplicates(work, 2), addresses.CountDuplicates(work, 3)};
        if (counts[0] + counts[1] + counts[2] + counts[3] > 0)
            Show(CTextTable::Format(Msg(805),
                                    {QString::number(counts[0]), QString::number(counts[1]),
                                     QString::number(counts[2]), QString::number(counts[3])}),
                 MessageIcon::Information);
    } else if (mode == ModeEdit &&
               addresses.CheckRights(m_pLogIn, work) == CIOAdressen::LocalOfOther) {
        Show(CTextTable::Format(Msg(1031), {StripBlanked(work.CREATEUSER)}));
    }
    if (!m_bCodeKept)
        Show(Msg(295), MessageIcon::Information);

    // The record holds exactly what was stored.
    *m_pAdresse = result.stored;
    m_loaded = *m_pAdresse;
    // A new address has no stamps to show yet; the write error text no longer applies.
    m_strInfo.clear();
    FormatTimestamps(m_pAdresse);
    m_changes.loadedAttrFlags = m_pAdresse->ATTRNR1 + m_pAdresse->ATTRNR2;
    return true;
}

QString CDlgAdresse::SettleCutSave() {
    if (!m_cutSave.pending || !m_pIOLogIn || !m_pAdresse)
        return QString();
    m_cutSave.pending = false;
    CExDatabase* db = m_pIOLogIn->GetDB1();
    const CAdresse& written = m_cutSave.written;
    const QString code = StripBlanked(written.ADRESSE).trimmed();
    if (!CAddressSave::Stored(db, written))
        return CTextTable::Format(Msg(DlgAdresseSaveLocal::kCutNotSavedMessage), {code});
    CIOAdressen addresses(db);
    CAdresse stored;
    addresses.Read(written.TESNR, &stored);
    // What the user typed since the save stays, to be saved against the stored address. The
    // attribute flags are kept beside the record until a save.
    QStringList typed = CAddressSave::ChangedColumns(*m_pAdresse, written);
    typed.removeAll(QStringLiteral("ATTRNR1"));
    typed.removeAll(QStringLiteral("ATTRNR2"));
    const bool unchanged =
        typed.isEmpty() && m_changes.attrFlags == written.ATTRNR1 + written.ATTRNR2;
    switch (m_cutSave.change) {
    case AddressChange::Created:
        m_nTesNr = 0;
        break;
    case AddressChange::Variant: {
        // The sheet works on the variant now: the address it was made from is free again.
        CAdresse original;
        original.TESNR = int32_t(m_cutSave.original);
        original.SEMAPHORE = m_pLogIn->GetVollerName();
        addresses.LockAdresseForUser(&original, m_pLogIn, false);
        m_nLoadedTesNr = m_nTesNr = written.TESNR;
        break;
    }
    default:
        break;
    }
    m_changes.ClearWritten();
    m_loaded = stored;
    if (unchanged) {
        *m_pAdresse = stored;
        m_bModified = false;
        m_changes.loadedAttrFlags = stored.ATTRNR1 + stored.ATTRNR2;
        FormatTimestamps(m_pAdresse);
    }
    if (m_pDoc)
        m_pDoc->AddressWritten(written.TESNR, m_cutSave.change);
    return CTextTable::Format(Msg(DlgAdresseSaveLocal::kCutSavedMessage), {code});
}
