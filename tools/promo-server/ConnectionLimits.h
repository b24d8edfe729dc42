#pragma once

#include <chrono>

namespace promo {

// How long a client may hold the server. Slow or idle clients cannot starve
// the others: a request must be read and answered within its deadline, a
// connection with no request under way is closed after the idle limit, and at
// most `maxConnections` are open at once (when full, the connection idle the
// longest makes room; if none is idle, the newcomer is turned away).
struct ConnectionLimits {
    std::chrono::milliseconds requestDeadline{10000};
    std::chrono::milliseconds idleLimit{5000};
    int maxConnections = 64;
    int maxRequestsPerConnection = 20;
};

} // namespace promo
