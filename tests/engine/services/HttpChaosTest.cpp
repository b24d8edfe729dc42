// The HTTP client against a server that misbehaves in every way a network
// can: each request must complete exactly once, on the main thread, within
// the client's limits, without holding more than the body cap and without a
// frame ever waiting on the network.
#include "engine/services/HttpClient.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ProcessMemory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mk {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A raw loopback server: reads one request line and misbehaves as its path says.
class ChaosServer {
public:
    // The socket is listening and the port is known before the accept thread starts, so a client
    // may connect as soon as the constructor returns.
    ChaosServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname reads it back
        // below.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 64);
        socklen_t n = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        m_accept = std::thread([this] { acceptLoop(); });
    }
    ~ChaosServer() {
        // The flag comes first, so that the accept loop and the handlers see it when they next
        // wake. The accept thread must be joined before the handlers, because it may still be
        // adding to their list.
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        m_accept.join();
        for (auto& t : m_handlers)
            t.join();
        ::close(m_listen);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void acceptLoop() {
        while (!m_stop) {
            // Waits at most 50 ms at a time, so the stop flag is noticed even when no client
            // connects.
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            m_handlers.emplace_back([this, fd] { handle(fd); });
        }
    }
    // Sleeps in small steps so that the server can stop at once.
    bool pause(std::chrono::milliseconds d) {
        auto end = Clock::now() + d;
        while (!m_stop && Clock::now() < end)
            std::this_thread::sleep_for(10ms);
        // False means the server is stopping, which also ends a caller's loop.
        return !m_stop;
    }
    bool sendAll(int fd, const std::string& s) {
        // MSG_NOSIGNAL turns a client that has hung up into a failed send; otherwise SIGPIPE would
        // end the whole test program.
        return ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
    }
    void handle(int fd) {
        std::string request;
        char buf[4096];
        // A request may arrive in pieces, so it reads on until the blank line that ends the
        // headers.
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        // Takes the text between the method and the next space. In "GET /ok HTTP/1.1" that space
        // is at 7, so 7 - 4 = 3 characters from index 4 give "/ok". This works for GET only, as
        // the 4 is the length of "GET ".
        std::string path = request.substr(4, request.find(' ', 4) - 4);
        // Left without the blank line, so that each branch can add its own Content-Length and then
        // end the headers.
        const std::string ok = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (path == "/ok") {
            sendAll(fd, ok + "Content-Length: 5\r\n\r\nfine!");
        } else if (path == "/stall") {
            // Far longer than the client's total limit of 3 s, so it is the client that must give
            // up.
            pause(60s); // never a header
        } else if (path == "/trickle") {
            sendAll(fd, ok + "Content-Length: 100000\r\n\r\n");
            // One byte a second, well below the client's minimum of 64. The loop ends when the
            // client hangs up or the server stops.
            while (sendAll(fd, "x") && pause(1s)) {
            }
        } else if (path == "/huge") {
            // A gibibyte announced and streamed as fast as the client takes it.
            sendAll(fd, ok + "Content-Length: 1073741824\r\n\r\n");
            // Blocks of 64 KiB: sixteen of them already reach the client's cap of 1 MiB, while the
            // full gibibyte would take 16384.
            std::string block(1 << 16, 'h');
            for (long sent = 0; sent < (1L << 30) && !m_stop; sent += block.size())
                if (!sendAll(fd, block)) break;
        } else if (path == "/reset") {
            sendAll(fd, ok + "Content-Length: 100000\r\n\r\n" + std::string(5000, 'r'));
            // Gives the client time to read the headers and the first 5000 bytes. A reset can
            // discard data not yet read, and the test expects to see status 200.
            pause(100ms);
            // Lingering switched on with a time of zero makes close drop the connection at once
            // instead of ending it in order.
            linger l{1, 0}; // close with a reset, mid-body
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        } else if (path == "/to-file") {
            // The client must stop at this answer, so the expected status is 302 and no text from
            // the file may appear in the body.
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: "
                        "0\r\nConnection: close\r\n\r\n");
        } else if (path == "/loop") {
            // Points back at itself, so only the client's redirect limit ends it.
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n"
                        "Connection: close\r\n\r\n");
        } else if (path == "/404" || path == "/500") {
            // "/404" gives the code "404" and the body "404!", which is the announced 4 bytes.
            std::string code = path.substr(1);
            sendAll(fd, "HTTP/1.1 " + code +
                            " Bad\r\nContent-Length: 4\r\nConnection: close\r\n\r\n" + code + "!");
        } else if (path == "/close") {
            // The request is read, then the connection is closed with no answer.
        }
        ::close(fd);
    }

    int m_listen = -1;
    int m_port = 0;
    // Set by the destructor and read by the accept thread and the handlers, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_accept;
    std::vector<std::thread> m_handlers; // accept thread only, joined at the end
};

// What the callback saw for one request. The calls are counted and not just flagged, so a second
// completion shows up.
struct Outcome {
    int calls = 0;
    bool succeed = false;
    long code = -1;
    std::size_t bodyBytes = 0;
    std::string body;
    std::string error;
    bool onMainThread = false;
    Clock::duration took{};
};

struct Case {
    const char* path;
    bool succeed;
    long code;         // -1: any
    const char* error; // a part of the error text; "" for none expected
};

TEST(HttpChaos, EveryRequestCompletesOnceOnTheMainThreadWithinTheLimits) {
    // Declared before the client and so destroyed after it: the client's connections are gone when
    // the server joins its handlers.
    ChaosServer server;
    HttpClient client;
    // Small limits, so that each bad path soon meets one: the timeouts for /stall and /trickle, 1
    // MiB for /huge, five redirects for /loop. Sixteen in parallel is more than the ten cases, so
    // no request spends its time queued behind another.
    HttpSettings s = HttpSettings::defaults();
    s.connectTimeoutMs = 1000;
    s.totalTimeoutMs = 3000;
    s.lowSpeedBytesPerSecond = 64;
    s.lowSpeedSeconds = 2;
    s.maxBodyBytes = 1 << 20;
    s.maxRedirects = 5;
    s.maxParallel = 16;
    client.setSettings(s);

    // Status 0 means that no status line ever arrived. A status of 200 with a failure means that
    // the headers came but the body did not complete.
    const Case cases[] = {
        {"/ok", true, 200, ""},       {"/stall", false, 0, ""},
        {"/trickle", false, 200, ""}, {"/huge", false, 200, "larger than"},
        {"/reset", false, 200, ""},   {"/to-file", false, 302, ""},
        {"/loop", false, -1, ""},     {"/404", false, 404, ""},
        {"/500", false, 500, ""},     {"/close", false, 0, ""},
    };
    const auto mainThread = std::this_thread::get_id();
    std::map<std::string, Outcome> seen;
    const long rssBefore = residentKiB();
    const auto sent = Clock::now();
    for (const Case& c : cases) {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(server.url(c.path));
        // The path doubles as the tag, which is how the callback finds its entry in the map.
        r->setTag(c.path);
        r->setResponseCallback(nullptr, [&, mainThread](HttpClient*, HttpResponse* response) {
            Outcome& o = seen[response->getHttpRequest()->getTag()];
            ++o.calls;
            o.succeed = response->isSucceed();
            o.code = response->getResponseCode();
            o.bodyBytes = response->getResponseData().size();
            // Keeps 64 bytes at most, enough for the checks below; the full length is recorded
            // separately.
            o.body.assign(response->getResponseData().begin(),
                          response->getResponseData().begin() +
                              static_cast<std::ptrdiff_t>(std::min<std::size_t>(o.bodyBytes, 64)));
            o.error = response->getErrorBuffer();
            o.onMainThread = std::this_thread::get_id() == mainThread;
            // Counted from the common start and not from this request's own send, so it includes
            // the wait for the next frame.
            o.took = Clock::now() - sent;
        });
        client.send(r);
    }

    // The frame loop: a frame every 1/60 s; none may wait on the network.
    Clock::duration longestFrame{};
    long rssPeak = rssBefore;
    int frames = 0;
    // The 15 s bound turns a request that never completes into a failed check instead of a hang.
    while (client.pendingCount() > 0 && Clock::now() - sent < 15s) {
        auto f0 = Clock::now();
        client.dispatchCompleted();
        AutoreleasePool::current().drain();
        // Taken before the sleep, so it covers the client's work and the pool drain but not the
        // pacing.
        longestFrame = std::max(longestFrame, Clock::now() - f0);
        // Sampled every sixth frame, roughly ten times a second.
        if (++frames % 6 == 0) rssPeak = std::max(rssPeak, residentKiB());
        std::this_thread::sleep_for(16ms);
    }
    for (int i = 0; i < 10; ++i) { // late duplicates would show here
        client.dispatchCompleted();
        std::this_thread::sleep_for(10ms);
    }

    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_LT(longestFrame, 20ms) << "a frame waited on the network";
    // The figures are in KiB, so the allowance is 64 MiB: ample room above the 1 MiB cap, yet far
    // below the gibibyte on offer.
    EXPECT_LT(rssPeak - rssBefore, 64 * 1024) << "KiB held while a gibibyte was offered";
    // 3000 ms plus 1500 ms of slack, 4.5 s in all.
    const auto limit = std::chrono::milliseconds(s.totalTimeoutMs) + 1500ms;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A request that never completed gets a fresh entry here and fails the check for one call.
        const Outcome& o = seen[c.path];
        EXPECT_EQ(o.calls, 1);
        EXPECT_TRUE(o.onMainThread);
        EXPECT_LT(o.took, limit);
        EXPECT_EQ(o.succeed, c.succeed) << o.error;
        if (c.code >= 0) {
            EXPECT_EQ(o.code, c.code) << o.error;
        }
        if (!c.succeed) {
            EXPECT_FALSE(o.error.empty());
        }
        // An empty expected text is found at position 0, so those rows pass here whatever the
        // error says.
        EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        EXPECT_LE(o.bodyBytes, s.maxBodyBytes);
        EXPECT_EQ(o.body.find("root:"), std::string::npos) << "a local file was read";
    }
    EXPECT_EQ(seen["/ok"].body, "fine!");
    // The lookups above have filled in any missing path, so what this catches is an entry under an
    // unexpected tag.
    EXPECT_EQ(seen.size(), std::size(cases));
}

} // namespace
} // namespace mk
