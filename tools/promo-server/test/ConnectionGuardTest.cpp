// Slow and idle clients against the promotion server, on loopback. Every wait
// here is bounded: a socket read gives up after a few seconds at most.
#include "PromoServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace promo {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class Socket {
public:
    // `wait` false: the connection is only started (many sockets at once).
    explicit Socket(int port, bool wait = true) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | (wait ? 0 : SOCK_NONBLOCK), 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    int fd() const { return m_fd; }
    ~Socket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Socket(Socket&& o) noexcept : m_fd(o.m_fd), m_connected(o.m_connected) { o.m_fd = -1; }
    bool connected() const { return m_connected; }
    bool sendByte(char c) { return ::send(m_fd, &c, 1, MSG_NOSIGNAL) == 1; }
    // True once the server has closed its end (or reset it), waiting at most `limit`.
    bool closedWithin(std::chrono::milliseconds limit) {
        auto end = Clock::now() + limit;
        char buf[4096];
        while (Clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            if (::poll(&p, 1, std::max(1, left)) <= 0) continue;
            ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) return true; // end of stream or reset
        }
        return false;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// Sends a request a byte at a time, `interval` apart, on every socket, as a
// slow-loris client does, until stopped.
class Trickle {
public:
    Trickle(int port, int sockets, std::chrono::milliseconds interval) {
        for (int i = 0; i < sockets; ++i)
            m_sockets.emplace_back(port);
        m_thread = std::thread([this, interval] {
            const std::string request = "GET /cpp.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            for (std::size_t i = 0; !m_stop; ++i) {
                for (auto& s : m_sockets)
                    s.sendByte(i < request.size() ? request[i] : 'z');
                auto until = Clock::now() + interval;
                while (!m_stop && Clock::now() < until)
                    std::this_thread::sleep_for(5ms);
            }
        });
    }
    ~Trickle() {
        m_stop = true;
        m_thread.join();
    }
    std::vector<Socket>& sockets() { return m_sockets; }

private:
    std::vector<Socket> m_sockets;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class ConnectionGuardTest : public ::testing::Test {
protected:
    void start(ConnectionLimits limits = {}) {
        ServerConfig config;
        config.port = 0;
        config.root = MK_PROMO_SOURCE_SAMPLE;
        config.picturesDir = MK_PROMO_SOURCE_SAMPLE;
        config.print = [](const std::string&) {};
        config.limits = limits;
        m_server = std::make_unique<PromoServer>(config);
        ASSERT_TRUE(m_server->start());
    }
    // A normal client's feed request; the time it took, or a large value on failure.
    std::chrono::milliseconds feedTime() {
        httplib::Client client("127.0.0.1", m_server->port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(5, 0);
        auto t0 = Clock::now();
        auto res = client.Get("/cpp.php");
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
        if (!res || res->status != 200 || res->body.find("<") == std::string::npos) return 1h;
        return took;
    }
    std::unique_ptr<PromoServer> m_server;
};

TEST_F(ConnectionGuardTest, AFeedRequestIsAnsweredWithinASecondWhileFortyClientsTrickle) {
    start();
    Trickle slow(m_server->port(), 40, 200ms);
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(500ms);
        EXPECT_LT(feedTime(), 1s) << "round " << round;
    }
}

TEST_F(ConnectionGuardTest, AFeedRequestIsAnsweredWithinASecondBeside2000IdleSockets) {
    start();
    std::vector<Socket> idle;
    for (int i = 0; i < 2000; ++i)
        idle.emplace_back(m_server->port(), false);
    // Let the connections come up (bounded: some may still be in the kernel's queue).
    auto t0 = Clock::now();
    std::size_t up = 0;
    for (auto& s : idle) {
        pollfd p{s.fd(), POLLOUT, 0};
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(t0 + 3s - Clock::now()).count());
        up += ::poll(&p, 1, std::max(0, left)) > 0;
    }
    EXPECT_GE(up, 1900u) << "the attack reached the server";
    EXPECT_LT(feedTime(), 1s);
    EXPECT_LE(m_server->openConnectionsForTests(), ConnectionLimits{}.maxConnections);
    EXPECT_LT(feedTime(), 1s);
}

TEST_F(ConnectionGuardTest, ARequestPastItsDeadlineAndAnIdleConnectionAreClosed) {
    ConnectionLimits limits;
    limits.requestDeadline = 600ms;
    limits.idleLimit = 300ms;
    start(limits);
    Socket idle(m_server->port());
    Trickle slow(m_server->port(), 1, 100ms); // a byte every 0.1 s, never a whole request
    auto t0 = Clock::now();
    EXPECT_TRUE(idle.closedWithin(3s));
    EXPECT_TRUE(slow.sockets()[0].closedWithin(3s));
    auto took = Clock::now() - t0;
    EXPECT_GE(took, 500ms) << "the trickling client had its deadline";
    EXPECT_LT(took, 2s);
    // A client that keeps its connection and asks again within the limits is served.
    httplib::Client client("127.0.0.1", m_server->port());
    client.set_keep_alive(true);
    for (int i = 0; i < 3; ++i) {
        auto res = client.Get("/cpp.php");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
}

TEST_F(ConnectionGuardTest, WhenEverySlotIsBusyANewcomerIsTurnedAwayUntilOneFrees) {
    ConnectionLimits limits;
    limits.maxConnections = 4;
    limits.requestDeadline = 800ms;
    start(limits);
    {
        Trickle slow(m_server->port(), 4, 50ms);
        std::this_thread::sleep_for(200ms);
        Socket late(m_server->port());
        EXPECT_TRUE(late.closedWithin(500ms)) << "no slot: closed at once";
        std::this_thread::sleep_for(1s); // the slow ones pass their deadline
        EXPECT_LT(feedTime(), 1s);
    }
}

} // namespace
} // namespace promo
