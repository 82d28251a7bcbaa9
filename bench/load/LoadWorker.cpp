/*
 * Plays one user of the program, who logs on and then locks, edits, saves and unlocks random hot
 * addresses, with the outcome of the steps written to a journal. Run drives the rounds; a round
 * that answers false has lost its connection and leads to Recover, which gets it back and then
 * settles what the break left open: the lock in m_held and the save in m_inDoubt. LoadCounter puts
 * the same counter into several fields of an address, so that a partly stored save can be told.
 * RunHeldSave stands apart and prints the timings of one fixed sequence while another transaction
 * holds the row.
 */
#include "LoadWorker.h"

#include "LoadJournal.h"
#include "LoadStock.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "ScopedTestServices.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "address/AddressSave.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "address/IOAdressenColumns.h"
#include "logon/IOLogIn.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <memory>
#include <sqlext.h>

namespace {

// Records every box and answers it as its default button would, a question with Yes (the
// second logon of a user who works in several programs at once).
class RecordingMessages : public IMessageBox {
public:
    using IMessageBox::Show;
    int Show(const MessageRequest& request) override {
        m_texts << request.text;
        if (request.buttons == MessageButtons::YesNo ||
            request.buttons == MessageButtons::YesNoCancel)
            return IDYES;
        return request.DefaultAnswer();
    }
    // The texts shown since the last call.
    QString Take() {
        // Taking empties the list, so callers also use it to drop texts that would otherwise be
        // journaled with a later event.
        const QString texts = m_texts.join(QStringLiteral(" | "));
        m_texts.clear();
        return texts;
    }

private:
    QStringList m_texts;
};

// The members that tell a lost connection and get it back, used once the logon has them.
template <class Logon> bool ReconnectMember(Logon& logon, bool* exists) {
    // The requires test is settled at compile time, and only inside a template does a missing
    // member discard the branch instead of breaking the build. The flag lets the caller tell "has
    // no such member" from "tried and failed".
    if constexpr (requires { logon.Reconnect(); }) {
        *exists = true;
        return logon.Reconnect();
    } else {
        *exists = false;
        return false;
    }
}

// Whether the last write was given up because another session held its row, and whether a
// commit was cut off with the connection, where the connection tells.
template <class Database> bool LastWriteHeldMember(Database& db) {
    // Without the member the answer is false, and Round journals such a save as "refused".
    if constexpr (requires { db.LastWriteHeld(); })
        return db.LastWriteHeld();
    else
        return false;
}

template <class Database> bool CommitInDoubtMember(Database& db) {
    // Without the member no save counts as in doubt; one that was cut off is journaled as "cut"
    // straight away.
    if constexpr (requires { db.CommitInDoubt(); })
        return db.CommitInDoubt();
    else
        return false;
}

// Whether a write whose commit was cut off stands as written, where the save can tell.
template <class Save, class Database>
bool StoredMember(Database* db, const CAdresse& written, bool* exists) {
    if constexpr (requires { Save::Stored(db, written); }) {
        *exists = true;
        return Save::Stored(db, written);
    } else {
        *exists = false;
        return false;
    }
}

template <class Database> bool ConnectionLostMember(Database& db, bool* exists) {
    if constexpr (requires { db.IsConnectionLost(); }) {
        *exists = true;
        return db.IsConnectionLost();
    } else {
        *exists = false;
        return false;
    }
}

class LoadWorker {
public:
    // The id is part of the seed so that workers started in the same millisecond draw different
    // addresses and pauses.
    explicit LoadWorker(const WorkerOptions& options)
        : m_options(options), m_journal(options.journal),
          m_random(quint32(options.id) * 7919u + quint32(LoadJournal::Now())) {
        m_texts.Fill();
        CServices::SetMessages(&m_messages);
    }

    int Run() {
        if (!m_journal.IsOpen())
            return 2;
        for (int round = 0; round < m_options.rounds && LoadJournal::Now() < m_options.deadlineMs;
             ++round) {
            // A failed logon uses up a round, so the loop ends even if the server never lets the
            // worker in.
            if (!m_logon && !LogOn())
                continue;
            // With logoffEvery at 20, about one good round in twenty ends in a logoff, and the
            // next round logs on again.
            if (!Round())
                Recover();
            else if (m_random.bounded(m_options.logoffEvery) == 0)
                LogOff();
        }
        LogOff();
        m_journal.Write(QStringLiteral("end"));
        return 0;
    }

private:
    bool LogOn() {
        m_logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), m_options.startString, &m_login,
                                             &m_texts);
        if (m_logon->GetError() != CIOLogIn::ErrNone) {
            const QString error = m_logon->ShowLoginError();
            m_logon.reset();
            m_journal.Write(QStringLiteral("logonfail"), 0, 0, error + " | " + m_messages.Take());
            QThread::msleep(200);
            return false;
        }
        // The user's number and full name are known only after a logon has succeeded, hence the
        // start event here, once per worker.
        if (!m_started) {
            m_journal.Write(QStringLiteral("start"), 0, m_login.UserNr, m_login.GetVollerName());
            m_started = true;
        }
        m_journal.Write(QStringLiteral("logon"), 0, 0, m_messages.Take());
        return true;
    }

    void LogOff() {
        if (!m_logon)
            return;
        // The lock goes back first, because that needs the database object of the logon that the
        // next line destroys.
        ReleaseHeldLock();
        m_logon.reset();
        m_journal.Write(QStringLiteral("logoff"), 0, 0, m_messages.Take());
    }

    CExDatabase* Db() { return m_logon->GetDB1(); }

    // One open, edit and save of a hot address; false when the connection was lost.
    bool Round() {
        CIOAdressen table(Db());
        QList<uint32_t> numbers;
        QStringList codes;
        // The lists are not used further; the address is drawn at random below. An empty list
        // counts as success. As with the reads below, a failure on a live connection ends the
        // round with true, so that Run goes on without Recover.
        if (const int rc = table.ListByTesNr(&numbers, &codes);
            rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc))
            return !ConnectionLost();
        const long tesNr = 1 + long(m_random.bounded(m_options.hot));
        const QString me = m_login.GetVollerName();

        CAdresse opened;
        if (!table.Read(tesNr, &opened))
            return !ConnectionLost();
        QString holder;
        if (table.LockAdresse(&opened, me, true, &holder) != 1) {
            // A holder's name can only have come from the row, so the connection is checked only
            // when there is none.
            if (holder.isEmpty() && ConnectionLost())
                return false;
            m_journal.Write(QStringLiteral("busy"), tesNr, 0, holder);
            Think();
            return true;
        }
        // Noted as soon as the lock is taken, so that Recover can give it back if the connection
        // breaks later in the round.
        m_held = tesNr;
        // The address as it stands under the lock; the sheet compares at its save instead.
        CAdresse address;
        // Another user may have saved between the first read and the lock. If opened shows 7 and
        // the row now holds 8, "stale" is journaled with value 8 and text 7, and the save below
        // writes 9; counting on from 7 would write 8 a second time and lose an increment.
        if (!table.Read(tesNr, &address))
            return !ConnectionLost();
        const long seen = LoadCounter::OfAdressen(opened.ZUSATZ2);
        const long counter = LoadCounter::OfAdressen(address.ZUSATZ2);
        if (seen != counter)
            m_journal.Write(QStringLiteral("stale"), tesNr, counter, QString::number(seen));
        // The holder is compared by full name, so the check tells workers apart only if each logs
        // on as a user of his own.
        if (const QString stored = AdressenColumns::HolderText(address.SEMAPHORE); stored != me)
            m_journal.Write(QStringLiteral("falselock"), tesNr, counter, stored);
        // The record keeps the lock marks as the lock left them, as the program holds it.
        address.SEMAPHORE = opened.SEMAPHORE;
        address.INUSE = opened.INUSE;

        Think();
        const long value = counter + 1;
        LoadCounter::Stamp(&address, value, m_options.id);
        // Written before the save, so that a worker killed during Modify leaves a "try" without an
        // outcome.
        m_journal.Write(QStringLiteral("try"), tesNr, value);
        if (table.Modify(address, &m_login) == 1) {
            m_journal.Write(QStringLiteral("saved"), tesNr, value);
        } else {
            // Taken before ConnectionLost, which may run a statement of its own, so that the texts
            // are those of the save.
            const QString shown = m_messages.Take();
            // A save that the server's restart cut off is no refusal of the save itself; one
            // cut off at its commit is looked up once the connection is back.
            const bool lost = ConnectionLost();
            // No outcome is journaled yet. The whole record is kept because the later look
            // compares the row with what was written; SettleInDoubt then adds "saved" or "cut", or
            // Recover adds "cut" when it gives up.
            if (lost && CommitInDoubtMember(*Db())) {
                m_inDoubt = address;
                m_inDoubtValue = value;
                return false;
            }
            // Given up because another session held the row: the user was told so.
            const QString event = lost                         ? QStringLiteral("cut")
                                  : LastWriteHeldMember(*Db()) ? QStringLiteral("held")
                                                               : QStringLiteral("refused");
            m_journal.Write(event, tesNr, value, shown);
            if (lost)
                return false;
        }
        // The lock is given back after a refused or held save too, as long as the connection
        // stands.
        if (table.LockAdresse(&address, me, false) != 1) {
            m_journal.Write(QStringLiteral("unlockfail"), tesNr, value, m_messages.Take());
            if (ConnectionLost())
                return false;
        }
        // Cleared even if the unlock failed on a live connection; it is not tried a second time.
        m_held = 0;
        m_messages.Take();
        return true;
    }

    void Think() {
        // The upper bound of bounded is exclusive, so the + 1 lets the pause reach thinkMs itself.
        if (m_options.thinkMs > 0)
            QThread::msleep(m_random.bounded(m_options.thinkMs + 1));
    }

    // Whether the last failure came from a lost connection: the logon or the database object
    // tells where they can, else a trivial statement fails.
    bool ConnectionLost() {
        bool exists = false;
        // The call sets exists before the condition reads it. A logon that can tell has the last
        // word, even when it says the connection is fine; only one without the member passes the
        // question on.
        if (const bool lost = ConnectionLostMember(*m_logon, &exists); exists)
            return lost;
        if (const bool lost = ConnectionLostMember(*Db(), &exists); exists)
            return lost;
        int32_t one = 0;
        return !Db()->SQL_FetchLong(QStringLiteral("select 1"), &one);
    }

    void Recover() {
        const qint64 since = LoadJournal::Now();
        m_journal.Write(QStringLiteral("lost"), m_held, 0, m_messages.Take());
        // The pauses alone add up to 300 s; the deadline may end the loop sooner.
        constexpr int kMaxAttempts = 3000;
        for (int attempt = 0; attempt < kMaxAttempts && LoadJournal::Now() < m_options.deadlineMs;
             ++attempt) {
            bool exists = false;
            bool back = false;
            if (!m_options.newLogonOnLoss)
                back = ReconnectMember(*m_logon, &exists);
            // The flag is false both when the logon has no Reconnect and when newLogonOnLoss
            // skipped the call, and either way a new logon is made. A Reconnect that exists but
            // fails is tried again on the same logon in the next attempt.
            if (!exists || m_options.newLogonOnLoss) {
                // The old logon's logoff fails on the dead connection; its marks stay.
                m_logon.reset();
                m_logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), m_options.startString,
                                                     &m_login, &m_texts);
                back = m_logon->GetError() == CIOLogIn::ErrNone;
            }
            if (back) {
                m_journal.Write(QStringLiteral("recovered"), 0, LoadJournal::Now() - since,
                                exists && !m_options.newLogonOnLoss ? QStringLiteral("Reconnect")
                                                                    : QStringLiteral("logon"));
                // The doubtful save is looked up before the lock goes back, since afterwards
                // another worker may write the row and the comparison would no longer tell what
                // became of this save.
                SettleInDoubt();
                ReleaseHeldLock();
                m_messages.Take();
                return;
            }
            QThread::msleep(100);
        }
        m_journal.Write(QStringLiteral("unrecovered"), 0, LoadJournal::Now() - since,
                        m_messages.Take());
        // With no connection to look it up on, the doubtful save is counted as cut, without a
        // "doubt" line before it.
        if (m_inDoubt.TESNR > 0)
            m_journal.Write(QStringLiteral("cut"), m_inDoubt.TESNR, m_inDoubtValue);
        m_inDoubt = CAdresse();
        // Without a logon the next round, if time remains, begins with LogOn.
        m_logon.reset();
    }

    // The save whose commit the lost connection cut off, told as what it became.
    void SettleInDoubt() {
        // The address number doubles as the flag: below 1 there is no save to settle, and
        // assigning an empty CAdresse clears it.
        if (m_inDoubt.TESNR < 1)
            return;
        bool exists = false;
        const bool stored = StoredMember<CAddressSave>(Db(), m_inDoubt, &exists);
        m_journal.Write(QStringLiteral("doubt"), m_inDoubt.TESNR, m_inDoubtValue,
                        stored ? QStringLiteral("stored") : QStringLiteral("not stored"));
        m_journal.Write(stored ? QStringLiteral("saved") : QStringLiteral("cut"), m_inDoubt.TESNR,
                        m_inDoubtValue);
        m_inDoubt = CAdresse();
    }

    // The lock of an address whose round a lost connection broke off.
    void ReleaseHeldLock() {
        if (m_held == 0 || !m_logon)
            return;
        CAdresse address;
        // The record of the broken round is gone, so the unlock gets a new one that carries only
        // the address number.
        address.TESNR = int32_t(m_held);
        CIOAdressen table(Db());
        if (table.LockAdresse(&address, m_login.GetVollerName(), false) != 1)
            m_journal.Write(QStringLiteral("unlockfail"), m_held, 0, m_messages.Take());
        m_held = 0;
    }

    WorkerOptions m_options;
    LoadJournal m_journal;
    QRandomGenerator m_random;
    ScopedTestServices m_services;
    RecordingMessages m_messages;
    CTextTable m_texts;
    CLogIn m_login;
    // Declared after m_login and m_texts, whose addresses it is given, so that it is destroyed
    // before them.
    std::unique_ptr<CIOLogIn> m_logon;
    // The number of the address this worker has locked, 0 for none.
    long m_held = 0;
    // A save cut off at its commit, settled once the connection is back.
    CAdresse m_inDoubt;
    long m_inDoubtValue = 0;
    bool m_started = false;
};

} // namespace

namespace LoadCounter {

// Reads the number in front of the first blank: "17 w3" gives 17 and "0" gives 0, while a text
// such as "held save" gives -1.
long OfAdressen(const QString& zusatz2) {
    bool ok = false;
    const long value = StripBlanked(zusatz2).section(QLatin1Char(' '), 0, 0).toLong(&ok);
    return ok ? value : -1;
}

// Reads the last AttrBits characters of the column as a binary number, highest bit first: a tail
// of 0101 gives 5. A character other than '1' counts as 0.
long OfAttributes(const QString& attrNr2) {
    const int first = CAdresse::AttributesPerColumn - AttrBits;
    if (attrNr2.size() < CAdresse::AttributesPerColumn)
        return -1;
    long value = 0;
    for (int i = first; i < CAdresse::AttributesPerColumn; ++i)
        value = value * 2 + (attrNr2.at(i) == QLatin1Char('1') ? 1 : 0);
    return value;
}

// Writes the counter as text such as "17 w3" into three fields and as bits into the last
// attributes. Only the low AttrBits bits fit there, so a larger value wraps, and a comparison with
// the text has to take it modulo 2^AttrBits.
void Stamp(CAdresse* address, long value, int worker) {
    const QString text =
        QStringLiteral("%1 w%2").arg(QString::number(value), QString::number(worker));
    address->ZUSATZ2 = text;
    address->SetKomm(CAdresse::KommCount, text);
    address->SONSTIGES = text.left(CAdresse::SONSTIGESWidth);
    // SetAttribute is called with the numbers up to and including AttributeCount, hence the + 1,
    // whereas OfAttributes indexes its string from 0. Bit 0 of the loop is the highest, in the
    // order OfAttributes reads.
    const int first = CAdresse::AttributeCount - AttrBits + 1;
    for (int bit = 0; bit < AttrBits; ++bit)
        address->SetAttribute(first + bit, (value >> (AttrBits - 1 - bit)) & 1 ? QLatin1Char('1')
                                                                               : QLatin1Char('0'));
}

} // namespace LoadCounter

int RunWorker(const WorkerOptions& options) {
    LoadWorker worker(options);
    return worker.Run();
}

int RunHeldSave(const LoadStock& stock) {
    ScopedTestServices services;
    RecordingMessages messages;
    CServices::SetMessages(&messages);
    CTextTable texts;
    texts.Fill();
    const QString start = LoadStock::StartString(stock.DataSource(), 1);
    CLogIn login;
    auto logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), start, &login, &texts);
    if (logon->GetError() != CIOLogIn::ErrNone) {
        std::printf("no logon: %s\n", qPrintable(logon->ShowLoginError()));
        return 1;
    }
    messages.Take();
    const QString me = login.GetVollerName();
    std::printf("%-44s %8s %6s  %s\n", "step", "ms", "result", "messages");
    qint64 since = 0;
    // The result is an argument, so the operation has finished before the lambda reads the clock.
    // That is why since must be set anew right before each call.
    auto step = [&](const char* name, int result) {
        std::printf("%-44s %8lld %6d  %s\n", name, LoadJournal::Now() - since, result,
                    qPrintable(LoadJournal::OneField(messages.Take())));
    };
    CIOAdressen table(logon->GetDB1());
    CAdresse address;
    since = LoadJournal::Now();
    // A result of -1 in an open step means that the read failed and the lock was not tried.
    const bool read = table.Read(1, &address);
    step("open address 1 (read, lock)", read ? table.LockAdresse(&address, me, true) : -1);

    // A report tool's transaction holds the row.
    RawOdbc other;
    if (!stock.ConnectChecker(&other))
        return 1;
    // The row lock has to outlast the single select: it stays through the save, the unlocks, the
    // second open and the second logon, until the commit near the end.
    SQLSetConnectAttr(other.Handle(), SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    other.FetchString(QStringLiteral("select TESNR from ADRESSEN where TESNR = 1 for update"));
    std::printf("-- another session: select ... where TESNR = 1 for update\n");

    address.ZUSATZ2 = QStringLiteral("held save");
    since = LoadJournal::Now();
    step("save (Modify)", table.Modify(address, &login));
    since = LoadJournal::Now();
    step("give the lock back", table.LockAdresse(&address, me, false));
    CAdresse again;
    since = LoadJournal::Now();
    const bool readAgain = table.Read(1, &again);
    step("open address 1 again (read, lock)", readAgain ? table.LockAdresse(&again, me, true) : -1);
    since = LoadJournal::Now();
    step("give it back again", table.LockAdresse(&again, me, false));
    {
        // Emptied first so that the step shows only the new logon's messages. The block ends that
        // logon while the row is still held.
        messages.Take();
        CLogIn second;
        since = LoadJournal::Now();
        CIOLogIn next(QStringLiteral("A"), start, &second, &texts);
        step("a new logon of the same user", next.GetError());
    }
    // The row is freed before the first logon ends, so the timed logoff no longer competes with
    // this transaction.
    SQLEndTran(SQL_HANDLE_DBC, other.Handle(), SQL_COMMIT);
    std::printf("-- the other session commits\n");
    since = LoadJournal::Now();
    logon.reset();
    // Destroying the logon yields no result, so the 0 is fixed and only the time and the messages
    // count.
    step("logoff", 0);
    // Counts the rows whose lock mark is neither blank, empty nor null; 0 means that every lock
    // was given back. The query runs on the other session because the program's own connection
    // went with its logon.
    std::printf("locks left: %s\n",
                qPrintable(other.FetchString(QStringLiteral(
                    "select count(*) from ADRESSEN where not (SEMAPHORE = ' ' or SEMAPHORE = '' or "
                    "SEMAPHORE is null)"))));
    return 0;
}
