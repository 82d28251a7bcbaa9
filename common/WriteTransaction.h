#pragma once
// The one transaction rule of every writer: a write that finds a transaction open on its
// connection joins it and reports its failure to the caller, who began it and alone commits
// or rolls back; otherwise the write begins a transaction of its own and ends it itself.
//
//   CWriteTransaction transaction(m_pDB);
//   const bool ok = transaction.Usable() && m_pDB->SQL_Execute(a) && m_pDB->SQL_Execute(b);
//   return transaction.End(dbInfo, ok);
//
// A transaction of its own that is left without End is rolled back.
//
// A write that another user's transaction can make the server give up (a deadlock, a
// serialization failure, a lock wait timeout) runs through Run, which runs it again:
//
//   return CWriteTransaction::Run(m_pDB, dbInfo, [&] { return m_pDB->SQL_Execute(a); });

#include <QString>
#include <functional>

class CExDatabase;
class CIODBInfo;

class CWriteTransaction {
public:
    // How the write reaches the server. Statements: one after another inside the transaction.
    // OneText: the whole write is a single statement text that the server itself runs as one
    // transaction (PostgreSQL runs the statements of one query message so, and undoes all of
    // them when one fails); outside a caller's transaction none is begun around it, which
    // spares the commit's round trip. Inside a caller's transaction it joins as any write.
    enum class Write { Statements, OneText };

    explicit CWriteTransaction(CExDatabase* pDB, Write write = Write::Statements);
    ~CWriteTransaction();
    CWriteTransaction(const CWriteTransaction&) = delete;
    CWriteTransaction& operator=(const CWriteTransaction&) = delete;

    // False when a transaction was needed and could not begin; then the write must not run.
    // A driver without transactions runs every statement on its own and counts as usable.
    bool Usable() const { return m_usable; }
    // Whether the write runs inside its caller's transaction.
    bool Joined() const { return m_joined; }

    // Ends the write: its own transaction is committed when `written` and rolled back
    // otherwise, through dbInfo.CommitOrRollback (which reports a failure); a joined one is
    // left open for its opener. A transaction that could not begin ends as a failed write.
    // True when the write stands (or will, with the caller's commit).
    bool End(CIODBInfo& dbInfo, bool written);

    // How often Run runs a write that conflicts with other transactions before it gives up,
    // and the milliseconds all attempts of one write may take: an attempt may have waited for
    // locks before the server found the conflict, and one is run again only while another
    // wait of CDatabase::kLockWaitSeconds still fits in them.
    static constexpr int kConflictAttempts = 5;
    static constexpr int kConflictBoundMs = 10000;
    // Runs `write` in a transaction of its own and commits it when `write` answers true. When
    // the server gives the transaction up for a conflict with another one, at a statement or
    // at the commit, it is rolled back and the whole of `write` runs again after a short pause,
    // at most kConflictAttempts times and within kConflictBoundMs; then message 1410 says that
    // nothing was saved. So
    // `write` must start from what it was given on every run. Inside a caller's transaction it
    // runs once and its conflict goes to the caller's transaction, which alone can run again.
    // True when the write stands. A write that answers false is rolled back, reported as End
    // reports it or, with `quiet`, without a word (the write has said why itself).
    // A statement that waited the whole of the server's lock wait for a row another session
    // holds (no conflict: OdbcError::MeansLockWait) gives the write up at once, without a
    // further attempt: `heldText` says so (message CExDatabase::kHeldMessage without it) and
    // the connection's LastWriteHeld() tells the caller.
    static bool Run(CExDatabase* pDB, CIODBInfo& dbInfo, const std::function<bool()>& write,
                    bool quiet = false, const QString& heldText = QString());

private:
    CExDatabase* m_pDB;
    bool m_joined = false;
    bool m_opened = false;
    bool m_usable = true;
};
