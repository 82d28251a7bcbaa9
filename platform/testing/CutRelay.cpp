#include "CutRelay.h"

#include <QByteArray>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// A COMMIT statement in what the client sent (PostgreSQL's query message, MariaDB's query
// packet); "SET autocommit=..." is none.
bool HoldsCommit(const QByteArray& bytes) {
    const QByteArray lower = bytes.toLower();
    for (qsizetype at = lower.indexOf("commit"); at >= 0; at = lower.indexOf("commit", at + 1))
        if (at < 4 || lower.mid(at - 4, 4) != "auto")
            return true;
    return false;
}

int Loopback(int port, bool listen) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto* a = reinterpret_cast<const sockaddr*>(&address);
    const bool ok = listen ? bind(fd, a, sizeof address) == 0 && ::listen(fd, 4) == 0
                           : connect(fd, a, sizeof address) == 0;
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

CutRelay::CutRelay(int serverPort) : m_serverPort(serverPort) {
    m_listen = Loopback(0, true);
    if (m_listen < 0)
        return;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&bound), &length);
    m_port = ntohs(bound.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CutRelay::~CutRelay() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        close(m_listen);
}

int CutRelay::PortOf(const QString& connect) {
    static const QRegularExpression port(QStringLiteral("(?:^|;)\\s*Port\\s*=\\s*(\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = port.match(connect);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString CutRelay::WithPort(const QString& connect, int port) {
    static const QRegularExpression value(QStringLiteral("((?:^|;)\\s*Port\\s*=\\s*)\\d+"),
                                          QRegularExpression::CaseInsensitiveOption);
    return QString(connect).replace(value, QStringLiteral("\\1") + QString::number(port));
}

void CutRelay::Serve() {
    struct Pair {
        int client;
        int server;
        bool cutOnAnswer = false;
        bool done = false;
    };
    std::vector<Pair> pairs;
    char buffer[65536];
    auto cut = [this](Pair& pair) {
        m_armed = Cut::None;
        m_cut = true;
        pair.done = true;
    };
    while (!m_stop) {
        std::vector<pollfd> waiting{{m_listen, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            waiting.push_back({pair.client, POLLIN, 0});
            waiting.push_back({pair.server, POLLIN, 0});
        }
        if (poll(waiting.data(), nfds_t(waiting.size()), 50) <= 0)
            continue;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair& pair = pairs[i];
            if (waiting[1 + 2 * i].revents) {
                const ssize_t n = recv(pair.client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    pair.done = true;
                } else if (m_armed == Cut::NextMessage) {
                    cut(pair);
                } else {
                    if (m_armed == Cut::AnswerToCommit && HoldsCommit(QByteArray(buffer, n)))
                        pair.cutOnAnswer = true;
                    if (!WriteAll(pair.server, buffer, n))
                        pair.done = true;
                }
            }
            if (!pair.done && waiting[2 + 2 * i].revents) {
                const ssize_t n = recv(pair.server, buffer, sizeof buffer, 0);
                if (n <= 0)
                    pair.done = true;
                else if (pair.cutOnAnswer)
                    cut(pair); // the server has answered the COMMIT: it has committed
                else if (!WriteAll(pair.client, buffer, n))
                    pair.done = true;
            }
        }
        // A pair cut or ended closes both of its sides.
        for (const Pair& pair : pairs)
            if (pair.done) {
                close(pair.client);
                close(pair.server);
            }
        std::erase_if(pairs, [](const Pair& pair) { return pair.done; });
        if (waiting[0].revents) {
            const int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0) {
                const int server = Loopback(m_serverPort, false);
                if (server >= 0)
                    pairs.push_back({client, server});
                else
                    close(client);
            }
        }
    }
    for (const Pair& pair : pairs) {
        close(pair.client);
        close(pair.server);
    }
}
