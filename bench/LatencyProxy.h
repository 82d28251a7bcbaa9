#pragma once
// A TCP relay on loopback in front of a database server that holds back every piece a client
// sends by a set time before it passes it on: each round trip of a statement then costs that
// time more, as over a network to a server in another building. Pieces sent one right behind
// the other (a driver's statement close, which needs no answer, and the next statement) arrive
// one right behind the other, as on a line. The server's answers pass at once. The delay may change
// while connections are open (0: none), so that a stock is built at full speed and measured behind
// the delay.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class LatencyProxy {
public:
    explicit LatencyProxy(int serverPort) : m_serverPort(serverPort) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (m_listen < 0 ||
            ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_accepting = std::thread([this] { Accept(); });
    }
    ~LatencyProxy() {
        m_stopping = true;
        if (m_listen >= 0)
            ::shutdown(m_listen, SHUT_RDWR);
        if (m_accepting.joinable())
            m_accepting.join();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (int fd : m_sockets)
                ::shutdown(fd, SHUT_RDWR);
        }
        for (std::thread& pump : m_pumps)
            pump.join();
        for (int fd : m_sockets)
            ::close(fd);
        if (m_listen >= 0)
            ::close(m_listen);
    }
    LatencyProxy(const LatencyProxy&) = delete;
    LatencyProxy& operator=(const LatencyProxy&) = delete;

    // The port to connect to instead of the server's; 0 when the relay could not listen.
    int Port() const { return m_port; }
    void SetDelay(std::chrono::microseconds delay) { m_delayUs = delay.count(); }
    // The pieces clients sent while a delay was set: the round trips that the distance costs,
    // and pieces that need no answer, which cost nothing more.
    long long DelayedSends() const { return m_delayedSends; }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    void Accept() {
        for (;;) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0 || m_stopping) {
                if (client >= 0)
                    ::close(client);
                return;
            }
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = Loopback(m_serverPort);
            if (server < 0 ||
                ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            // Small pieces go out as they come, as the drivers send them.
            const int on = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_sockets.push_back(client);
            m_sockets.push_back(server);
            m_pumps.emplace_back([this, client, server] { Pump(client, server, true); });
            m_pumps.emplace_back([this, client, server] { Pump(server, client, false); });
        }
    }
    static bool SendAll(int to, const char* bytes, size_t size) {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(to, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }
    // Passes what arrives on `from` to `to` until either side closes; the client's pieces each
    // the delay after they came.
    void Pump(int from, int to, bool delayed) {
        std::vector<char> buffer(64 * 1024);
        if (!delayed) {
            for (ssize_t got; (got = ::recv(from, buffer.data(), buffer.size(), 0)) > 0;) {
                if (!SendAll(to, buffer.data(), size_t(got)))
                    break;
            }
            ::shutdown(to, SHUT_WR);
            return;
        }
        struct Piece {
            std::chrono::steady_clock::time_point due;
            std::vector<char> bytes;
        };
        std::deque<Piece> pieces;
        std::mutex mutex;
        std::condition_variable arrived;
        bool ended = false;
        std::thread sender([&] {
            for (;;) {
                std::unique_lock<std::mutex> lock(mutex);
                arrived.wait(lock, [&] { return ended || !pieces.empty(); });
                if (pieces.empty())
                    break;
                Piece piece = std::move(pieces.front());
                pieces.pop_front();
                lock.unlock();
                std::this_thread::sleep_until(piece.due);
                if (!SendAll(to, piece.bytes.data(), piece.bytes.size()))
                    break;
            }
            // The other direction ends with this one.
            ::shutdown(to, SHUT_WR);
        });
        for (ssize_t got; (got = ::recv(from, buffer.data(), buffer.size(), 0)) > 0;) {
            const long long delay = m_delayUs;
            if (delay > 0)
                ++m_delayedSends;
            const std::lock_guard<std::mutex> lock(mutex);
            pieces.push_back({std::chrono::steady_clock::now() + std::chrono::microseconds(delay),
                              std::vector<char>(buffer.data(), buffer.data() + got)});
            arrived.notify_one();
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        arrived.notify_one();
        sender.join();
    }

    int m_serverPort;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<long long> m_delayUs{0};
    std::atomic<long long> m_delayedSends{0};
    std::thread m_accepting;
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_pumps;
};
