// Browser transport: each job is one fetch() with the same limits the desktop's
// curl transfers have (connect and whole-transfer timeouts, a low-speed cut,
// a body-size cap, redirects only when allowed, a cap on transfers at once).
// There is no transfer thread here: the browser runs the exchange and calls
// back into this object between frames, and the client still hands the
// completion to the game from its frame-end dispatch.
#include "engine/base/Log.h"
#include "engine/services/detail/HttpTransport.h"

#include <emscripten.h>

#include <deque>
#include <map>
#include <string>

namespace mk::detail {

class FetchTransport;

namespace {

// clang-format off
EM_JS(void, mk_fetch_start, (void* owner, int generation, double id, const char* method,
                             const char* url, const char* headers, const char* body, int bodyLen,
                             double connectMs, double totalMs, double lowBytes, double lowSeconds,
                             double maxBytes, int followRedirects), {
    var F = Module.mkFetch = Module.mkFetch || {live: {}};
    var key = owner + ":" + id;
    var ctl = new AbortController();
    var why = "";
    var timers = [];
    var stop = function(reason) { if (!why) why = reason; ctl.abort(); };
    var clear = function() { timers.forEach(function(t) { clearTimeout(t); clearInterval(t); }); };
    F.live[key] = {stop: stop, owner: owner, generation: generation};
    var finish = function(transferred, status, bytes, error) {
        clear();
        if (!F.live[key]) return; // stopped: nobody waits for this answer
        delete F.live[key];
        var n = bytes ? bytes.length : 0;
        // HEAPU8 is looked up after _malloc because memory growth can replace the view. Both
        // blocks are freed right after the call below, so done() must copy what it keeps.
        var ptr = n ? _malloc(n) : 0;
        if (n) HEAPU8.set(bytes, ptr);
        var text = error || "";
        var errBytes = lengthBytesUTF8(text) + 1;
        var err = _malloc(errBytes);
        stringToUTF8(text, err, errBytes);
        _mk_fetch_done(owner, generation, id, transferred, status, ptr, n, err);
        if (ptr) _free(ptr);
        _free(err);
    };
    var headerList = new Headers();
    UTF8ToString(headers).split("\n").forEach(function(line) {
        // The first colon splits name from value, so "X: a:b" gives "X" and "a:b". The empty piece
        // after the last newline has no colon and is skipped.
        var c = line.indexOf(":");
        if (c > 0) {
            try { headerList.append(line.slice(0, c).trim(), line.slice(c + 1).trim()); }
            catch (e) { console.warn("http: header not sent: " + line); }
        }
    });
    var m = UTF8ToString(method);
    var init = {method: m, headers: headerList, signal: ctl.signal,
                redirect: followRedirects ? "follow" : "error", credentials: "omit"};
    if (m !== "GET" && m !== "HEAD") init.body = HEAPU8.slice(body, body + bodyLen);
    timers.push(setTimeout(function() { stop("connection timed out"); }, connectMs));
    timers.push(setTimeout(function() { stop("transfer timed out"); }, totalMs));
    fetch(UTF8ToString(url), init).then(function(response) {
        // timers[0] is the connect timer, pushed first. It ends when the response headers arrive,
        // so connectMs covers everything up to then, while the whole-transfer timer runs on.
        clearTimeout(timers[0]);
        var length = Number(response.headers.get("Content-Length") || "0");
        if (length > maxBytes) { stop("response body larger than " + maxBytes + " bytes"); return; }
        var reader = response.body ? response.body.getReader() : null;
        var parts = [];
        var total = 0, sinceCheck = 0;
        // Bytes are counted per fixed window: at 100 bytes per second over 20 seconds, a window
        // that brings fewer than 2000 aborts the fetch. A zero in either setting turns the check
        // off.
        if (lowBytes > 0 && lowSeconds > 0) {
            timers.push(setInterval(function() {
                if (sinceCheck < lowBytes * lowSeconds) stop("transfer too slow");
                sinceCheck = 0;
            }, lowSeconds * 1000));
        }
        var pump = function() {
            // A response without a body stream, such as a 204, ends here with no bytes.
            if (!reader) return finish(1, response.status, null, "");
            return reader.read().then(function(chunk) {
                if (chunk.done) {
                    var all = new Uint8Array(total), at = 0;
                    parts.forEach(function(p) { all.set(p, at); at += p.length; });
                    return finish(1, response.status, all, "");
                }
                total += chunk.value.length;
                sinceCheck += chunk.value.length;
                if (total > maxBytes) { stop("response body larger than " + maxBytes + " bytes"); return; }
                parts.push(chunk.value);
                return pump();
            });
        };
        return pump();
    }).catch(function(e) {
        // An abort rejects the pending fetch or read, which lands here; why then holds the reason
        // given to stop() and is preferred to the browser's own message.
        finish(0, 0, null, why || ("fetch failed: " + (e && e.message ? e.message : e)));
    });
});

EM_JS(void, mk_fetch_stop_all, (void* owner), {
    var F = Module.mkFetch;
    if (!F) return;
    Object.keys(F.live).forEach(function(k) {
        var t = F.live[k];
        if (t.owner !== owner) return;
        // Removed before the abort: the rejected fetch then finds no entry in finish() and does
        // not call into an owner that may be gone by then.
        delete F.live[k];
        t.stop("stopped");
    });
});
// clang-format on

} // namespace

// The browser calls back on the thread that started the fetch, so there are no locks. submit() and
// done() both end in pump(), which fills the free slots. The page holds a raw pointer to this
// object, so the destructor must run stop().
class FetchTransport final : public HttpTransport {
public:
    ~FetchTransport() override { stop(); }

    void start(DoneFn done) override {
        m_done = std::move(done);
        m_running = true;
    }

    void submit(HttpJob job) override {
        // Before start() or after stop() a job is dropped without a DoneFn call.
        if (!m_running) return;
        m_waiting.push_back(std::move(job));
        pump();
    }

    void stop() override {
        if (!m_running) return;
        m_running = false;
        ++m_generation; // answers already queued in the browser are dropped
        mk_fetch_stop_all(this);
        m_waiting.clear();
        m_active = 0;
    }

    void done(int generation, double id, int transferred, int status, const std::uint8_t* data,
              int size, const char* error) {
        // A stale answer must leave before the count is lowered: stop() has already set it to 0,
        // and it would become -1.
        if (generation != m_generation || !m_running) return;
        // The slot is freed before m_done runs, so a job submitted from within DoneFn can start at
        // once.
        --m_active;
        HttpResult r;
        // A double holds whole numbers exactly up to 2^53, so ids up to there come back from
        // JavaScript unchanged.
        r.id = static_cast<std::uint64_t>(id);
        r.transferred = transferred != 0;
        r.status = status;
        if (size > 0) r.body.assign(data, data + size);
        r.error = error ? error : "";
        if (!r.transferred) r.failure = failureOf(r.error);
        m_done(std::move(r));
        pump();
    }

private:
    // The glue's own reasons (above); a browser says no more than "failed"
    // about a refused or unreachable server, so that stays Other.
    static HttpFailure failureOf(const std::string& error) {
        // These texts must match the glue's word for word; one changed on a single side would be
        // reported as Other.
        for (const char* timedOut :
             {"connection timed out", "transfer timed out", "transfer too slow"})
            if (error == timedOut) return HttpFailure::TimedOut;
        if (error.rfind("response body larger than ", 0) == 0) return HttpFailure::TooLarge;
        return HttpFailure::Other;
    }

    void pump() {
        // The job in front sets the limit. A maxParallel of 0 counts as 1, as it would otherwise
        // block the queue for good.
        while (!m_waiting.empty() &&
               m_active < std::max(1, m_waiting.front().settings.maxParallel)) {
            HttpJob job = std::move(m_waiting.front());
            m_waiting.pop_front();
            std::string headers;
            for (const auto& h : job.headers)
                headers += h + "\n";
            const HttpSettings& s = job.settings;
            ++m_active;
            // The glue reads the strings and copies the body before it returns, so job may go out
            // of scope while the fetch runs. fetch() takes no redirect count: a maxRedirects of 5
            // just means follow, and 0 makes a redirect fail the fetch.
            mk_fetch_start(this, m_generation, static_cast<double>(job.id), job.method.c_str(),
                           job.url.c_str(), headers.c_str(), job.body.data(),
                           static_cast<int>(job.body.size()),
                           static_cast<double>(s.connectTimeoutMs),
                           static_cast<double>(s.totalTimeoutMs),
                           static_cast<double>(s.lowSpeedBytesPerSecond),
                           static_cast<double>(s.lowSpeedSeconds),
                           static_cast<double>(s.maxBodyBytes), s.maxRedirects > 0 ? 1 : 0);
        }
    }

    DoneFn m_done;
    bool m_running = false;
    // Raised by stop() and handed to each fetch, so done() can tell an answer begun before a stop
    // from a current one, even after a new start().
    int m_generation = 0;
    int m_active = 0;
    std::deque<HttpJob> m_waiting;
};

std::unique_ptr<HttpTransport> createHttpTransport() {
    return std::make_unique<FetchTransport>();
}

} // namespace mk::detail

// Called by the page's fetch glue when an exchange ends.
extern "C" EMSCRIPTEN_KEEPALIVE void mk_fetch_done(void* owner, int generation, double id,
                                                   int transferred, int status,
                                                   const std::uint8_t* data, int size,
                                                   const char* error) {
    // finish() gets here only while its entry is in the live table, and stop() removes the owner's
    // entries, so the pointer still refers to a living transport.
    static_cast<mk::detail::FetchTransport*>(owner)->done(generation, id, transferred, status, data,
                                                          size, error);
}
