#pragma once
// The writer of every import engine: new addresses with all their rows, a batch of them in one
// transaction, through statements prepared once with bound parameters.
//
// How an engine hands over an address: it fills a CImportAddress, the address record with its
// communication, bank and attribute fields (TESKOMM, TESBANK, TESATTR travel in CAdresse), its
// notes with NOTIZNR as the engine numbered them, whether the address goes into the user's
// collection pool, and a tag of its own (its record number, say), and calls Add. The writer
// gives the TESNR: the numbers of a batch are chosen in its transaction under the key guard of
// ADRESSEN (as CIOAdressen::Add does), the address's notes, pool row and user-log row (while
// the log is on) follow it. Once BatchSize addresses are queued, and at Flush, the batch is
// written:
//
//   CImportBatchWriter writer(db, login, protocol);
//   writer.SetDone([&](const CImportAddress& a, int tesNr, const QString& reason, bool held) {
//       ...
//   });
//   for (each record) { CImportAddress a; ...; writer.Add(std::move(a)); }
//   writer.Flush();
//
// Each table's rows of a batch go in by multi-row inserts, prepared once per row count and set
// of bound columns (a column that holds the same value in every row of the batch stands in the
// statement as a literal): few statements to parse, few parameters to bind and few round trips to
// the server. A row that fails rolls its batch back; each half of the batch is then written again
// in a transaction of its own, and each half of a half that fails, down to single addresses, so
// that only the address whose row fails is refused. Done is told once per address after its batch,
// in the order of Add: its number, or 0 with the reason (the driver's message, or the column that
// its text does not fit) and whether it was left out because another session held a row that its
// write needed through the server's lock wait (a later run writes it). A group given up for a held
// row is parted only while one of its halves goes in: where both wait, the row holds up every
// part. The protocol file is flushed after every commit, so that a run killed midway leaves the
// lines of what stands.
//
// A full batch is handed to a worker thread, which makes its rows and their statements' texts
// (no database call) while this thread writes the batch handed on before it; every call to
// the connection stays on the caller's thread. So a batch is written, and Done told for it, at
// the Add that fills the batch after it, at Flush, or when the writer goes.
//
// The writer runs outside any transaction of its connection (a batch must be able to roll
// itself back); joined to one it writes nothing.

#include "address/Adresse.h"
#include "history/Notiz.h"

#include <QList>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class CExDatabase;
class CImportProtocol;
class CLogIn;

struct CImportAddress {
    CAdresse adresse;
    QList<CNotiz> notes;
    bool pool = false;
    int tag = 0;
};

class CImportBatchWriter {
public:
    // Each commit writes every index page its rows reached, wherever they lie: in batches of
    // 5,000 an import of 100,000 addresses took about a quarter less time than in batches of
    // 1,000 on SQLite and MariaDB, and a batch holds the key guard of ADRESSEN for a few
    // tenths of a second.
    enum { BatchSize = 5000 };
    using Done =
        std::function<void(const CImportAddress&, int tesNr, const QString& reason, bool held)>;

    // protocol may be null (no file to flush).
    CImportBatchWriter(CExDatabase* pDB, CLogIn* pLogIn, CImportProtocol* protocol);
    ~CImportBatchWriter();
    CImportBatchWriter(const CImportBatchWriter&) = delete;
    CImportBatchWriter& operator=(const CImportBatchWriter&) = delete;

    void SetDone(Done done) { m_done = std::move(done); }
    // The protocol's line of an address left out for a held row, with its code and name; the
    // engines that write without the writer name theirs by it too.
    static QString HeldLine(CExDatabase* pDB, const CAdresse& adresse);
    // Smaller batches for tests.
    void SetBatchSize(int size) { m_batchSize = qMax(size, 1); }

    // Queues the address; a full batch is handed on, and the one handed on before it written.
    // False when that batch could not be written at all (no statements, or a transaction that
    // does not begin).
    bool Add(CImportAddress&& address);
    // Writes what is queued and handed on; true when nothing failed to start.
    bool Flush();

    int Written() const { return m_written; }
    int Refused() const { return m_refused; }
    // Left out for a row held by another session.
    int Held() const { return m_held; }
    int Pending() const { return int(m_pending.size()); }

    // Rows per insert statement: a batch goes in as a few multi-row inserts per table, each
    // of at most ParametersPerStatement bound parameters (binding costs grow faster than their
    // number in some drivers) and at most RowsPerStatement rows. About 1,000 parameters was the
    // fastest on SQLite and PostgreSQL alike (600, 1,500, 2,000 and 4,000 measured slower);
    // single rows cost a round trip each. A table that binds only its number takes a whole
    // batch in one statement: capped at 100 rows, such tables took a sixth of the run.
    enum { RowsPerStatement = 1000, ParametersPerStatement = 1000 };
    // Where the literals stand in every row of a statement (MariaDB), its text stays below
    // TextBytes: the smallest limit of a statement that servers had by default is 1 MiB.
    enum { TextBytes = 512 * 1024 };
    // SQLite's page cache while a run writes (64 MiB: the indexes of some 100,000 addresses).
    enum { RunCacheKiB = 65536 };

private:
    class TableInsert;
    using Tables = std::vector<std::unique_ptr<TableInsert>>;
    // A batch handed on: its addresses, the set of tables its rows are made in, and the
    // worker's end.
    struct Ahead {
        QList<CImportAddress> batch;
        QList<CImportAddress*> group;
        Tables* tables = nullptr;
        std::future<void> made;
    };
    bool Prepare();
    // Hands the queued addresses to the worker and writes the batch handed on before them.
    bool Hand();
    // Writes a batch the worker has made (after waiting for it) and tells its addresses.
    bool WriteAhead(Ahead& ahead);
    // The rows of the addresses in the tables, an address's number standing as its place in
    // the group (the write adds the group's first number). Calls no connection: the worker
    // runs it.
    void Fill(const QList<CImportAddress*>& group, Tables& tables) const;
    // One transaction for the addresses, their rows made already when `filled`; false when a
    // row failed (rolled back), with the reason. `started` is false when the transaction could
    // not be run at all; `held` is true when a statement waited in vain for a row another
    // session holds.
    bool WriteGroup(const QList<CImportAddress*>& group, Tables& tables, bool filled,
                    QList<int>* numbers, QString* reason, bool* started, bool* held);
    // The halves of a group whose write failed, each address told; false when a transaction
    // could not be run at all.
    bool WriteHalves(const QList<CImportAddress*>& failed, Tables& tables);
    // Counts the address and tells Done.
    void Tell(const CImportAddress& address, int tesNr, const QString& reason, bool held);

    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
    CImportProtocol* m_protocol;
    Done m_done;
    int m_batchSize = BatchSize;
    QList<CImportAddress> m_pending;
    // Two sets of tables: the worker makes a batch's rows in one while the other's are written.
    Tables m_tables[2];
    int m_nextTables = 0;
    std::unique_ptr<Ahead> m_ahead; // the batch handed on and not yet written
    std::unique_ptr<Ahead> m_spent; // the batch written last, freed by the worker's next task
    bool m_prepared = false;
    bool m_logging = false;
    int32_t m_autoCheckpoint = 0; // SQLite's, while the run defers it
    int32_t m_cacheSize = 0;      // SQLite's, while the run has a larger one
    bool m_cacheRaised = false;
    int m_written = 0;
    int m_refused = 0;
    int m_held = 0;
};
