#include "address/AdressListReader.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "WriteTransaction.h"
#include "history/IODokumente.h"
#include "history/IONotizen.h"
#include "history/IOVerknuepfungen.h"

#include <array>

CAdressListReader::CAdressListReader(CExDatabase* pDB) : CIOAdressen(pDB), m_pConnection(pDB) {}

bool CAdressListReader::ReadMetaParts(long tesNr, CMetaAdresse* pMeta, bool clearAttributes,
                                      bool clearKomm, bool clearZusatz, bool skipNotizen,
                                      bool skipDokumente) {
    if (!Read(tesNr, pMeta))
        return false;
    if (clearAttributes)
        pMeta->ResetAttribute();
    if (clearKomm)
        pMeta->ResetKomm();
    if (clearZusatz)
        pMeta->ResetZusatz();
    const int32_t nr = pMeta->TESNR;

    pMeta->DeleteNotizen();
    pMeta->DeleteDokumente();
    pMeta->DeleteTesLinks();
    ReadChildren(m_pConnection, nr, skipNotizen, skipDokumente, &pMeta->m_Notizen,
                 &pMeta->m_Dokumente, &pMeta->m_TesLinks);
    return true;
}

void CAdressListReader::ReadChildren(CExDatabase* pDB, int32_t nr, bool skipNotizen,
                                     bool skipDokumente, CMetaAdresse::Notizen* pNotizen,
                                     CMetaAdresse::Dokumente* pDokumente,
                                     CMetaAdresse::TesLinks* pLinks) {
    if (!skipNotizen) {
        CIONotizen notizen(pDB);
        QList<uint32_t> numbers;
        notizen.ListForAdresse(nr, &numbers);
        for (const uint32_t notizNr : numbers) {
            auto notiz = std::make_unique<CNotiz>();
            if (notizen.Read(nr, int32_t(notizNr), notiz.get()))
                pNotizen->push_back(std::move(notiz));
        }
    }
    if (!skipDokumente) {
        CIODokumente dokumente(pDB);
        QList<uint32_t> numbers;
        dokumente.ListForAdresse(nr, &numbers);
        for (const uint32_t dokNr : numbers) {
            auto dokument = std::make_unique<CDokument>();
            if (dokumente.Read(nr, int32_t(dokNr), dokument.get()))
                pDokumente->push_back(std::move(dokument));
        }
    }
    CIOTesLinks links(pDB);
    QList<uint32_t> linked;
    links.List(nr, &linked);
    for (const uint32_t other : linked) {
        auto link = std::make_unique<CTesLink>();
        if (links.Read(nr, int32_t(other), link.get()) == 0)
            pLinks->push_back(std::move(link));
    }
}

int CAdressListReader::AddMetaOrRenumber(CLogIn* pLogIn, CMetaAdresse* pMeta, bool newNumber) {
    return AddMetaAs(pLogIn, newNumber ? 0 : pMeta->TESNR, pMeta);
}

int CAdressListReader::AddMetaAs(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta) {
    bool childrenWritten = false;
    // A failed child has been reported by its table object; the others are still written.
    return AddWhole(pLogIn, tesNr, pMeta, &childrenWritten);
}

int CAdressListReader::AddWhole(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta,
                                bool* pChildrenWritten) {
    *pChildrenWritten = false;
    const int result = Add(pMeta, pLogIn, tesNr);
    if (result < 1)
        return result;
    const int32_t nr = pMeta->TESNR;
    bool all = true;
    // Notes and documents are numbered again from 1 in list order: a merged record carries
    // the numbers of two addresses.
    CIONotizen notizen(m_pConnection);
    int32_t k = 0;
    for (const auto& notiz : pMeta->m_Notizen) {
        notiz->TESNR = nr;
        notiz->NOTIZNR = ++k;
        all = notizen.AddNew(notiz.get()) && all;
    }
    CIODokumente dokumente(m_pConnection);
    k = 0;
    for (const auto& dokument : pMeta->m_Dokumente) {
        dokument->TESNR = nr;
        dokument->DOKNR = ++k;
        all = dokumente.AddNew(dokument.get()) && all;
    }
    CIOTesLinks links(m_pConnection);
    for (const auto& link : pMeta->m_TesLinks) {
        link->NR = nr;
        all = links.AddNew(*link) == 0 && all;
    }
    *pChildrenWritten = all;
    return result;
}

namespace {

// The moves of the rows that the delete of address `tesNr` removes but its record does not
// carry, from one number to another, each with the condition of its rows.
struct KeptRows {
    const char* table;
    const char* column;
    bool otherAddresses; // the links of other addresses to it; its own come from the record
};
constexpr KeptRows kKeptRows[] = {
    {"SAMMELPOOL", "TESNR", false},    {"TEMPPOOL", "TESNR", false},
    {"PELLFORM", "TESNR", false},      {"INFODATA", "TESNR", false},
    {"AKTEN", "TESNR", false},         {"DATENSCHUTZ", "TESNR", false},
    {"GVTESARTIKEL", "ETESNR", false}, {"GVTESARTIKEL", "STESNR", false},
    {"TESLINKS", "LTESNR", true}};

QString KeptCondition(const KeptRows& rows, int32_t tesNr, int32_t at) {
    QString condition =
        QStringLiteral("%1 = %2").arg(QLatin1String(rows.column), QString::number(at));
    if (rows.otherAddresses)
        condition += QStringLiteral(" AND NR <> %1").arg(QString::number(tesNr));
    return condition;
}

} // namespace

void CAdressListReader::FindKeptRows(int32_t tesNr, QList<bool>* present) {
    present->clear();
    // One text for every address, kept prepared by the connection with the number as its one
    // parameter: a replace over many addresses parses it once.
    static const QString kept = [] {
        QStringList counts;
        for (const KeptRows& rows : kKeptRows) {
            QString condition = QStringLiteral("%1 = K.NR").arg(QLatin1String(rows.column));
            if (rows.otherAddresses)
                condition += QStringLiteral(" AND NR <> K.NR");
            counts << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2)")
                          .arg(QLatin1String(rows.table), condition);
        }
        return QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM (SELECT CAST(? AS INTEGER) AS NR) K");
    }();
    m_szSQL = kept;
    std::array<int32_t, std::size(kKeptRows)> found{};
    const SQLRETURN rc = m_pConnection->SQL_FetchKept(
        kept, tesNr,
        [&found](OdbcCursor& cursor) {
            for (int32_t& count : found)
                cursor.BindInt(&count);
        },
        QStringLiteral("CAdressListReader::ReplaceMeta"));
    // Unread, every table is moved.
    const bool read = SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA;
    for (const int32_t count : found)
        present->append(!read || count > 0);
}

bool CAdressListReader::MoveKeptRows(int32_t tesNr, int32_t from, int32_t to,
                                     const QList<bool>& present) {
    for (qsizetype i = 0; i < qsizetype(std::size(kKeptRows)); ++i) {
        if (i < present.size() && !present.at(i))
            continue;
        const KeptRows& rows = kKeptRows[i];
        m_szSQL = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                      .arg(QLatin1String(rows.table), QLatin1String(rows.column),
                           QString::number(to), KeptCondition(rows, tesNr, from));
        if (!m_pConnection->SQL_Execute(m_szSQL))
            return false;
    }
    return true;
}

int CAdressListReader::ReplaceMeta(CLogIn* pLogIn, CMetaAdresse* pMeta) {
    const int32_t nr = pMeta->TESNR;
    if (nr < 1)
        return nr;
    // The delete removes every row that hangs on the number. What the record does not carry
    // waits under the negative number, which no address has, and returns after the insert;
    // delete, insert and both moves commit together or not at all.
    const int32_t parked = -nr;
    CIODBInfo dbInfo(m_pConnection, QString());
    CWriteTransaction transaction(m_pConnection);
    // Only the tables that hold such rows: most addresses have none, and each move is a
    // statement there and one back.
    QList<bool> kept;
    if (transaction.Usable())
        FindKeptRows(nr, &kept);
    bool ok = transaction.Usable() && MoveKeptRows(nr, nr, parked, kept);
    QList<uint32_t> deleted;
    ok = ok && DeleteList(pLogIn, {uint32_t(nr)}, true, &deleted) == 1;
    bool replaced = false;
    if (ok && !deleted.contains(uint32_t(nr))) {
        // Locked by another holder, or the user may not change it: the address stays, and so
        // must its rows, also where the driver runs without transactions.
        ok = MoveKeptRows(nr, parked, nr, kept);
    } else if (ok) {
        bool childrenWritten = false;
        ok = AddWhole(pLogIn, nr, pMeta, &childrenWritten) == nr && childrenWritten &&
             MoveKeptRows(nr, parked, nr, kept);
        replaced = ok;
    }
    if (!transaction.End(dbInfo, ok))
        return -1;
    return replaced ? nr : 0;
}

bool CAdressListReader::ReplaceMetaBlock(CLogIn* pLogIn, const std::vector<CMetaAdresse*>& records,
                                         const BlockInsert& insert, const StoredRows* stored) {
    if (records.empty())
        return true;
    QList<long> wanted;
    QStringList numbers;
    for (const CMetaAdresse* record : records) {
        if (record->TESNR < 1)
            return false;
        wanted << record->TESNR;
        numbers << QString::number(record->TESNR);
    }
    const QString in = QStringLiteral(" IN (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
    CIODBInfo dbInfo(m_pConnection, QString());
    CWriteTransaction transaction(m_pConnection);
    if (!transaction.Usable())
        return false;
    // Judged as the delete of each address judges it; one that may not go ends the block.
    QList<CAdresse> judged;
    std::unordered_map<int32_t, const CAdresse*> byNumber;
    if (stored) {
        // Outside a transaction the rows may have changed since they were read.
        if (!transaction.Joined())
            return false;
        for (const CMetaAdresse* record : records) {
            const auto found = stored->find(record->TESNR);
            if (found == stored->end() || found->second.TESNR != record->TESNR)
                return false;
            byNumber[record->TESNR] = &found->second;
        }
    } else {
        if (!ReadBlock(wanted, &judged, &DeleteJudgedColumns()) || judged.size() != wanted.size())
            return false;
        for (const CAdresse& adresse : std::as_const(judged))
            byNumber[adresse.TESNR] = &adresse;
    }
    for (const auto& [nr, adresse] : byNumber)
        if (CheckRights(pLogIn, *adresse) > MayChange)
            return false;
    SQLLEN removed = 0;
    m_szSQL = QStringLiteral("delete from ADRESSEN where TESNR") + in + QStringLiteral(" AND ") +
              DeletableCondition(pLogIn);
    if (!dbInfo.ExecuteCount(m_szSQL, &removed, QStringLiteral("CIOAdressen::Delete")) ||
        removed != SQLLEN(records.size()))
        return false;
    // Only the rows the records carry go: what ReplaceMeta moves away and back (contact
    // history, files, gifts, pools, sender data, privacy releases, the links of other
    // addresses to them) is not touched at all.
    for (const char* table : {"TESKOMM", "TESBANK", "TESNOTIZ", "TESATTR", "TESDOKS"}) {
        m_szSQL = QStringLiteral("delete from %1 where TESNR").arg(QLatin1String(table)) + in;
        if (!m_pConnection->SQL_Execute(m_szSQL))
            return false;
    }
    m_szSQL = QStringLiteral("delete from TESLINKS where NR") + in;
    if (!m_pConnection->SQL_Execute(m_szSQL))
        return false;
    // The log rows in the order the single replaces write them: each address's delete, then
    // its insert.
    if (insert) {
        std::vector<CUserLog> logs;
        logs.reserve(2 * records.size());
        for (CMetaAdresse* record : records) {
            const auto found = byNumber.find(record->TESNR);
            if (found == byNumber.end())
                return false;
            logs.push_back(LogRowOf(*found->second, QStringLiteral("D"), 0, *pLogIn));
            logs.push_back(LogRowOf(*record, QStringLiteral("A"), record->TESNR, *pLogIn));
        }
        return insert(records, logs) && transaction.End(dbInfo, true);
    }
    for (CMetaAdresse* record : records) {
        const auto found = byNumber.find(record->TESNR);
        if (found == byNumber.end() ||
            !WriteLog(pLogIn, *found->second, QStringLiteral("D"), 0))
            return false;
        bool childrenWritten = false;
        if (AddWhole(pLogIn, record->TESNR, record, &childrenWritten) != record->TESNR ||
            !childrenWritten)
            return false;
    }
    return transaction.End(dbInfo, true);
}

int CAdressListReader::MergeMeta(CMetaAdresse* pTarget, const CMetaAdresse& source) {
    int32_t base = pTarget->m_Notizen.empty() ? 0 : pTarget->m_Notizen.back()->NOTIZNR;
    for (const auto& notiz : source.m_Notizen) {
        auto copy = std::make_unique<CNotiz>(*notiz);
        copy->TESNR = pTarget->TESNR;
        copy->NOTIZNR = ++base;
        pTarget->m_Notizen.push_back(std::move(copy));
    }
    base = pTarget->m_Dokumente.empty() ? 0 : pTarget->m_Dokumente.back()->DOKNR;
    for (const auto& dokument : source.m_Dokumente) {
        auto copy = std::make_unique<CDokument>(*dokument);
        copy->TESNR = pTarget->TESNR;
        copy->DOKNR = ++base;
        pTarget->m_Dokumente.push_back(std::move(copy));
    }
    // The union of both attribute sets: a flag of the target is never cleared.
    for (int n = 1; n <= CAdresse::AttributeCount; ++n)
        if (source.GetAttribute(n) == QLatin1Char('1'))
            pTarget->SetAttribute(n, QLatin1Char('1'));
    return 1;
}
