/*
 * Runs a thread that locks one random hot address row at a time on its own connection and keeps
 * the transaction open for a while before it commits. Start spawns the thread; Stop raises a flag
 * that the loop and its waits poll, then joins, and the destructor goes through Stop.
 */
#include "LoadHolder.h"

#include "LoadJournal.h"
#include "LoadStock.h"

#include "RawOdbc.h"

#include <QRandomGenerator>
#include <QThread>

#include <sqlext.h>

LoadHolder::LoadHolder(const LoadStock& stock, int hot, qint64 deadlineMs, const QString& journal)
    : m_stock(stock), m_hot(hot), m_deadlineMs(deadlineMs), m_journal(journal) {}

LoadHolder::~LoadHolder() {
    Stop();
}

void LoadHolder::Start() {
    m_thread = std::thread([this] { Run(); });
}

void LoadHolder::Stop() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void LoadHolder::Run() {
    LoadJournal journal(m_journal);
    RawOdbc raw;
    if (!m_stock.ConnectChecker(&raw))
        return;
    // With autocommit off, the row lock of the select lasts until SQLEndTran instead of ending
    // with the statement.
    SQLSetConnectAttr(raw.Handle(), SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    QRandomGenerator random(static_cast<quint32>(LoadJournal::Now()));
    // Steps of 50 ms, so that Stop ends a hold at once.
    auto wait = [this](qint64 ms) {
        for (qint64 until = LoadJournal::Now() + ms; !m_stop && LoadJournal::Now() < until;)
            QThread::msleep(50);
    };
    constexpr int kMaxHolds = 100000;
    for (int hold = 0; hold < kMaxHolds && !m_stop && LoadJournal::Now() < m_deadlineMs; ++hold) {
        const int tesNr = 1 + int(random.bounded(quint32(m_hot)));
        // bounded(4001) yields 0 to 4000, so ms lies between 500 and 4500.
        const qint64 ms = 500 + random.bounded(4001);
        raw.FetchString(
            QStringLiteral("select TESNR from ADRESSEN where TESNR = %1 for update").arg(tesNr));
        journal.Write(QStringLiteral("hold"), tesNr, long(ms));
        ++m_holds;
        // Near the deadline the hold shrinks to the time left; a negative rest makes the wait
        // return at once.
        wait(qMin(ms, m_deadlineMs - LoadJournal::Now()));
        SQLEndTran(SQL_HANDLE_DBC, raw.Handle(), SQL_COMMIT);
        wait(200 + random.bounded(1301));
    }
    SQLEndTran(SQL_HANDLE_DBC, raw.Handle(), SQL_COMMIT);
}
