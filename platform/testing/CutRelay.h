#pragma once
// A TCP relay on loopback between a test's connection and its database server, which cuts the
// connection at a chosen moment, as a server restart or a dropped network does:
// - AnswerToCommit: the client's COMMIT reaches the server, and the connection goes before the
//   answer comes back: the server has committed, the client cannot know it;
// - NextMessage: the connection goes with the next thing the client sends, which the server
//   never sees: nothing of the open transaction is committed.
// It relays every connection opened through it; the armed cut takes the first that meets it.
//
//   CutRelay relay(ServerPort(connect));
//   connect = CutRelay::WithPort(connect, relay.Port());
//   ... relay.Arm(CutRelay::Cut::AnswerToCommit); ... commit fails ... relay.HasCut()

#include <QString>

#include <atomic>
#include <thread>

class CutRelay {
public:
    enum class Cut { None, AnswerToCommit, NextMessage };

    explicit CutRelay(int serverPort);
    ~CutRelay();
    CutRelay(const CutRelay&) = delete;
    CutRelay& operator=(const CutRelay&) = delete;

    // The port the relay listens on; 0 when it could not listen.
    int Port() const { return m_port; }
    void Arm(Cut cut) {
        m_cut = false;
        m_armed = cut;
    }
    // Whether the armed cut has happened.
    bool HasCut() const { return m_cut; }

    // The port of a connect string ("Port=n"), and the string with another one.
    static int PortOf(const QString& connect);
    static QString WithPort(const QString& connect, int port);

private:
    void Serve();

    int m_serverPort;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<Cut> m_armed{Cut::None};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
