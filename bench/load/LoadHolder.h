#pragma once
// The other session of variant d: a report tool, a backup or a forgotten console that holds
// rows of the stock in its transactions. On a connection of its own it holds one random hot
// address row after another (SELECT ... FOR UPDATE), for 0.5 to 4.5 s each (some beyond the
// server's lock wait, some within it), with a short pause between, until its deadline, and
// notes every hold in its journal ("hold", the address, the milliseconds).

#include <QString>

#include <atomic>
#include <thread>

class LoadStock;

class LoadHolder {
public:
    LoadHolder(const LoadStock& stock, int hot, qint64 deadlineMs, const QString& journal);
    ~LoadHolder();
    LoadHolder(const LoadHolder&) = delete;
    LoadHolder& operator=(const LoadHolder&) = delete;

    void Start();
    // Ends the present hold and waits for the thread.
    void Stop();
    int Holds() const { return m_holds; }

private:
    void Run();

    const LoadStock& m_stock;
    int m_hot;
    qint64 m_deadlineMs;
    QString m_journal;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_holds{0};
    std::thread m_thread;
};
