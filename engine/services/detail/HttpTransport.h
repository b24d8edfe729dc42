#pragma once

#include "engine/services/HttpFailure.h"
#include "engine/services/HttpSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mk::detail {

// A request as the transport sees it: plain data, no engine objects, so it can
// cross to the transfer thread.
struct HttpJob {
    std::uint64_t id = 0;
    std::string method;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    HttpSettings settings{};
};

struct HttpResult {
    std::uint64_t id = 0;
    bool transferred = false; // the exchange finished (any status)
    long status = 0;
    std::vector<char> body;
    std::string error;
    HttpFailure failure = HttpFailure::None; // why no answer came, when none did
};

// Runs transfers off the main thread; one implementation per platform.
class HttpTransport {
public:
    using DoneFn = std::function<void(HttpResult)>; // called on the transfer thread

    virtual ~HttpTransport() = default;
    virtual void start(DoneFn done) = 0;
    virtual void submit(HttpJob job) = 0;
    // Aborts whatever is running or queued and returns once the transfer
    // thread has ended; no DoneFn call happens after it returns.
    virtual void stop() = 0;
};

std::unique_ptr<HttpTransport> createHttpTransport();

} // namespace mk::detail
