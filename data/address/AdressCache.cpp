#include "address/AdressCache.h"

#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "address/IdsInOneValue.h"
#include "core/BoundStatement.h"
#include "core/StatementWords.h"

#include <algorithm>
#include <sqlext.h>
#include <utility>

namespace {

using OuterWord = StatementWords::Word;
using StatementWords::Find;
using StatementWords::OrderByPosition;
using StatementWords::Outer;

// The first outer word from `from` on that ends the clause before it; words.size() for none.
qsizetype ClauseEnd(const QList<OuterWord>& words, qsizetype from, const QStringList& enders) {
    for (qsizetype w = from; w < words.size(); ++w) {
        if (enders.contains(words[w].upper))
            return w;
    }
    return words.size();
}

} // namespace

// --- CRecordCache ----------------------------------------------------------------------------

CRecordCache::~CRecordCache() = default;

bool CRecordCache::FindInCache(CTesCommonStruct*, long, long) {
    return false;
}

bool CRecordCache::UpdateInCache(const CTesCommonStruct*, long, long) {
    return false;
}

// --- CAdressCache ----------------------------------------------------------------------------

CAdressCache::CAdressCache(CExDatabase* pDB)
    : m_pDB(pDB), m_strTable(QStringLiteral("ADRESSEN")), m_io(pDB) {
    // Every slot once, here: reads only copy into them. TESNR 0 marks a slot empty.
    m_records.reserve(SlotCount);
    for (int i = 0; i < SlotCount; ++i)
        m_records.push_back(std::make_unique<CAdresse>());
}

CAdressCache::CAdressCache() : CAdressCache(nullptr) {
    m_strTable.clear();
}

CAdressCache::~CAdressCache() = default;

int CAdressCache::ReadIdsByRow(const QString& sql) {
    ClearIds();
    if (!m_pDB)
        return 0;
    CBoundStatement statement(m_pDB);
    if (!SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("CAdressCache::ReadIdsByRow"))))
        return 0;
    int32_t tesNr = 0;
    statement.BindInt(&tesNr);
    while (SQL_SUCCEEDED(statement.Fetch()))
        m_ids.append(uint32_t(tesNr));
    return GetCount();
}

int CAdressCache::ReadAllIds() {
    return ReadIdsByRow(QStringLiteral("SELECT TesNr, adresse FROM ADRESSEN ORDER BY Adresse"));
}

int CAdressCache::ReadIds(const QString& sql) {
    return BulkReadIds(sql, &m_ids);
}

int CAdressCache::BulkReadIds(const QString& sql, QList<uint32_t>* ids) {
    ids->clear();
    const bool escape = m_pDB->EscapeBackslash();
    // A statement that names a companion's column without joining it would fail as a whole.
    const QString statement = KeyStatement(WithCompanionJoins(sql, escape), escape);
    if (Find(Outer(statement, escape), QStringLiteral("FROM")) < 0)
        return 0;
    if (IdsInOneValue::Read(m_pDB, statement, ids))
        return int(ids->size());
    CIOBulkCommon bulk(m_pDB);
    bulk.m_strTable = m_strTable;
    bulk.m_strKeyColumn = QStringLiteral("TESNR");
    bulk.m_strStatement = statement;
    // Not counted first: the blocks end with the result, so the statement runs once. The
    // bound is the row count an int answers.
    bulk.m_nRowCount = CIOBulkCommon::kAllRows;
    QList<int32_t> keys;
    if (!SQL_SUCCEEDED(bulk.BulkList2(&keys, QString(), QString(), QString())))
        return 0;
    ids->reserve(keys.size());
    for (int32_t key : keys)
        ids->append(uint32_t(key));
    return int(ids->size());
}

int CAdressCache::SetIds(const QList<uint32_t>& ids) {
    m_ids = ids;
    return int(m_ids.size());
}

bool CAdressCache::AppendId(uint32_t tesNr) {
    m_ids.append(tesNr);
    return true;
}

int CAdressCache::ListTesNr(const QString& sql, QList<uint32_t>* ids) {
    // The same block read as the selection's: the connection's one long set may be in use by
    // the caller, and a list of thousands is not read row by row.
    return BulkReadIds(sql, ids);
}

bool CAdressCache::GetAdresse(int row, const QList<int>& codes, CAdresse* pAdresse) {
    if (row < 0 || row >= int(m_ids.size()))
        return false;
    const long tesNr = long(m_ids[row]);
    if (FindInCache(pAdresse, tesNr, 0))
        return true;
    if (!m_io.ReadDynamic(tesNr, codes, pAdresse))
        return false;
    Store(*pAdresse);
    return true;
}

const CAdresse* CAdressCache::Row(int row, const QList<int>& codes) {
    if (row < 0 || row >= int(m_ids.size()))
        return nullptr;
    const long tesNr = long(m_ids[row]);
    if (const int slot = SlotOf(tesNr); slot >= 0)
        return &Slot(slot);
    // The rows from here on that are not cached yet come in one statement: a page drawn or
    // scrolled to reads its addresses together.
    QList<long> wanted;
    for (int r = row; r < int(m_ids.size()) && wanted.size() < BlockRows; ++r) {
        const long number = long(m_ids[r]);
        if (SlotOf(number) < 0 && !wanted.contains(number))
            wanted << number;
    }
    QList<CAdresse> read;
    if (!m_io.ReadDynamicBlock(wanted, codes, &read))
        return nullptr;
    // The block's rows go into their slots as they are, not copied once more.
    for (CAdresse& adresse : read)
        Store(std::move(adresse));
    const int slot = SlotOf(tesNr);
    return slot >= 0 ? &Slot(slot) : nullptr;
}

CAdresse& CAdressCache::Store(CAdresse adresse) {
    int slot = m_nFill;
    if (m_nFill < SlotCount) {
        ++m_nFill;
    } else {
        // All slots filled: the oldest goes first.
        slot = m_nReplace;
        m_nReplace = (m_nReplace + 1) % SlotCount;
    }
    CAdresse& target = Slot(slot);
    if (SlotOf(target.TESNR) == slot)
        m_slotOf.remove(target.TESNR);
    target = std::move(adresse);
    if (target.TESNR != 0)
        m_slotOf.insert(target.TESNR, slot);
    return target;
}

bool CAdressCache::FindInCache(CTesCommonStruct* pRecord, long nr, long) {
    auto* pAdresse = dynamic_cast<CAdresse*>(pRecord);
    const int slot = SlotOf(nr);
    if (!pAdresse || slot < 0)
        return false;
    *pAdresse = Slot(slot);
    return true;
}

bool CAdressCache::UpdateInCache(const CTesCommonStruct* pRecord, long nr, long) {
    const auto* pAdresse = dynamic_cast<const CAdresse*>(pRecord);
    const int slot = SlotOf(nr);
    if (!pAdresse || slot < 0)
        return false;
    CAdresse& cached = Slot(slot);
    m_slotOf.remove(nr);
    cached = *pAdresse;
    if (cached.TESNR != 0)
        m_slotOf.insert(cached.TESNR, slot);
    return true;
}

bool CAdressCache::Invalidate() {
    for (auto& slot : m_records)
        static_cast<CAdresse&>(*slot).TESNR = 0;
    m_slotOf.clear();
    return true;
}

QString CAdressCache::CountStatement(const QString& sql, bool escapeBackslash) {
    const QList<OuterWord> words = Outer(sql, escapeBackslash);
    const qsizetype from = Find(words, QStringLiteral("FROM"));
    if (from < 0)
        return QString();
    const qsizetype start = words[from].pos;
    const qsizetype order = OrderByPosition(words);
    const qsizetype end = order > start ? order : sql.size();
    // COUNT(*) counts the same rows as the key of ADRESSEN and runs on any from-list.
    return QStringLiteral("SELECT COUNT(*) ") + sql.mid(start, end - start).trimmed();
}

QString CAdressCache::KeyStatement(const QString& sql, bool escapeBackslash) {
    const QList<OuterWord> words = Outer(sql, escapeBackslash);
    const qsizetype from = Find(words, QStringLiteral("FROM"));
    if (from < 0)
        return sql;
    // Without an order clause the rows come in the order the database picks for the columns
    // read (on SQLite the code's index, for the code), which the list then shows: kept.
    if (OrderByPosition(words) < 0)
        return sql;
    const QString columns = sql.left(words[from].pos);
    const QString upper = columns.simplified().toUpper();
    if (upper != QLatin1String("SELECT TESNR, ADRESSEN.ADRESSE") &&
        upper != QLatin1String("SELECT ADRESSEN.TESNR, ADRESSEN.ADRESSE"))
        return sql;
    return columns.section(QLatin1Char(','), 0, 0).trimmed() + QLatin1Char(' ') +
           sql.mid(words[from].pos);
}

bool CAdressCache::ListsWholeTable(const QString& sql, bool escapeBackslash) {
    const QList<OuterWord> words = Outer(sql, escapeBackslash);
    if (words.isEmpty() || words.first().upper != QLatin1String("SELECT"))
        return false;
    const qsizetype from = Find(words, QStringLiteral("FROM"));
    if (from < 0 || from + 1 >= words.size() || words[from + 1].upper != QLatin1String("ADRESSEN"))
        return false;
    // Right after the table only the order clause may follow: an alias, a second table, a join
    // or a condition all stand there.
    const qsizetype next = from + 2;
    if (next < words.size() &&
        (words[next].upper != QLatin1String("ORDER") || next + 1 >= words.size() ||
         words[next + 1].upper != QLatin1String("BY")))
        return false;
    static const QStringList changers = {"DISTINCT", "TOP",    "WHERE",     "JOIN",
                                         "GROUP",    "HAVING", "LIMIT",     "OFFSET",
                                         "FETCH",    "UNION",  "INTERSECT", "EXCEPT"};
    const bool changed = std::any_of(words.cbegin(), words.cend(), [](const OuterWord& word) {
        return changers.contains(word.upper);
    });
    // A text between the table and the order clause (a comma before a second table) is no
    // word: the table's word must end where the order clause or the statement begins.
    const qsizetype tableEnd = words[from + 1].end;
    const qsizetype rest = next < words.size() ? words[next].pos : sql.size();
    const bool plain = sql.mid(tableEnd, rest - tableEnd).trimmed().isEmpty();
    return !changed && plain && WithCompanionJoins(sql, escapeBackslash) == sql;
}

QString CAdressCache::WithCompanionJoins(const QString& sql, bool escapeBackslash) {
    const QList<OuterWord> words = Outer(sql, escapeBackslash);
    const qsizetype from = Find(words, QStringLiteral("FROM"));
    if (from < 0)
        return sql;
    static const QStringList listEnders = {"WHERE", "ORDER", "GROUP", "HAVING", "LIMIT", "UNION"};
    static const QStringList whereEnders = {"ORDER", "GROUP", "HAVING", "LIMIT", "UNION"};
    const qsizetype listEnd = ClauseEnd(words, from + 1, listEnders);
    QStringList listed;
    for (qsizetype w = from + 1; w < listEnd; ++w)
        listed << words[w].upper;
    if (!listed.contains(QLatin1String("ADRESSEN")))
        return sql;

    QStringList added;
    QStringList joins;
    for (const QString& table :
         {QStringLiteral("TESKOMM"), QStringLiteral("TESBANK"), QStringLiteral("TESATTR")}) {
        if (listed.contains(table))
            continue;
        const QString prefix = table + QLatin1Char('.');
        const bool named = std::any_of(words.cbegin(), words.cend(), [&](const OuterWord& word) {
            return word.upper.startsWith(prefix);
        });
        if (!named)
            continue;
        added << table;
        joins << QStringLiteral("ADRESSEN.TESNR = %1.TESNR").arg(table);
    }
    if (added.isEmpty())
        return sql;

    // The from-list ends behind its last table; the tables join there.
    const qsizetype listStop = words[listEnd - 1].end;
    const QString tables = QStringLiteral(", ") + added.join(QStringLiteral(", "));
    const QString join = joins.join(QStringLiteral(" AND "));
    const qsizetype where =
        listEnd < words.size() && words[listEnd].upper == QLatin1String("WHERE") ? listEnd : -1;
    if (where < 0) {
        const QString rest = sql.mid(listStop);
        return sql.left(listStop) + tables + QStringLiteral(" WHERE ") + join +
               (rest.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + rest.trimmed());
    }
    // The own condition in parentheses: an OR in it must not take the join apart.
    const qsizetype condStart = words[where].end;
    const qsizetype whereEnd = ClauseEnd(words, where + 1, whereEnders);
    const qsizetype condEnd = whereEnd < words.size() ? words[whereEnd].pos : sql.size();
    const QString condition = sql.mid(condStart, condEnd - condStart).trimmed();
    const QString rest = sql.mid(condEnd).trimmed();
    QString result = sql.left(listStop) + tables + sql.mid(listStop, words[where].pos - listStop) +
                     QStringLiteral("WHERE ") + join;
    if (!condition.isEmpty())
        result += QStringLiteral(" AND (") + condition + QLatin1Char(')');
    if (!rest.isEmpty())
        result += QLatin1Char(' ') + rest;
    return result;
}
