#pragma once
// The three runs of a user's mobile copy, as the mobile dialog starts them: check-out (a new
// SQLite copy with the lookup tables, the user's settings and his marked addresses), check-in
// (the copy's addresses merged back into the stock) and discard (the copy dropped unmerged).
// The dialog asks its questions (the discard's yes/no) and shows the texts of success (the
// check-out's logoff text, the report-on-clipboard text) itself; every failure message comes
// from the run through the message service. No SQL is left to the caller.
//
// Runs that survive a kill:
// - the check-out marks the user's row and puts the stock's locks of the addresses in one
//   transaction first, then fills the copy in one transaction of the copy under a temporary
//   name beside the chosen path; only the complete copy gets the chosen path, its data source
//   (named by the mobile key) and the desktop shortcut. A check-out stopped midway leaves the
//   row marked with all the locks (or, stopped before that commit, neither) and no data
//   source; Discard then frees the row and the locks, and a new check-out starts over.
// - the check-in takes the addresses over in blocks, each block in one transaction (one
//   address by one only in a block in which the stock refused a write); before a new address
//   goes in,
//   the copy records the number it is to get, so a second check-in after a kill finds it by
//   number and creation stamp and neither doubles nor loses it. The row of the user is reset
//   only after the whole merge.
// - check-in and discard remove the copy's file, its data source and its shortcut at the end;
//   a check-in after which a change of the copy is not in the stock removes nothing and
//   leaves the copy out, so that a later check-in brings in the rest.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class CExDatabase;
class CIOLogIn;
class CLogIn;

// Where a run tells how far it is. Both calls come between steps, in the caller's thread.
class CMobileSyncProgress {
public:
    virtual ~CMobileSyncProgress() = default;
    // A table step of the check-out begins; `name` is the table's name from the text table.
    // The dialog shows it as "%s werden exportiert...".
    virtual void TableStep(const QString& name) = 0;
    // One address was exported or merged: the finished line to show (messages 902 and 916,
    // "* " in front of an exported address that is not handled).
    virtual void AddressStep(const QString& line) = 0;
};

// Where a check-in's merge report goes: its lines in order. Without a sink the run puts the
// lines on the clipboard, each followed by "\n".
class CMobileSyncReport {
public:
    virtual ~CMobileSyncReport() = default;
    virtual void MergeReport(const QStringList& lines) = 0;
};

class CMobileSyncRun {
public:
    enum class Result {
        Done,      // check-out complete (show text 263, log off), check-in merged (show 914),
                   // discard done
        NotMerged, // check-in of scheme 1, or without a reachable copy: the row is reset, no
                   // report (no 914)
        Kept,      // check-in that merged what the stock took and showed which changes it did
                   // not take and why; the copy stays out whole (file, data source, shortcut,
                   // the user's row), the report is there as on Done (show 914)
        Failed,    // the run showed its message; for a check-out the user's row and the locks
                   // are as before it (nothing is out), for a check-in the copy stays out
    };

    // The connection, login record and login procedure of the current logon stay the caller's.
    // The sinks may be null.
    CMobileSyncRun(CExDatabase* pMain, CLogIn* pLogIn, CIOLogIn* pLogInProc,
                   CMobileSyncProgress* pProgress = nullptr, CMobileSyncReport* pReport = nullptr);
    ~CMobileSyncRun();
    CMobileSyncRun(const CMobileSyncRun&) = delete;
    CMobileSyncRun& operator=(const CMobileSyncRun&) = delete;

    // Check-out of the addresses numbered in `marked` (at least one) into a new copy at `path`;
    // a path that holds a stock (this logon's or one a data source names) is refused with a
    // message before anything is written.
    // `process` is the process the contact-history event of the exported addresses belongs to
    // (the info frame's current one). On Done the login record says a copy is out.
    Result CheckOut(const QString& path, const QList<int32_t>& marked, int process);
    // Check-in of the copy that is out: the merge (schemes 2 to 4), the reset of the user's row,
    // then the copy's file, data source and shortcut go; Kept instead when a change of the copy
    // did not reach the stock. A copy that cannot be opened is Failed without a message and
    // stays out.
    Result CheckIn();
    // Discard of the copy that is out: the reset of the user's row without a merge, then the
    // copy's file, data source and shortcut go (those that exist).
    Result Discard();

    // Whether the login record says a copy is out.
    static bool CopyIsOut(const CLogIn& login);
    // The file name the save dialog proposes: "<mobile key>.db".
    static QString ProposedFileName(const CLogIn& login);
    // The path of the copy that the data source of the mobile key names; empty without one.
    static QString CopyPath(const CLogIn& login);
    // The password of the connection to a copy: the deployment setting TES_MOBILE_PASSWORD,
    // else the profile's [Login] MobilePassword, else "Mavo".
    static QString MobilePassword();

    // The defaults file whose initialisation section the check-out runs on the copy; empty:
    // daten.txt of the program folder.
    QString m_defaultsFile;

    // For the tests of stopped runs: called at each named point of a run with a count
    // ("lock" after the stock's locks of n addresses, before their commit, "table" before
    // table step n, "export" after n exported addresses, "merge" after n
    // merged addresses, "delete" before deleting n, "place" before a complete copy gets its
    // place, "reset" before the reset of the row).
    std::function<void(const char* point, int n)> m_onPoint;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
