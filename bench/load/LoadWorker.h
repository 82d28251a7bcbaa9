#pragma once
// One user's program in the load harness, through the data classes alone: it logs on with a
// start string, lists the addresses, opens one of the few hot ones (read, record lock, read
// again under the lock), counts its counter up, saves, releases the lock, and now and then
// logs off and on again, until its deadline. Every step goes into its journal. A connection
// that was lost is got back by CIOLogIn::Reconnect where the logon has it, else by a new
// logon, tried again until it works or the time is up.
//
// The counter stands in all four rows of an address, so that a half-written address shows:
// "<n> w<worker>" in ADRESSEN.ZUSATZ2, TESKOMM.KOMM25 and TESBANK.SONSTIGES, and n in binary
// in the last 16 attribute flags (TESATTR.ATTRNR2).

#include <QString>

class CAdresse;

struct WorkerOptions {
    int id = 0;
    QString startString;
    qint64 deadlineMs = 0;       // since the epoch
    int hot = 8;                 // addresses 1..hot are edited
    int thinkMs = 10;            // at most this long between opening and saving
    int logoffEvery = 25;        // a logoff after about this many rounds
    int rounds = 1000000;        // at most this many rounds
    bool newLogonOnLoss = false; // a new logon even where Reconnect exists
    QString journal;
};

int RunWorker(const WorkerOptions& options);

class LoadStock;
// One save of address 1 while another session holds its row, step by step as the user meets
// it: the time and the messages of the save, of giving the lock back, of opening the address
// again and of a new logon, and the locks left once the other session has ended.
int RunHeldSave(const LoadStock& stock);

namespace LoadCounter {
constexpr int AttrBits = 16;
// The counter of each of the four rows; -1 where a row holds none.
long OfAdressen(const QString& zusatz2);
long OfAttributes(const QString& attrNr2);
void Stamp(CAdresse* address, long value, int worker);
} // namespace LoadCounter
