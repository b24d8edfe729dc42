#pragma once

#include "engine/base/RefPtr.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/HttpSettings.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace mk {

namespace detail {
class HttpTransport;
struct HttpResult;
} // namespace detail

// Asynchronous HTTP: transfers run on a thread of their own; completions wait
// until the frame loop calls `dispatchCompleted` and then run on the main
// thread. Only http and https addresses are fetched, redirects included.
class HttpClient {
public:
    static HttpClient& instance();

    HttpClient();
    ~HttpClient(); // shuts down
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. Retains the request and its target until the completion ran.
    void send(HttpRequest* request);

    // Main thread, once per frame: runs the callbacks of every transfer that
    // finished since the last call, in the order they finished.
    void dispatchCompleted();

    // Requests sent whose callbacks have not run yet.
    std::size_t pendingCount() const { return m_pending.size(); }
    // Blocks until a completion is ready for dispatchCompleted or the timeout
    // passes; for tests and for a runner that waits on the network.
    bool waitForCompletion(std::chrono::milliseconds timeout);

    void setSettings(const HttpSettings& settings) { m_settings = settings; }
    const HttpSettings& settings() const { return m_settings; }

    // Aborts transfers in flight, drops their completions and releases the
    // requests and targets. The client can be used again afterwards.
    void shutdown();

private:
    struct Pending {
        RefPtr<HttpRequest> request;
        RefPtr<Ref> target;
    };
    void complete(std::uint64_t id, bool ok, long status, std::vector<char> body, std::string error,
                  HttpFailure failure);
    void onTransferDone(detail::HttpResult result);

    HttpSettings m_settings;
    std::unique_ptr<detail::HttpTransport> m_transport;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, Pending> m_pending; // main thread only

    std::mutex m_mutex; // guards m_done
    std::condition_variable m_doneChanged;
    std::vector<detail::HttpResult> m_done;
};

} // namespace mk
