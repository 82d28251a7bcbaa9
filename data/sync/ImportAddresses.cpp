// The addresses of another stock into the logged-on one, under new numbers: the address map,
// the rule for codes the stock already uses, the references of every address translated, the
// writes in batches of one transaction each, and the links turned to the new numbers.

#include "sync/MobileSyncRecord.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "sync/QuietReports.h"

namespace {
constexpr int kMsgKommDropped = 1202;

constexpr int kMsgAddressRefused = 1205;
// An address whose row another session held: left out, for a later run.
constexpr int kMsgAddressHeld = 1543;

// The code of the address of the stock's global sender; empty without one.
QString SenderCode(CIOPellform& senders, CIOAdressen& addresses) {
    CPellform global;
    if (!senders.Read(-1, &global) || global.tesnr <= 0)
        return QString();
    CAdresse adresse;
    return addresses.Read(global.tesnr, &adresse) ? adresse.ADRESSE : QString();
}
} // namespace

void CMobileSyncRecord::UebersetzeAdresse(CMetaAdresse* pRecord, bool stamp) {
    if (stamp) {
        pRecord->SetModifyUser(WorkingUser());
        pRecord->SetModifyDate(Now());
    }
    QString flags =
        pRecord->ATTRNR1.leftJustified(CAdresse::AttributesPerColumn, QLatin1Char('0'), true) +
        pRecord->ATTRNR2.leftJustified(CAdresse::AttributesPerColumn, QLatin1Char('0'), true);
    if (m_maps.PermuteAttributFlags(&flags) == 0) {
        pRecord->ATTRNR1 = flags.left(CAdresse::AttributesPerColumn);
        pRecord->ATTRNR2 = flags.mid(CAdresse::AttributesPerColumn);
    }
    const CSyncNumberIndex& users = m_maps.IndexOf(m_maps.user);
    for (const auto& notiz : pRecord->m_Notizen)
        notiz->WVUSERNR = qMax(0, users.Translate(notiz->WVUSERNR));
    for (const auto& dokument : pRecord->m_Dokumente)
        dokument->WVUSERNR = qMax(0, users.Translate(dokument->WVUSERNR));

    // Entry n belongs to medium n: it moves to the number of the same medium here. A medium
    // this stock lacks, or one numbered outside the 25 columns, loses its entry.
    QString moved[CAdresse::KommCount + 1];
    QList<int32_t> dropped;
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        const QString value = *pRecord->Komm(n);
        if (value.trimmed().isEmpty())
            continue;
        const qsizetype k = m_maps.kommunikation.second.indexOf(n);
        const int32_t target = k < 0 ? -1 : m_maps.kommunikation.first.value(k);
        if (target >= 1 && target <= CAdresse::KommCount)
            moved[target] = value;
        else
            dropped << n;
    }
    for (int n = 1; n <= CAdresse::KommCount; ++n)
        *pRecord->Komm(n) = moved[n];
    m_nKommDropped += int32_t(dropped.size());
    for (int32_t n : dropped)
        m_protocol << CTextTable::Format(Msg(kMsgKommDropped),
                                         {pRecord->ADRESSE.trimmed(), QString::number(n)});
}

void CMobileSyncRecord::WriteBatch(std::vector<CMetaAdresse>* batch, QList<int>* positions) {
    if (batch->empty())
        return;
    CAdressListReader& current = m_first->listReader;
    const bool ok = m_pFirst->IsInTransaction() && m_pFirst->CommitTrans();
    if (!ok) {
        if (m_pFirst->IsInTransaction())
            m_pFirst->Rollback();
        // Again one by one: only an address that fails alone is left out, reported as any
        // failed write is, and named in the protocol with the driver's word.
        for (size_t i = 0; i < batch->size(); ++i) {
            CMetaAdresse& meta = (*batch)[i];
            m_pFirst->TakeLastReport();
            m_pFirst->TakeLastWriteHeld();
            bool all = false;
            const bool begun = !m_pFirst->CanTransact() || m_pFirst->BeginTrans();
            bool written =
                begun && current.AddMetaWhole(m_pLogIn, meta.TESNR, &meta, &all) > 0 && all;
            if (m_pFirst->IsInTransaction())
                written = written ? m_pFirst->CommitTrans() : (m_pFirst->Rollback(), false);
            if (!written) {
                m_arrAdressNrNeu[(*positions)[int(i)]] = 0;
                const bool held = m_pFirst->TakeLastWriteHeld();
                m_protocol << CTextTable::Format(Msg(held ? kMsgAddressHeld : kMsgAddressRefused),
                                                 {meta.ADRESSE.trimmed(), meta.NAME.trimmed()});
                const OdbcError why = m_pFirst->TakeLastReport();
                if (!why.IsEmpty() && !held)
                    m_protocol << why.ToString();
            }
        }
    }
    batch->clear();
    positions->clear();
    if (m_onBatchWritten)
        m_onBatchWritten();
}

void CMobileSyncRecord::ImportAdressenListe(bool testRun, const CAddressGroups& groups,
                                            const std::function<void(const QString&)>& progress,
                                            const std::function<bool()>& cancelled) {
    const QString user = WorkingUser();
    CAdressListReader& current = m_first->listReader;
    CAdressListReader& source = m_second->listReader;
    CIOPellform& senders = m_first->pellform;
    // A row that another session holds is named in the protocol; the import goes on.
    const CExDatabase::HeldInProtocol heldInProtocol(m_pFirst);
    // Held in the test run too, so that it counts what the import would find; only the
    // import needs it.
    const bool locked = current.Lock(user) == 1;
    if (!locked && !testRun) {
        m_bLockRefused = true;
        return;
    }
    const bool sendersLocked = senders.Lock(user) == 1;

    QList<uint32_t> currentNrs, sourceNrs;
    QStringList currentCodes, sourceCodes;
    current.ListByTesNr(&currentNrs, &currentCodes);
    source.ListByTesNr(&sourceNrs, &sourceCodes);
    const QSet<QString> inUse(currentCodes.cbegin(), currentCodes.cend());
    QStringList variantCodes;
    source.ListVariantenUnique(&variantCodes);
    const QSet<QString> variants(variantCodes.cbegin(), variantCodes.cend());
    QHash<QString, QString> variantCodeGiven;
    const QString sourceSender = SenderCode(m_second->pellform, source);
    const QString currentSender = SenderCode(senders, current);
    m_nCount1 = int32_t(currentNrs.size());
    m_nCount2 = int32_t(sourceNrs.size());

    int32_t next = current.MaxTesNr();
    QString lastCode = currentCodes.isEmpty() ? QString() : currentCodes.last();
    m_arrAdressNrAlt.clear();
    m_arrAdressNrNeu.clear();
    m_maps.attrPositions.clear();
    m_maps.indexes.clear();
    int imported = 0;
    int handled = 0;
    const int total = int(sourceNrs.size());
    std::vector<CMetaAdresse> batch;
    QList<int> positions;
    // (place in the address map, linked source number) of every link written.
    QList<QPair<int32_t, int32_t>> links;

    for (int i = 0; i < total; ++i) {
        if (cancelled && cancelled())
            break;
        const int32_t n = int32_t(sourceNrs[i]);
        const QString& code = sourceCodes[i];
        m_arrAdressNrAlt << n;
        const bool found = inUse.contains(code);
        if (!testRun) {
            ++next;
            CMetaAdresse meta;
            if (found && groups.codeRule == 0) {
                m_arrAdressNrNeu << 0;
            } else if (!source.ReadMetaParts(n, &meta, !groups.attributes, !groups.communication,
                                             !groups.additional, !groups.notes,
                                             !groups.additional)) {
                m_arrAdressNrNeu << 0;
            } else {
                if (found && groups.codeRule == 1)
                    meta.VARIANTE = 1;
                if (found && groups.codeRule == 2) {
                    // An address and its variants get one new code together.
                    QString* given = variants.contains(code) ? &variantCodeGiven[code] : nullptr;
                    if (given && !given->isEmpty())
                        lastCode = *given;
                    else
                        lastCode = current.FindNewAdresse(lastCode, false);
                    if (given)
                        *given = lastCode;
                    meta.ADRESSE = RightAlignCode(lastCode);
                }
                UebersetzeAdresse(&meta, true);
                if (groups.senders && meta.ADRESSE == sourceSender && !currentSender.isEmpty()) {
                    meta.ADRESSE = currentSender;
                    meta.VARIANTE = 1;
                }
                meta.SEMAPHORE.clear();
                meta.INUSE.clear();
                // Written at once inside the batch's transaction, so that the next code
                // handed out sees it; kept for the replay of a failed batch.
                if (!m_pFirst->IsInTransaction() && m_pFirst->CanTransact())
                    m_pFirst->BeginTrans();
                bool all = false;
                bool written;
                {
                    // Not reported here: the batch is written again address by address, and
                    // the address that fails then is.
                    const CQuietReports quiet(m_pFirst);
                    written = current.AddMetaWhole(m_pLogIn, next, &meta, &all) > 0 && all;
                }
                m_arrAdressNrNeu << next;
                positions << int(m_arrAdressNrNeu.size()) - 1;
                for (const auto& link : meta.m_TesLinks)
                    links << qMakePair(int32_t(positions.last()), link->LTESNR);
                batch.push_back(std::move(meta));
                ++imported;
                if (!written) {
                    // The batch is written again address by address.
                    if (m_pFirst->IsInTransaction())
                        m_pFirst->Rollback();
                    WriteBatch(&batch, &positions);
                } else if (int(batch.size()) >= BatchSize) {
                    WriteBatch(&batch, &positions);
                }
            }
        }
        ++handled;
        if (progress)
            progress(testRun ? CTextTable::Format(
                                   Msg(33), {QString::number(handled), QString::number(total)})
                             : CTextTable::Format(
                                   Msg(31), {QString::number(imported), QString::number(total)}));
    }
    WriteBatch(&batch, &positions);
    m_adressIndex = CSyncNumberIndex(m_arrAdressNrNeu, m_arrAdressNrAlt);

    if (!testRun) {
        imported = int(m_arrAdressNrNeu.count()) - int(m_arrAdressNrNeu.count(0));
        if (!RetargetLinks(links))
            m_protocol << Msg(893);
        if (groups.senders && sendersLocked)
            ImportSenders();
    }
    if (sendersLocked)
        senders.Unlock(user);
    if (locked)
        current.Unlock(user);
    m_nInserted = testRun ? 0 : imported;
    m_nUpdated = 0;
}

bool CMobileSyncRecord::RetargetLinks(const QList<QPair<int32_t, int32_t>>& links) {
    QStringList statements;
    QStringList owners;
    for (const auto& [place, linked] : links) {
        // Only links of addresses written, to addresses written.
        const int32_t owner = m_arrAdressNrNeu.value(place);
        if (owner <= 0 || m_adressIndex.Translate(linked) <= 0)
            continue;
        // Through the negative number first: a new number may equal an old one of another
        // link of the same address.
        statements << QStringLiteral(
                          "UPDATE TESLINKS SET LTESNR = %1 WHERE NR = %2 AND LTESNR = %3")
                          .arg(QString::number(-m_adressIndex.Translate(linked)),
                               QString::number(owner), QString::number(linked));
        owners << QString::number(owner);
    }
    if (statements.isEmpty())
        return true;
    owners.removeDuplicates();
    // Written links of addresses left out are gone with them.
    CIODBInfo dbInfo(m_pFirst, QString());
    CWriteTransaction transaction(m_pFirst);
    bool ok = transaction.Usable();
    for (const QString& sql : statements) {
        if (!ok)
            break;
        ok = m_pFirst->SQL_Execute(sql);
    }
    for (qsizetype i = 0; ok && i < owners.size(); i += 500)
        ok = m_pFirst->SQL_Execute(
            QStringLiteral("UPDATE TESLINKS SET LTESNR = -LTESNR WHERE LTESNR < 0 AND NR IN (%1)")
                .arg(owners.mid(i, 500).join(QLatin1Char(','))));
    return transaction.End(dbInfo, ok);
}

void CMobileSyncRecord::ImportSenders() {
    CIOPellform& senders = m_first->pellform;
    QList<uint32_t> numbers;
    QStringList names;
    m_second->pellform.ListAll(&numbers, &names);
    const CSyncNumberIndex users(m_maps.user.first, m_maps.user.second);
    auto transfer = [&](int32_t sourceNr) {
        CPellform row;
        if (!m_second->pellform.Read(sourceNr, &row))
            return;
        const int32_t tesNr = m_adressIndex.Translate(row.tesnr);
        if (tesNr <= 0)
            return;
        row.tesnr = tesNr;
        if (row.usernr > 0)
            row.usernr = qMax(0, users.Translate(row.usernr));
        Protocol(senders.Insert(*m_pLogIn, row) == 0 ? 0 : -1, QString::number(sourceNr));
    };
    for (uint32_t number : numbers) {
        if (number != 0)
            transfer(int32_t(number));
    }
    CPellform global;
    if (!senders.Read(-1, &global) || global.tesnr <= 0)
        transfer(-1);
}
