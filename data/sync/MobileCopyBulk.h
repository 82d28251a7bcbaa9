#pragma once
// The check-out's addresses by statements: where the stock is an SQLite file like the copy (in
// WAL mode, as every data source of the program keeps it), the stock is attached to the copy's
// connection, and the addresses of a block that need nothing of their own go from the stock's
// tables into the copy's by one INSERT ... SELECT per table, without passing through the program.
// The statements write what CMobileCopyWriter::Add writes of an address read by
// CAdressListReader::ReadMetaBlock: texts cleaned (CleanText), numbers as read, the user log's row
// of the addition, notes numbered from 1 in their order and the links; what they cannot write as
// the writer would (a text longer than its column, a document) the candidates' read names,
// and those addresses take the writer's way.
//
// The attachment outlives the copy's transaction (the stock is read inside it and stays bound
// to it until its end): Detach after the commit; closing the copy's connection ends it as well.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CExDatabase;
struct CMobileBulkStatement;

class CMobileCopyBulk {
public:
    // Attaches the stock's file to the copy's connection where both are SQLite and the stock
    // is a file in WAL mode outside a transaction; Usable() tells whether it is attached.
    // Nothing is reported.
    CMobileCopyBulk(CExDatabase* pStock, CExDatabase* pCopy);
    ~CMobileCopyBulk();
    CMobileCopyBulk(const CMobileCopyBulk&) = delete;
    CMobileCopyBulk& operator=(const CMobileCopyBulk&) = delete;
    bool Usable() const { return m_usable; }

    // An address of the stock as the export decides about it, its fields as the whole read gives
    // them, and whether the statements can take it (`plain`).
    struct Candidate {
        int32_t nr = 0;
        QString code; // ADRESSE
        QString name;
        QString semaphore;
        QString inUse;
        QString createUser;
        int32_t privat = 0;
        int32_t stufe = 0;
        int32_t lokal = 0;
        bool plain = false;
    };
    // The addresses of `numbers` that the stock holds whole (all four rows), in any order. False
    // when the read failed (nothing reported); the caller then takes the writer's way.
    bool ReadCandidates(const QList<int32_t>& numbers, std::vector<Candidate>* read);

    // An address the statements write, with the lock marks it gets in the copy.
    struct Taken {
        int32_t nr = 0;
        QString semaphore;
        QString inUse;
    };
    // Writes the addresses (plain candidates) into the copy: their four rows, the log rows while
    // the copy's log is on (naming `user`, who checks them out), their notes and links. False as
    // soon as a statement failed (reported through the copy's connection); what was written is
    // the caller's to take back.
    bool Write(const std::vector<Taken>& taken, const QString& user);

    // Ends the attachment on the copy's connection, outside its transaction.
    static void Detach(CExDatabase* pCopy);

private:
    using Kept = CMobileBulkStatement;

    CExDatabase* const m_pCopy;
    bool m_usable = false;
    std::unique_ptr<Kept> m_candidates;
    std::unique_ptr<Kept> m_adressen;
    std::unique_ptr<Kept> m_companions[3];
    std::unique_ptr<Kept> m_log;
    std::unique_ptr<Kept> m_notes;
    std::unique_ptr<Kept> m_links;
};

// The check-out's candidates read on the stock's own connection, where CMobileCopyBulk will be
// usable for the copy: the stock's locks of schemes 3 and 4 are decided by this read, inside
// their transaction, and the export then takes the same candidates instead of reading the stock
// a second time.
class CMobileStockCandidates {
public:
    CMobileStockCandidates(CExDatabase* pStock, CExDatabase* pCopy);
    ~CMobileStockCandidates();
    CMobileStockCandidates(const CMobileStockCandidates&) = delete;
    CMobileStockCandidates& operator=(const CMobileStockCandidates&) = delete;
    bool Usable() const { return m_usable; }
    // As CMobileCopyBulk::ReadCandidates.
    bool Read(const QList<int32_t>& numbers, std::vector<CMobileCopyBulk::Candidate>* read);

private:
    CExDatabase* const m_pStock;
    bool m_usable = false;
    std::unique_ptr<CMobileBulkStatement> m_kept;
};

class CAdresse;
class CMetaAdresse;
class CUserLog;

// The check-in's replaced addresses by statements: where the stock is an SQLite file in WAL mode
// and the copy an SQLite file, the copy is attached to the stock's connection, and the records
// of a block that need nothing of their own go from the copy's tables into the stock's by one
// INSERT ... SELECT per table (CAdressListReader::ReplaceMetaBlock's `insert`). They write what
// CAdressListReader::AddWhole writes of a merged record read by ReadMetaBlock from the copy: its
// texts cleaned, no overview number, the stock's code and lock marks (taken from the record),
// notes numbered from 1 in their order, the links, and the log rows as given.
//
// Attach before the merge's transactions and Detach after them.
class CMobileCheckInBulk {
public:
    CMobileCheckInBulk(CExDatabase* pStock, CExDatabase* pCopy);
    ~CMobileCheckInBulk();
    CMobileCheckInBulk(const CMobileCheckInBulk&) = delete;
    CMobileCheckInBulk& operator=(const CMobileCheckInBulk&) = delete;
    bool Usable() const { return m_usable; }
    // The stock's page cache during the merge, in KiB.
    enum { kMergeCacheKiB = 65536 };

    // The copy's addresses of `numbers` that it holds whole (all four rows), in any order, each
    // with only the named columns of ADRESSEN, read as CIOAdressen::ReadBlock reads them, and
    // whether the statements can write it (`plain`: no document, and every text of its rows,
    // notes and links within its column). False when the read failed (nothing reported); the
    // caller then reads the addresses whole and writes them the present way.
    bool ReadNamed(const QList<int32_t>& numbers, const QStringList& columns,
                   const std::function<void(CAdresse& adresse, bool plain)>& take);
    // Writes the plain records' rows and the log rows, in the stock's open transaction. False as
    // soon as a statement failed; the caller rolls back.
    bool Write(const std::vector<CMetaAdresse*>& records, const std::vector<CUserLog>& logs);

    // Ends the attachment on the stock's connection, outside its transaction.
    static void Detach(CExDatabase* pStock);

private:
    using Kept = CMobileBulkStatement;

    CExDatabase* const m_pStock;
    bool m_usable = false;
    // The stock's own settings, given back at the end; the log's copy 0 where it was not
    // changed.
    int32_t m_autoCheckpoint = 0;
    int32_t m_cacheSize = 0;
    bool m_cacheRaised = false;
    std::unique_ptr<Kept> m_named;
    QStringList m_namedColumns;
    std::unique_ptr<Kept> m_adressen;
    std::unique_ptr<Kept> m_companions[3];
    std::unique_ptr<Kept> m_log;
    std::unique_ptr<Kept> m_notes;
    std::unique_ptr<Kept> m_links;
};

// The check-in's replaced addresses on a PostgreSQL stock, which cannot attach the copy: the
// records of a block go from the program as CAdressListReader::ReplaceMetaBlock's `insert`,
// each table's rows in one statement that takes them all as one JSON parameter. Sent address by
// address, the rows cost a round trip each, and their values as literals a parse and a coercion
// each on the server (some 200 an address), more than the writing itself. They write what
// AddWhole writes of a record: its four rows as CIOAdressen::Add (dates left empty stored as no
// date, texts cleaned), its notes numbered from 1 in their order, and the log rows as given,
// while the log is on.
class CMobileCheckInRows {
public:
    // Whether the stock is one whose records go this way.
    static bool Usable(const CExDatabase& stock);
    // Whether the record goes this way: documents and links take the single writes.
    static bool Takes(const CMetaAdresse& record);
    // Writes the records (all taken) and the log rows in the stock's open transaction. False
    // when a text does not fit its column or a statement failed, nothing reported; the caller
    // rolls back.
    static bool Write(CExDatabase* pStock, const std::vector<CMetaAdresse*>& records,
                      const std::vector<CUserLog>& logs);
};
