#pragma once
// The address list's view of a selection: the selection as address numbers in list order, and
// the last 150 addresses asked for, each read with only the columns the display layout shows
// (CIOAdressen::ReadDynamic). A new read replaces the oldest slot once all are filled.

#include "address/Adresse.h"
#include "address/IOAdressen.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CExDatabase;

// Records kept by a key; the base finds nothing.
class CRecordCache {
public:
    CRecordCache() = default;
    virtual ~CRecordCache();
    CRecordCache(const CRecordCache&) = delete;
    CRecordCache& operator=(const CRecordCache&) = delete;

    // Copies the cached record of the number into pRecord; the third argument is not used.
    virtual bool FindInCache(CTesCommonStruct* pRecord, long nr, long unused);
    // Overwrites the cached record of the number with pRecord.
    virtual bool UpdateInCache(const CTesCommonStruct* pRecord, long nr, long unused);

protected:
    std::vector<std::unique_ptr<CTesCommonStruct>> m_records;
};

class CAdressCache : public CRecordCache {
public:
    enum { SlotCount = 150, BlockRows = 50 };

    // A cache without a connection and table name (its slots are there), for a caller that
    // never reads through it.
    CAdressCache();
    explicit CAdressCache(CExDatabase* pDB);
    ~CAdressCache() override;

    // The numbers of an address-selection statement become the selection: its entries.
    int ReadIds(const QString& sql);
    // Reads the statement's numbers in blocks into `ids`, running it once; 0 and an empty
    // array when it fails or finds nothing. The selection is not touched.
    int BulkReadIds(const QString& sql, QList<uint32_t>* ids);
    int SetIds(const QList<uint32_t>& ids);
    // The first column of every row of the statement becomes the selection, read row by row;
    // the count, 0 when the statement cannot be run (the selection is empty then).
    int ReadIdsByRow(const QString& sql);
    // Every address, by address code.
    int ReadAllIds();
    void ClearIds() { m_ids.clear(); }
    bool AppendId(uint32_t tesNr);
    // The numbers of any statement on ADRESSEN into `ids` (the selection is not touched);
    // 0 when it cannot be run. A companion table named by its columns is joined.
    int ListTesNr(const QString& sql, QList<uint32_t>* ids);

    // The address of the selection's row with at least the columns of the field codes. False
    // for a row outside the selection (the record stays as it was) or a failed read.
    bool GetAdresse(int row, const QList<int>& codes, CAdresse* pAdresse);
    // The same address as it stands in its slot, without a copy: valid until the next read
    // into the cache. A row not cached is read together with the next rows not cached, up to
    // BlockRows. Null for a row outside the selection, one whose address is gone, or a failed
    // read.
    const CAdresse* Row(int row, const QList<int>& codes);

    bool FindInCache(CTesCommonStruct* pRecord, long nr, long unused = 0) override;
    bool UpdateInCache(const CTesCommonStruct* pRecord, long nr, long unused = 0) override;
    // Empties every slot; the fill and replace positions stay.
    bool Invalidate();

    int GetCount() const { return int(m_ids.size()); }
    const QList<uint32_t>& Ids() const { return m_ids; }
    int FillPosition() const { return m_nFill; }
    int ReplacePosition() const { return m_nReplace; }

    // "SELECT COUNT(ADRESSEN.TESNR) FROM ..." over the statement's own tables and conditions,
    // without its order clause. Literals and sub-selects are stepped over; literals are read
    // by the connection's backslash rule.
    static QString CountStatement(const QString& sql, bool escapeBackslash);
    // The statement with TESKOMM, TESBANK and TESATTR in its outer from-list and joined by
    // TESNR where its outer level names their columns; as it stands otherwise.
    static QString WithCompanionJoins(const QString& sql, bool escapeBackslash);
    // The selection's own column list (the number and the address code) cut to the number,
    // which is all a list reads: a driver that buffers the whole result would keep every code
    // as well. A statement without an order clause, or of other columns, as it stands.
    static QString KeyStatement(const QString& sql, bool escapeBackslash);
    // Whether the statement lists every row of ADRESSEN once: ADRESSEN alone in its from-list,
    // no condition, grouping, limit or set operation, at most an order clause, and no companion
    // column that would join another table. Its number of rows is then the stock's count.
    static bool ListsWholeTable(const QString& sql, bool escapeBackslash);

private:
    CAdresse& Store(CAdresse adresse);
    CAdresse& Slot(int index) { return static_cast<CAdresse&>(*m_records[size_t(index)]); }
    // The slot of a cached number, -1 when none holds it.
    int SlotOf(long tesNr) const { return tesNr == 0 ? -1 : m_slotOf.value(tesNr, -1); }

    CExDatabase* m_pDB;
    QString m_strTable;
    CIOAdressen m_io;
    int m_nFill = 0;
    int m_nReplace = 0;
    QList<uint32_t> m_ids;
    // Which slot holds which number: a cell finds its row without looking through the slots.
    QHash<long, int> m_slotOf;
};
