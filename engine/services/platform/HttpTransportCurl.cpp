// libcurl transport: one thread drives a curl multi handle; the main thread
// hands jobs over through a locked queue and wakes the thread up.
#include "engine/base/Log.h"
#include "engine/services/detail/HttpTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace mk::detail {

namespace {

// One exchange from begin() to finish(). curl keeps raw pointers to this object, its error buffer,
// header list and request body, so it must not move until its handle has left the multi handle;
// run() therefore holds it by unique_ptr.
struct Transfer {
    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes before the list, since it still points at the headers.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Takes each piece of the response on the transfer thread, during curl_multi_perform. The size is
// checked before copying, so body stays within the cap: with a cap of 1000 and 900 bytes held, 100
// more are taken but 101 are refused.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->job.settings.maxBodyBytes) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

class CurlTransport final : public HttpTransport {
public:
    ~CurlTransport() override { stop(); }

    void start(DoneFn done) override {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_done = std::move(done);
        // The multi handle and m_done must be set before the thread starts, because run() uses
        // them without a lock.
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { run(); });
    }

    // The job is queued before the wakeup. A wakeup sent while the thread is not polling makes its
    // next curl_multi_poll return at once, so a job pushed just after run() emptied the queue does
    // not wait out the poll.
    void submit(HttpJob job) override {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(job));
        }
        if (m_multi) curl_multi_wakeup(m_multi);
    }

    // Must not be called from DoneFn, as the thread would then join itself. A second call, such as
    // the destructor's, finds nothing to join. The multi handle is freed after the join because
    // run() uses it to its very end.
    void stop() override {
        if (!m_thread.joinable()) return;
        m_stop = true;
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
        m_multi = nullptr;
    }

private:
    void run() {
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        std::deque<HttpJob> waiting;
        while (!m_stop) {
            {
                // The lock covers just the move into a local queue, so begin() and m_done run
                // without it and a DoneFn may call submit() without a deadlock.
                std::lock_guard lock(m_mutex);
                while (!m_queue.empty()) {
                    waiting.push_back(std::move(m_queue.front()));
                    m_queue.pop_front();
                }
            }
            // The job in front sets the limit and later ones wait behind it. With four active and
            // a maxParallel of 4 nothing starts; a limit of 0 counts as 1, so the queue still
            // moves.
            while (!waiting.empty() && static_cast<int>(active.size()) <
                                           std::max(1, waiting.front().settings.maxParallel)) {
                auto t = begin(std::move(waiting.front()));
                waiting.pop_front();
                if (!t) continue;
                CURL* easy = t->easy;
                active.emplace(easy, std::move(t));
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                // Copied out first, since msg is no longer valid once its handle is removed.
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(m_multi, it->first);
                finish(*it->second, code);
                active.erase(it);
            }
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // Abort what is still running; nobody waits for these answers any more.
        for (auto& [easy, t] : active)
            curl_multi_remove_handle(m_multi, easy);
    }

    std::unique_ptr<Transfer> begin(HttpJob job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        if (!t->easy) {
            HttpResult r;
            r.id = t->job.id;
            r.error = "cannot start a transfer";
            r.failure = HttpFailure::Other;
            m_done(std::move(r));
            return nullptr;
        }
        CURL* e = t->easy;
        const HttpSettings& s = t->job.settings;
        curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
        // Refuses a response whose announced length is over the cap; onBody() catches those that
        // announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, s.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
        // Naming the schemes keeps a redirect from leading to others curl can speak, such as file.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS,
                         static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(e, CURLOPT_USERAGENT, "MakeoverSalon/1");
        // This option overrides the environment, so it is set only when neither variable exists.
        if (!std::getenv("no_proxy") && !std::getenv("NO_PROXY"))
            curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");

        for (const auto& h : t->job.headers)
            t->headers = curl_slist_append(t->headers, h.c_str());
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

        const std::string& m = t->job.method;
        const bool hasBody = m == "POST" || m == "PUT" || !t->job.body.empty();
        if (m == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        } else if (m != "GET") {
            // POSTFIELDS below makes curl prepare a POST; this name replaces the verb, so a PUT
            // with a body goes out as PUT.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
        }
        if (hasBody) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t->job.body.size()));
            // curl does not copy the body, so job.body must stay unchanged while the transfer
            // runs. An empty vector may have a null data(), hence the literal.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job.body.empty() ? "" : t->job.body.data());
        }
        curl_multi_add_handle(m_multi, e);
        return t;
    }

    void finish(Transfer& t, CURLcode code) {
        HttpResult r;
        r.id = t.job.id;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        // CURLE_OK speaks of the exchange alone, so a 404 also counts as transferred and keeps its
        // body.
        if (code == CURLE_OK) {
            r.transferred = true;
            r.body = std::move(t.body);
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // A refusal by onBody() arrives as a general write error; the tooLarge flag tells it
            // apart.
            r.error = "response body larger than " + std::to_string(t.job.settings.maxBodyBytes) +
                      " bytes";
            r.failure = HttpFailure::TooLarge;
        } else {
            r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
            r.failure = code == CURLE_COULDNT_CONNECT      ? HttpFailure::Refused
                        : code == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut
                                                           : HttpFailure::Other;
        }
        m_done(std::move(r));
    }

    DoneFn m_done;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    // Guarded by m_mutex, as both threads touch it.
    std::deque<HttpJob> m_queue;
};

} // namespace

std::unique_ptr<HttpTransport> createHttpTransport() {
    return std::make_unique<CurlTransport>();
}

} // namespace mk::detail
