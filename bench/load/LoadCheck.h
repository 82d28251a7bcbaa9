#pragma once
// The check after a run of the load harness, independent of the data classes: the stored
// rows read by plain SQL on a connection of its own, held against what the workers' journals
// say they were told.
//
// With the record lock working, the saves of one address write its counter values 1, 2, 3, ...
// each exactly once, so the stored counter is the number of saves that landed. A reported save
// whose value another reported save of the address also wrote, or that lies above the stored
// counter, is a lost update. Values written but not reported come from workers that were
// killed, or whose answer a server restart swallowed, after the commit.

#include "SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

class RawOdbc;

struct RunFigures {
    int saves = 0;          // reported as saved
    int refused = 0;        // save refused on a live connection, with its message
    int held = 0;           // save given up because another session held the row (told so)
    int cut = 0;            // save cut off by the connection's loss (a server restart)
    int inDoubt = 0;        // of the saves, cut off at the commit and looked up afterwards ...
    int inDoubtStored = 0;  // ... and found stored
    int busy = 0;           // lock refused: the address was someone else's
    int lost = 0;           // lost updates of reported saves
    int lostSameUser = 0;   // of these, ones where both writers were the same user
    int unreported = 0;     // landed without being reported
    int inconsistent = 0;   // addresses whose four rows disagree or are missing
    int locksLeft = 0;      // ADRESSEN rows with a holder after every worker ended
    int tableLocksLeft = 0; // DBINFO rows with a holder
    int marksLeft = 0;      // ADMINUSER rows with a logged-on mark
    int logMissing = 0;     // reported saves without their user-log row
    int logExtra = 0;       // user-log rows of saves beyond the reported ones
    int stale = 0;          // the counter changed between the read and the lock
    int falseLocks = 0;     // lock reported taken, the row shows another holder
    int logonFails = 0;
    int unrecovered = 0;
    QList<qint64> recoveries;   // ms from the loss seen to the connection back, one per loss
    qint64 lastRecoveredAt = 0; // ms since the epoch
    QString recoveredBy;        // "Reconnect" or "logon"
    QStringList notes;          // what was left and by whom
};

// Reads the journals of the run folder and the hot addresses 1..hot of the database.
RunFigures CheckRun(RawOdbc& raw, SqlDialect dialect, const QString& folder, int hot);
// What makes a run fail as a regression check: lost updates, refusals of saves that held
// their lock, rows that disagree, and locks or logged-on marks left behind; empty when none.
QStringList Failures(const RunFigures& figures);
