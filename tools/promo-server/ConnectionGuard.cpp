#include "ConnectionGuard.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <thread>

namespace promo {

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready or the time is up; false on time-out or error.
bool waitReady(socket_t sock, short events, Clock::time_point until) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{sock, events, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        if (r < 0 && errno == EINTR) continue;
        return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }
}

void address(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    int r = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &n)
                 : ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &n);
    ip.clear();
    port = 0;
    if (r != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// One request's view of the socket: reading the request gives up at its
// deadline, however the client paces its bytes, and so does sending the
// answer, counted from its first byte (a handler may take its time).
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds limit)
        : m_sock(sock), m_limit(limit), m_readDeadline(Clock::now() + limit) {}

    bool is_readable() const override { return waitReady(m_sock, POLLIN, m_readDeadline); }
    bool is_writable() const override {
        if (!m_writing) {
            m_writing = true;
            m_writeDeadline = Clock::now() + m_limit;
        }
        return waitReady(m_sock, POLLOUT, m_writeDeadline);
    }
    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) return -1;
        for (;;) {
            ssize_t n = ::recv(m_sock, ptr, size, 0);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            ssize_t n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(m_sock, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(m_sock, false, ip, port);
    }
    socket_t socket() const override { return m_sock; }

private:
    socket_t m_sock;
    std::chrono::milliseconds m_limit;
    Clock::time_point m_readDeadline;
    mutable bool m_writing = false;
    mutable Clock::time_point m_writeDeadline;
};

} // namespace

// A worker for each connection, instead of a fixed pool that a few slow
// clients can fill: a connection waits only when `maxWorkers` are busy, and
// the cap on connections keeps all but a moment's worth of them free (a
// connection over the cap is turned away at once). Workers are kept for reuse.
class GuardedServer::Tasks final : public httplib::TaskQueue {
public:
    Tasks(GuardedServer& server, int maxWorkers) : m_server(server), m_maxWorkers(maxWorkers) {}
    ~Tasks() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(fn));
        if (m_idle > 0) {
            m_wake.notify_one();
        } else if (m_workers < m_maxWorkers) {
            ++m_workers;
            std::thread([this] { work(); }).detach();
        }
    }

    void shutdown() override {
        m_server.closeAll();
        std::unique_lock lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
        m_done.wait(lock, [this] { return m_workers == 0; });
    }

private:
    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            --m_idle;
            if (m_queue.empty()) break; // stopping, nothing left
            std::function<void()> fn = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            fn();
            fn = nullptr;
            lock.lock();
        }
        if (--m_workers == 0) m_done.notify_all();
    }

    GuardedServer& m_server;
    const int m_maxWorkers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_queue;
    int m_workers = 0;
    int m_idle = 0;
    bool m_stop = false;
};

GuardedServer::GuardedServer(ConnectionLimits limits) : m_limits(limits) {
    new_task_queue = [this] {
        // Called as listening starts. The library's accept queue holds only a
        // handful, so a burst of clients would have its connections dropped
        // and retried a second later; the system's usual length instead.
        ::listen(svr_sock_, SOMAXCONN);
        return new Tasks(*this, 2 * m_limits.maxConnections + 8);
    };
}

GuardedServer::~GuardedServer() = default;

int GuardedServer::openConnections() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_open.size());
}

bool GuardedServer::admit(socket_t sock, std::uint64_t id) {
    std::lock_guard lock(m_mutex);
    if (static_cast<int>(m_open.size()) >= m_limits.maxConnections) {
        // A connection whose request has arrived but is not yet taken up is
        // not idle, however new it is.
        auto waiting = [](socket_t s) {
            pollfd p{s, POLLIN, 0};
            return ::poll(&p, 1, 0) > 0;
        };
        auto oldest = m_open.end();
        for (auto it = m_open.begin(); it != m_open.end(); ++it)
            if (!it->second.busy &&
                (oldest == m_open.end() || it->second.since < oldest->second.since) &&
                !waiting(it->first))
                oldest = it;
        if (oldest == m_open.end()) return false;
        // Its thread sees the socket end and closes it; it no longer counts.
        ::shutdown(oldest->first, SHUT_RDWR);
        m_open.erase(oldest);
    }
    m_open[sock] = Connection{id, false, Clock::now()};
    return true;
}

void GuardedServer::setBusy(socket_t sock, std::uint64_t id, bool busy) {
    std::lock_guard lock(m_mutex);
    auto it = m_open.find(sock);
    if (it == m_open.end() || it->second.id != id) return;
    it->second.busy = busy;
    it->second.since = Clock::now();
}

void GuardedServer::leave(socket_t sock, std::uint64_t id) {
    // Before the socket is closed, so its number is never reused while listed.
    std::lock_guard lock(m_mutex);
    auto it = m_open.find(sock);
    if (it != m_open.end() && it->second.id == id) m_open.erase(it);
}

void GuardedServer::closeAll() {
    std::lock_guard lock(m_mutex);
    for (auto& [sock, c] : m_open)
        ::shutdown(sock, SHUT_RDWR);
    m_open.clear();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
    }
    bool served = false;
    if (admit(sock, id)) {
        for (int n = 0; n < m_limits.maxRequestsPerConnection && is_running(); ++n) {
            // Idle until the first byte of the next request.
            if (!waitReady(sock, POLLIN, Clock::now() + m_limits.idleLimit)) break;
            setBusy(sock, id, true);
            DeadlineStream stream(sock, m_limits.requestDeadline);
            bool closed = false;
            bool last = n + 1 == m_limits.maxRequestsPerConnection;
            bool ok = process_request(stream, last, closed, nullptr);
            setBusy(sock, id, false);
            served = served || ok;
            if (!ok || closed) break;
        }
        leave(sock, id);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace promo
