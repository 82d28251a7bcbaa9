#include "address/AddressSave.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextTrim.h"
#include "WriteTransaction.h"
#include "address/IOAdressen.h"
#include "address/IOAdressenColumns.h"
#include "admin/IOAdminUser.h"
#include "history/IODatenschutz.h"
#include "history/IODokumente.h"
#include "history/IOInfoData.h"
#include "history/IONotizen.h"
#include "postal/IOPLZ.h"

#include <QDateTime>

namespace AddressSaveLocal {

// Contact-history types of attribute changes.
enum { EventAttributesAdded = 26, EventAttributesRemoved = 27 };

const QString kNoDate = QStringLiteral("99991231");

void SetAttributeColumns(CAdresse* record, const QString& flags) {
    record->ATTRNR1 = flags.left(CAdresse::AttributesPerColumn);
    record->ATTRNR2 = flags.right(CAdresse::AttributesPerColumn);
}

void StampCreation(CAdresse* record, const CLogIn& login) {
    record->CREATEUSER = login.GetVollerName();
    record->SetCreateDate(
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

bool IsState(const QString& state, const char* name) {
    return state == QLatin1String(name);
}

// The user and time of the write on a note or document; a new row takes them as its creation
// too, unless it brings one of its own.
template <class Row> void Stamp(Row* row, const QString& user, const QString& now, bool created) {
    row->ModifyUser = user;
    row->ModifyDate = now;
    if (created && StripBlanked(row->CreateUser).isEmpty()) {
        row->CreateUser = user;
        row->CreateDate = now;
    }
}

} // namespace AddressSaveLocal

CAddressSave::CAddressSave(CExDatabase* pDB) : m_pDB(pDB) {}

CAddressSave::Result CAddressSave::Save(const Input& input) {
    using namespace AddressSaveLocal;
    Result result;
    result.written = input.record;
    CAdresse& work = result.written;
    const AddressChange change = input.change;
    if (!m_pDB || !input.login || change == AddressChange::None)
        return result;

    CIOAdressen addresses(m_pDB);
    CIODBInfo dbInfo(m_pDB, QString());
    // A refused or failed save is rolled back quietly: the connection has already reported
    // what failed. A conflict with another user's transaction runs the whole save again.
    const bool stands = CWriteTransaction::Run(
        m_pDB, dbInfo,
        [&] {
            result = Result();
            result.written = input.record;
            PrepareRecord(input, &work);
            bool ok = true;
            if (change == AddressChange::Created)
                ok = ChooseCode(addresses, &work, &result.codeKept);
            if (ok && change != AddressChange::Changed) {
                result.tesNr = addresses.AddNew(&work, input.login);
                ok = result.tesNr > 0;
            }
            if (ok && change == AddressChange::Changed) {
                ok = addresses.HoldRow(input.loadedTesNr) &&
                     addresses.Read(input.loadedTesNr, &result.stored);
                result.numbersDiffer =
                    !(input.loadedTesNr == input.tesNr && work.TESNR == input.tesNr &&
                      result.stored.TESNR == input.loadedTesNr);
                if (ok && (result.numbersDiffer ||
                           !ChangedColumns(result.stored, input.loaded).isEmpty())) {
                    if (result.numbersDiffer)
                        addresses.Read(input.tesNr, &result.overwritten);
                    result.outcome = Outcome::ChangedMeanwhile;
                    ok = false;
                }
                ok = ok && addresses.Modify(work, input.login) == 1;
            }
            const long tesNr = change == AddressChange::Changed ? input.tesNr : result.tesNr;
            return ok && WriteNotes(input, tesNr) && WriteDocuments(input, tesNr) &&
                   WriteAttributeHistory(input, work) && WritePrivacy(input, work);
        },
        true,
        // A new address waits on the table's key writers, not on a row of its own: the general
        // text says it.
        change == AddressChange::Changed ? addresses.HeldText(input.record) : QString());
    if (stands)
        result.outcome = Outcome::Written;
    result.inDoubt = !stands && m_pDB->CommitInDoubt();
    if (result.outcome != Outcome::Written)
        return result;
    // The sheet holds the address it saved; only the others are given back.
    input.login->LocksToReturn.remove(int32_t(work.TESNR));
    CIOAdminUser(m_pDB, input.login).ReturnLeftAdressLocks();

    if (change == AddressChange::Variant) {
        // The sheet now works on the variant: the address it was made from is free again.
        CAdresse original;
        original.TESNR = input.record.TESNR;
        original.SEMAPHORE = input.login->GetVollerName();
        addresses.LockAdresseForUser(&original, input.login, false);
    }
    addresses.Read(work.TESNR, &result.stored);
    const CAdresse& stored = result.stored;
    LearnPostalCode(stored.LANDKENNUNG, stored.PLZ, stored.ORT);
    LearnPostalCode(stored.LANDKENNUNG, stored.PPLZ, stored.PFORT);
    LearnPostalCode(stored.LANDKENNUNG, stored.GPLZ, stored.GKORT);
    return result;
}

bool CAddressSave::Stored(CExDatabase* pDB, const CAdresse& written) {
    CAdresse stored;
    return written.TESNR > 0 && CIOAdressen(pDB).Read(written.TESNR, &stored) &&
           ChangedColumns(stored, written).isEmpty();
}

void CAddressSave::PrepareRecord(const Input& input, CAdresse* record) const {
    using namespace AddressSaveLocal;
    switch (input.change) {
    case AddressChange::Created:
        StampCreation(record, *input.login);
        SetAttributeColumns(record, input.attrFlags);
        break;
    case AddressChange::Variant:
        StampCreation(record, *input.login);
        record->DATUM1 = record->DATUM2 = record->DATUM3 = record->DATUM4 = kNoDate;
        if (!input.variantKomm)
            record->ResetKomm();
        if (!input.variantLocal)
            record->LOKAL = 0;
        if (input.variantAttributes)
            SetAttributeColumns(record, input.attrFlags);
        else
            record->ResetAttribute();
        break;
    case AddressChange::Changed:
        SetAttributeColumns(record, input.attrFlags);
        break;
    case AddressChange::None:
        break;
    }
}

// The code is chosen while the address table's new keys are held: a second user saving a new
// address waits here and then sees this one's code.
bool CAddressSave::ChooseCode(CIOAdressen& addresses, CAdresse* record, bool* kept) {
    CIODBInfo guard(m_pDB, QStringLiteral("ADRESSEN"));
    bool ok = guard.HoldKeyWriters(QStringLiteral("CAddressSave::Save"));
    QString candidate = ok ? addresses.FindNewAdresse(record->ADRESSE, true) : QString();
    ok = ok && !WithoutLeadingBlanks(candidate).isEmpty();
    candidate = NormalisedCode(candidate);
    QString entered = record->ADRESSE;
    if (WithoutLeadingBlanks(StripBlanked(entered)).isEmpty()) {
        record->ADRESSE = candidate;
        entered = candidate;
    }
    if (ok && WithoutLeadingBlanks(StripBlanked(entered)) != WithoutLeadingBlanks(candidate)) {
        // The entered code is another address's: the next free one is taken.
        const QString other = addresses.FindNewAdresse(candidate, true);
        ok = !WithoutLeadingBlanks(other).isEmpty();
        record->ADRESSE = NormalisedCode(other);
        *kept = false;
    }
    return ok;
}

bool CAddressSave::WriteNotes(const Input& input, long tesNr) {
    using namespace AddressSaveLocal;
    const AddressChange change = input.change;
    if (change == AddressChange::Variant || input.notes.isEmpty())
        return true;
    CIONotizen notes(m_pDB);
    const QString user = input.login->GetVollerName();
    const QString now = TimeStamp::Now();
    if (change == AddressChange::Changed) {
        for (const PendingNote& row : input.notes) {
            if (!IsState(row.state, "L"))
                continue;
            CNotiz note = row.note;
            note.TESNR = int32_t(tesNr);
            if (!notes.Delete(note))
                return false;
        }
    }
    for (const PendingNote& row : input.notes) {
        // A new address has only new notes: a changed one is inserted too.
        const bool insert = IsState(row.state, "N") ||
                            (IsState(row.state, "A") && change == AddressChange::Created);
        const bool update = IsState(row.state, "A") && change == AddressChange::Changed;
        if (!insert && !update)
            continue;
        CNotiz note = row.note;
        note.TESNR = int32_t(tesNr);
        Stamp(&note, user, now, insert);
        if (!(insert ? notes.AddNew(&note) : notes.Modify(note)))
            return false;
    }
    return true;
}

bool CAddressSave::WriteDocuments(const Input& input, long tesNr) {
    using namespace AddressSaveLocal;
    const AddressChange change = input.change;
    if (change == AddressChange::Variant || input.documents.isEmpty())
        return true;
    CIODokumente documents(m_pDB);
    const QString user = input.login->GetVollerName();
    const QString now = TimeStamp::Now();
    for (const PendingDocument& row : input.documents) {
        if (row.document.DOKNR <= 0)
            continue;
        CDokument document = row.document;
        document.TESNR = int32_t(tesNr);
        bool written = true;
        if (IsState(row.state, "L")) {
            written = documents.Delete(document);
        } else if (IsState(row.state, "N") || IsState(row.state, "NT") ||
                   (IsState(row.state, "A") && change == AddressChange::Created)) {
            Stamp(&document, user, now, true);
            // The number is chosen here, under the guard of new numbers, as for notes: the
            // page's first free number could meanwhile be another writer's.
            document.DOKNR = 0;
            written = documents.AddNew(&document);
        } else if (IsState(row.state, "A")) {
            Stamp(&document, user, now, false);
            written = documents.Modify(document);
        }
        if (!written)
            return false;
    }
    return true;
}

bool CAddressSave::WriteAttributeHistory(const Input& input, const CAdresse& record) {
    using namespace AddressSaveLocal;
    if (input.change != AddressChange::Changed || !input.events ||
        input.attrFlags.size() != input.loadedAttrFlags.size())
        return true;
    const QString added =
        ChangedAttributeNames(input.loadedAttrFlags, input.attrFlags, QLatin1Char('0'),
                              QLatin1Char('1'), input.attrNumbers, input.attrNames);
    const QString removed =
        ChangedAttributeNames(input.loadedAttrFlags, input.attrFlags, QLatin1Char('1'),
                              QLatin1Char('0'), input.attrNumbers, input.attrNames);
    const QList<int32_t> tesNrs = {int32_t(record.TESNR)};
    if (!added.isEmpty() &&
        !input.events->AddEvent(tesNrs, input.process, EventAttributesAdded, added))
        return false;
    return removed.isEmpty() ||
           input.events->AddEvent(tesNrs, input.process, EventAttributesRemoved, removed);
}

bool CAddressSave::WritePrivacy(const Input& input, const CAdresse& record) {
    if (!input.privacy)
        return true;
    const QStringList dates = {record.DATUM1, record.DATUM2, record.DATUM3, record.DATUM4};
    QStringList komm;
    for (int k = 1; k <= CAdresse::KommCount; ++k)
        komm << *record.Komm(k);
    return input.privacy->SaveForAdresse(int32_t(record.TESNR), dates,
                                         input.privacyDates.mid(0, CIODatenschutz::DateFields),
                                         komm, input.privacyKomm) >= 0;
}

void CAddressSave::LearnPostalCode(const QString& country, const QString& plz,
                                   const QString& town) {
    if (WithoutLeadingBlanks(StripBlanked(country)).isEmpty() ||
        WithoutLeadingBlanks(StripBlanked(plz)).isEmpty() ||
        WithoutLeadingBlanks(StripBlanked(town)).isEmpty())
        return;
    CPLZINT row;
    row.ID = StripBlanked(country);
    row.PLZ = StripBlanked(plz);
    row.ORT = StripBlanked(town);
    // A pair the list knows already is left as it is.
    CIOPLZ(m_pDB).AddIfNew(&row);
}

QStringList CAddressSave::ChangedColumns(const CAdresse& stored, const CAdresse& loaded) {
    using namespace AdressenColumns;
    QStringList columns = Adressen();
    columns << Komm() << Bank() << Attr();
    QStringList changed;
    for (const QString& column : columns) {
        if (column == QLatin1String("SEMAPHORE") || column == QLatin1String("INUSE"))
            continue;
        const Field field = FieldOf(column);
        const bool differs =
            field.number ? stored.*field.number != loaded.*field.number
                         : StripBlanked(stored.*field.text) != StripBlanked(loaded.*field.text);
        if (differs)
            changed << column;
    }
    return changed;
}

QString CAddressSave::NormalisedCode(const QString& code) {
    return WithoutLeadingBlanks(code).rightJustified(CIOAdressen::CodeWidth, QLatin1Char(' '));
}

QString CAddressSave::ChangedAttributeNames(const QString& loaded, const QString& now, QChar from,
                                            QChar to, const QList<int32_t>& numbers,
                                            const QStringList& names) {
    QString text;
    for (qsizetype i = 0; i < loaded.size() && i < now.size(); ++i) {
        if (loaded.at(i) != from || now.at(i) != to)
            continue;
        const qsizetype at = numbers.indexOf(int32_t(i + 1));
        if (at >= 0 && at < names.size())
            text += QLatin1Char('\'') + StripBlanked(names.at(at)) + QStringLiteral("', ");
    }
    return text;
}
