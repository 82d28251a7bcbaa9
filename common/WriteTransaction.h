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

class CExDatabase;
class CIODBInfo;

class CWriteTransaction {
public:
    explicit CWriteTransaction(CExDatabase* pDB);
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

private:
    CExDatabase* m_pDB;
    bool m_joined = false;
    bool m_opened = false;
    bool m_usable = true;
};
