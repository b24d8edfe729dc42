/*
 * Queues HTTP requests on a transport and delivers their answers from dispatchCompleted(), which
 * the frame loop calls. send() files each request under a fresh id in m_pending; results,
 * including local refusals, gather in m_done until dispatch matches them back by id. The mutex
 * guards m_done alone, so m_pending must stay on the thread that sends, dispatches and shuts down.
 * Callbacks therefore run inside dispatchCompleted(), not inside send().
 */
#include "engine/services/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/services/detail/HttpTransport.h"

#include <cctype>

#ifndef MK_HTTP_CONNECT_TIMEOUT_MS
// Each limit here can be set by the build; the value applies when it is not defined.
#define MK_HTTP_CONNECT_TIMEOUT_MS 10000
#endif
#ifndef MK_HTTP_TOTAL_TIMEOUT_MS
#define MK_HTTP_TOTAL_TIMEOUT_MS 30000
#endif
#ifndef MK_HTTP_LOW_SPEED_LIMIT
#define MK_HTTP_LOW_SPEED_LIMIT 64
#endif
#ifndef MK_HTTP_LOW_SPEED_TIME_S
#define MK_HTTP_LOW_SPEED_TIME_S 15
#endif
#ifndef MK_HTTP_MAX_BODY_BYTES
#define MK_HTTP_MAX_BODY_BYTES (16u << 20)
#endif
#ifndef MK_HTTP_MAX_REDIRECTS
#define MK_HTTP_MAX_REDIRECTS 5
#endif
#ifndef MK_HTTP_MAX_PARALLEL
#define MK_HTTP_MAX_PARALLEL 6
#endif

namespace mk {

namespace {

constexpr std::size_t kMaxUrlBytes = 8192;

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Why an address is not fetched at all; empty when it may be.
std::string refusal(const std::string& url) {
    if (url.size() > kMaxUrlBytes) return "address too long";
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return "only http and https addresses are fetched";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "address holds blanks or control characters";
    return {};
}

} // namespace

HttpSettings HttpSettings::defaults() {
    HttpSettings s{};
    s.connectTimeoutMs = MK_HTTP_CONNECT_TIMEOUT_MS;
    s.totalTimeoutMs = MK_HTTP_TOTAL_TIMEOUT_MS;
    s.lowSpeedBytesPerSecond = MK_HTTP_LOW_SPEED_LIMIT;
    s.lowSpeedSeconds = MK_HTTP_LOW_SPEED_TIME_S;
    s.maxBodyBytes = MK_HTTP_MAX_BODY_BYTES;
    s.maxRedirects = MK_HTTP_MAX_REDIRECTS;
    s.maxParallel = MK_HTTP_MAX_PARALLEL;
    return s;
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : m_settings(HttpSettings::defaults()) {}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("http: no request to send");
        return;
    }
    const std::uint64_t id = m_nextId++;
    // Filed before the address check, because a refusal is also answered through m_pending. The
    // target is held separately, so it outlives the clearing of the request's callback.
    m_pending[id] = Pending{request, request->getTarget()};

    if (std::string why = refusal(request->getUrl()); !why.empty()) {
        log("http: %s refused: %s", request->getUrl().c_str(), why.c_str());
        complete(id, false, 0, {}, why, HttpFailure::Other); // still answered from the frame loop
        return;
    }
    if (!m_transport) {
        m_transport = detail::createHttpTransport();
        m_transport->start([this](detail::HttpResult r) { onTransferDone(std::move(r)); });
    }
    detail::HttpJob job;
    job.id = id;
    job.method = httpMethodName(request->getRequestType());
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    job.settings = m_settings;
    m_transport->submit(std::move(job));
}

void HttpClient::complete(std::uint64_t id, bool ok, long status, std::vector<char> body,
                          std::string error, HttpFailure failure) {
    detail::HttpResult r;
    r.id = id;
    r.transferred = ok;
    r.status = status;
    r.body = std::move(body);
    r.error = std::move(error);
    r.failure = failure;
    onTransferDone(std::move(r));
}

// Touches nothing but the locked queue, so the transport may call it from a thread of its own.
void HttpClient::onTransferDone(detail::HttpResult result) {
    {
        std::lock_guard lock(m_mutex);
        m_done.push_back(std::move(result));
    }
    m_doneChanged.notify_all();
}

bool HttpClient::waitForCompletion(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Returns at once when results are already queued, and false if the time runs out with none.
    // It runs no callbacks; dispatchCompleted() must follow.
    return m_doneChanged.wait_for(lock, timeout, [this] { return !m_done.empty(); });
}

void HttpClient::dispatchCompleted() {
    std::vector<detail::HttpResult> done;
    {
        std::lock_guard lock(m_mutex);
        // Swapped out so the lock is free while callbacks run: one that sends a refused address
        // queues a result at once and would otherwise deadlock. That result waits for the next
        // dispatch.
        done.swap(m_done);
    }
    for (auto& r : done) {
        auto it = m_pending.find(r.id);
        if (it == m_pending.end()) continue; // dropped by shutdown
        Pending p = std::move(it->second);
        // Erased before the callback, which may itself call send() or shutdown(). After a shutdown
        // the results left in `done` find no entry and are skipped.
        m_pending.erase(it);

        HttpResponse* response = HttpResponse::create(p.request.get());
        response->setResponseCode(r.status);
        response->setResponseData(std::move(r.body));
        // A completed transfer can still fail: status 404 gives "HTTP status 404" as the error and
        // sets no failure kind.
        if (r.transferred && r.status >= 200 && r.status < 300) {
            response->setSucceed(true);
        } else {
            response->setSucceed(false);
            response->setErrorBuffer(r.transferred ? "HTTP status " + std::to_string(r.status)
                                                   : r.error);
            // A transport that said no reason still reports a failure.
            if (!r.transferred)
                response->setFailure(r.failure == HttpFailure::None ? HttpFailure::Other
                                                                    : r.failure);
        }
        // Drop the request's own hold on the callback and target before
        // running it, so that a target that keeps its request forms no cycle.
        HttpCallback callback = p.request->getCallback();
        p.request->setResponseCallback(nullptr, {});
        if (callback) callback(this, response);
        // p (request and target) is released here, after the completion ran.
    }
}

void HttpClient::shutdown() {
    if (m_transport) {
        // Stopped before m_done is cleared, so that late results do not refill it. A later send()
        // creates a new transport, and ids keep counting up, so an old result cannot match a new
        // request.
        m_transport->stop();
        m_transport.reset();
    }
    {
        std::lock_guard lock(m_mutex);
        m_done.clear();
    }
    if (!m_pending.empty())
        log("http: shutting down with %zu requests unanswered", m_pending.size());
    std::map<std::uint64_t, Pending> dropped;
    // Emptying the member first means that anything run by releasing the requests sees no pending
    // entries. Their callbacks are cleared without being called.
    dropped.swap(m_pending);
    for (auto& [id, p] : dropped)
        if (p.request) p.request->setResponseCallback(nullptr, {});
}

} // namespace mk
