#pragma once

#include "ConnectionLimits.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

namespace promo {

// The HTTP server with those limits: every connection gets a thread of its
// own (up to the cap), so one slow client never waits behind another.
class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits);
    ~GuardedServer() override;

    int openConnections() const;

private:
    struct Connection {
        std::uint64_t id = 0;
        bool busy = false; // a request is being read or answered
        std::chrono::steady_clock::time_point since;
    };
    class Tasks;

    bool process_and_close_socket(socket_t sock) override;
    bool admit(socket_t sock, std::uint64_t id);
    void setBusy(socket_t sock, std::uint64_t id, bool busy);
    void leave(socket_t sock, std::uint64_t id);
    void closeAll();

    ConnectionLimits m_limits;
    mutable std::mutex m_mutex;
    std::map<socket_t, Connection> m_open;
    std::uint64_t m_nextId = 1;
};

} // namespace promo
