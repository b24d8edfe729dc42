/*
 * Runs the HTTP client against servers on the loopback interface, so the tests need no outside
 * network. A test builds a request whose callback copies the response into a Seen record, sends
 * it, then calls pump, which plays the frame loop: wait for a completion, dispatch it, drain the
 * autorelease pool. Callbacks run only inside that dispatch, on the test's own thread, so Seen
 * needs no lock. One server answers by path, while the other is a bare socket that either refuses
 * connections or leaves them unanswered.
 */
#include "engine/services/HttpClient.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/UniqueFd.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace mk {
namespace {

// A loopback server for the tests, on an ephemeral port.
class TestServer {
public:
    // Routes are registered before the listening thread starts, so no request can meet a
    // half-filled table.
    TestServer() {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // 300 KiB, chosen to lie above the 64 KiB limit and exactly on the 300 KiB limit that the
        // body size test sets.
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300 * 1024, 'b'), "application/octet-stream");
        });
        // Repeats the method and body, so one string shows both what was sent and how: a Post of
        // "a=1" comes back as "POST:a=1".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + ":" + req.body, "text/plain");
        };
        m_server.Post("/echo", echo);
        m_server.Put("/echo", echo);
        m_server.Delete("/echo", echo);
        m_server.Get("/echo", echo);
        // Leads from http to another scheme, to check that the limit on schemes holds after a
        // redirect as well as for the first URL.
        m_server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        m_server.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        // Answers only once three requests are being served at the same time
        // (or after a few seconds, saying so).
        m_server.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's worker threads, so the count needs the lock. The wait
            // gives the lock up, which lets the other requests in to raise the count.
            std::unique_lock lock(m_mutex);
            ++m_arrived;
            m_cv.notify_all();
            bool all =
                m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return m_arrived >= 3; });
            res.set_content(all ? "together" : "alone", "text/plain");
        });
        // Binding happens here and not on the thread, so the port is known before anyone can call
        // url().
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waiting until the server runs keeps the destructor's stop() from coming before the loop
        // it has to end.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The join must follow stop(), which makes the listening call return. Destroying a thread that
    // is still joinable would end the program.
    ~TestServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Guarded by m_mutex and not reset, so a server can test one round of three: a fourth request
    // would be told "together" at once.
    int m_arrived = 0;
};

// A socket that takes connections into its backlog but never reads or answers.
class SilentServer {
public:
    // The port is left at zero, so the system picks a free one, and getsockname reads back which.
    // With a backlog the system itself completes connections though nothing accepts them, so a
    // client connects and then waits. Without one it is refused.
    explicit SilentServer(bool listening) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        if (listening) ::listen(m_fd.get(), 16);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd.get(), reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/feed"; }

private:
    // Held open for the object's whole life, which keeps the port taken, so no other program can
    // start listening there during the refusal test.
    UniqueFd m_fd;
    int m_port = 0;
};

// Reports its own lifetime through a flag that lives outside it, so a test can still read the flag
// after the object is gone.
struct Probe : Ref {
    explicit Probe(bool* alive) : m_alive(alive) { *m_alive = true; }
    ~Probe() override { *m_alive = false; }
    bool* m_alive;
};

// What a callback saw. The code starts at -1 because a request that got no answer reports 0, so a
// 0 proves that the callback wrote it.
struct Seen {
    int calls = 0;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
    HttpFailure failure = HttpFailure::None;
};

// The callback keeps the bare pointer, so the Seen must outlive every dispatch that could still
// run it. It copies the body and texts out, so the checks don't depend on the response after the
// callback returns.
HttpRequest* makeRequest(const std::string& url, Seen* seen, Ref* target = nullptr,
                         HttpRequest::Type type = HttpRequest::Type::Get) {
    HttpRequest* r = HttpRequest::create();
    r->setUrl(url);
    r->setRequestType(type);
    r->setResponseCallback(target, [seen](HttpClient*, HttpResponse* response) {
        // Counted and not just flagged, so a completion delivered twice would show.
        ++seen->calls;
        seen->succeed = response->isSucceed();
        seen->code = response->getResponseCode();
        const auto& data = response->getResponseData();
        seen->body.assign(data.begin(), data.end());
        seen->error = response->getErrorBuffer();
        seen->failure = response->getFailure();
        seen->tag = response->getHttpRequest()->getTag();
        seen->thread = std::this_thread::get_id();
    });
    return r;
}

// Runs the frame loop's part until `done` holds (or a generous bound passes).
template <class Pred> bool pump(HttpClient& client, Pred done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        client.waitForCompletion(std::chrono::milliseconds(100));
        client.dispatchCompleted();
        // Lets go of what the round left in the pool, as the end of a frame would.
        AutoreleasePool::current().drain();
    }
    return done();
}

// The total limit of 5 seconds lies well under pump's bound, so a stuck transfer reaches the test
// as a failed response before pump gives up.
HttpSettings quickSettings() {
    HttpSettings s = HttpSettings::defaults();
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

TEST(HttpClient, GetDeliversStatusBodyAndTagOnTheMainThread) {
    TestServer server;
    HttpClient client;
    Seen seen;
    HttpRequest* r = makeRequest(server.url("/hello"), &seen);
    r->setTag("GET test1");
    client.send(r);
    EXPECT_EQ(client.pendingCount(), 1u);
    ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.succeed);
    EXPECT_EQ(seen.code, 200);
    EXPECT_EQ(seen.body, "hello body");
    EXPECT_EQ(seen.error, "");
    EXPECT_EQ(seen.tag, "GET test1");
    // The transfer may run elsewhere, but the callback must come on the thread that dispatches.
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClient, CompletionsWaitForTheFrameLoop) {
    TestServer server;
    HttpClient client;
    Seen seen;
    client.send(makeRequest(server.url("/hello"), &seen));
    // Waiting only tells that a completion is ready. The callback count stays at zero until the
    // dispatch.
    ASSERT_TRUE(client.waitForCompletion(std::chrono::seconds(10)));
    EXPECT_EQ(seen.calls, 0); // finished, but nothing runs before dispatch
    client.dispatchCompleted();
    EXPECT_EQ(seen.calls, 1);
    AutoreleasePool::current().drain();
}

TEST(HttpClient, MethodsCarryTheirBodies) {
    TestServer server;
    HttpClient client;
    struct Case {
        HttpRequest::Type type;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {HttpRequest::Type::Get, "", "GET:"},
        {HttpRequest::Type::Post, "a=1&b=2", "POST:a=1&b=2"},
        {HttpRequest::Type::Put, "put body", "PUT:put body"},
        {HttpRequest::Type::Delete, "", "DELETE:"},
    };
    for (const auto& c : cases) {
        Seen seen;
        HttpRequest* r = makeRequest(server.url("/echo"), &seen, nullptr, c.type);
        // A request without a body skips the call altogether, so Get and Delete go out as they
        // were created.
        if (!c.body.empty()) r->setRequestData(c.body);
        client.send(r);
        ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
        EXPECT_TRUE(seen.succeed) << seen.error;
        EXPECT_EQ(seen.body, c.expected);
    }
}

TEST(HttpClient, NotFoundIsAFailureWithItsStatusAndBody) {
    TestServer server;
    HttpClient client;
    Seen seen;
    client.send(makeRequest(server.url("/missing"), &seen));
    ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
    EXPECT_FALSE(seen.succeed);
    EXPECT_EQ(seen.code, 404);
    EXPECT_EQ(seen.body, "nope");
    EXPECT_EQ(seen.error, "HTTP status 404");
    // The failure value describes transfers that broke down, so a 404 leaves it at None although
    // isSucceed is false. Callers need both to tell a refusal by the server from no answer at all.
    EXPECT_EQ(seen.failure, HttpFailure::None); // an answer came
}

TEST(HttpClient, ARefusedConnectionFails) {
    SilentServer closed(false); // bound, not listening: connections are refused
    HttpClient client;
    Seen seen;
    client.send(makeRequest(closed.url(), &seen));
    ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
    EXPECT_FALSE(seen.succeed);
    EXPECT_EQ(seen.code, 0);
    EXPECT_NE(seen.error, "");
    EXPECT_EQ(seen.failure, HttpFailure::Refused);
}

TEST(HttpClient, AServerThatNeverAnswersTimesOutWithinTheSetting) {
    SilentServer silent(true);
    HttpClient client;
    HttpSettings s = quickSettings();
    s.totalTimeoutMs = 300;
    // Settings go in before the send, so that this request runs under the short limit.
    client.setSettings(s);
    Seen seen;
    client.send(makeRequest(silent.url(), &seen));
    ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
    EXPECT_FALSE(seen.succeed);
    EXPECT_EQ(seen.code, 0);
    // curl says how long it waited: the short setting applied, not the default.
    long waited = -1;
    ASSERT_EQ(std::sscanf(seen.error.c_str(), "Operation timed out after %ld", &waited), 1)
        << seen.error;
    // The bound is loose on purpose: a busy machine may overshoot 300 ms, but a wait under half
    // the default still shows which limit applied.
    EXPECT_LT(waited, HttpSettings::defaults().totalTimeoutMs / 2);
    EXPECT_EQ(seen.failure, HttpFailure::TimedOut);
}

TEST(HttpClient, ABodyOverTheLimitIsRefused) {
    TestServer server;
    HttpClient client;
    HttpSettings s = quickSettings();
    s.maxBodyBytes = 64 * 1024;
    client.setSettings(s);
    Seen seen;
    client.send(makeRequest(server.url("/big"), &seen));
    ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
    EXPECT_FALSE(seen.succeed);
    // Nothing of the part already received is handed over, so a caller can't mistake a cut body
    // for a whole one.
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.error, "response body larger than 65536 bytes");
    EXPECT_EQ(seen.failure, HttpFailure::TooLarge);

    // The limit is inclusive: 307200 bytes pass a limit of 307200. The same client takes the new
    // settings for its next request.
    s.maxBodyBytes = 300 * 1024; // exactly the body: accepted
    client.setSettings(s);
    Seen fits;
    client.send(makeRequest(server.url("/big"), &fits));
    ASSERT_TRUE(pump(client, [&] { return fits.calls > 0; }));
    EXPECT_TRUE(fits.succeed) << fits.error;
    EXPECT_EQ(fits.body.size(), 300u * 1024u);
}

TEST(HttpClient, OnlyHttpAndHttpsAreFetchedRedirectsIncluded) {
    TestServer server;
    HttpClient client;
    client.setSettings(quickSettings());
    struct Case {
        std::string url;
        bool succeed;
    };
    // Even a URL that can't be fetched at all, such as the empty one or the one with a space, must
    // end in a callback, or the caller would wait for ever.
    const Case cases[] = {
        {server.url("/to-hello"), true}, {server.url("/to-file"), false},
        {"file:///etc/hostname", false}, {"ftp://127.0.0.1/x", false},
        {"gopher://127.0.0.1/", false},  {"", false},
        {server.url("/hel lo"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Seen seen;
        client.send(makeRequest(c.url, &seen));
        ASSERT_TRUE(pump(client, [&] { return seen.calls > 0; }));
        EXPECT_EQ(seen.succeed, c.succeed) << seen.error;
        if (c.succeed) {
            EXPECT_EQ(seen.body, "hello body");
        } else {
            EXPECT_NE(seen.error, "");
            EXPECT_EQ(seen.body, "");
            EXPECT_EQ(seen.failure, HttpFailure::Other);
        }
    }
}

TEST(HttpClient, TheTargetLivesUntilItsCompletionRan) {
    TestServer server;
    HttpClient client;
    bool alive = false;
    // Starts with the one reference that the test owns. Once the test releases it, only what the
    // client and request hold can keep the target alive.
    auto* target = new Probe(&alive);
    bool aliveInCallback = false;
    HttpRequest* r = HttpRequest::create();
    r->setUrl(server.url("/hello"));
    r->setResponseCallback(target, [&](HttpClient*, HttpResponse*) { aliveInCallback = alive; });
    client.send(r);
    target->release(); // the game lets go of it (the pop-up left the screen)
    AutoreleasePool::current().drain();
    EXPECT_TRUE(alive);
    // Waits for the target's end, not for the callback, so the test also proves that the reference
    // is given back afterwards.
    ASSERT_TRUE(pump(client, [&] { return !alive; }));
    EXPECT_TRUE(aliveInCallback);
}

TEST(HttpClient, SeveralRequestsAreInFlightAtOnce) {
    TestServer server;
    HttpClient client;
    HttpSettings s = quickSettings();
    // Longer than the 5 seconds the server waits for company, so requests sent one by one would
    // show as "alone" and not as a timeout.
    s.totalTimeoutMs = 20000;
    client.setSettings(s);
    Seen seen[3];
    for (auto& one : seen)
        client.send(makeRequest(server.url("/together"), &one));
    EXPECT_EQ(client.pendingCount(), 3u);
    ASSERT_TRUE(pump(client, [&] { return seen[0].calls + seen[1].calls + seen[2].calls == 3; }));
    for (const auto& one : seen)
        EXPECT_EQ(one.body, "together");
}

TEST(HttpClient, ACallbackMaySendTheNextRequest) {
    TestServer server;
    HttpClient client;
    Seen second;
    Seen first;
    HttpRequest* r = HttpRequest::create();
    r->setUrl(server.url("/hello"));
    // Sends from inside dispatchCompleted, so the client must accept a new request while it is
    // delivering an old one.
    r->setResponseCallback(nullptr, [&](HttpClient* c, HttpResponse*) {
        ++first.calls;
        c->send(makeRequest(server.url("/echo"), &second));
    });
    client.send(r);
    ASSERT_TRUE(pump(client, [&] { return second.calls > 0; }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.body, "GET:");
}

TEST(HttpClient, ShuttingDownWithRequestsInFlightDropsThemCleanly) {
    SilentServer silent(true);
    bool alive = false;
    // Declared outside the block, so that it outlives the client: a callback run wrongly during
    // destruction would be counted and not write to dead memory.
    Seen seen;
    {
        HttpClient client; // long timeouts: shutdown must not wait for them
        auto* target = new Probe(&alive);
        client.send(makeRequest(silent.url(), &seen, target));
        client.send(makeRequest(silent.url(), &seen));
        target->release();
        EXPECT_TRUE(alive);
        // No pool drain comes between this and the check on the target, so shutdown itself has to
        // let the target go.
        client.shutdown();
        EXPECT_FALSE(alive); // released, never called back
        EXPECT_EQ(client.pendingCount(), 0u);
        client.send(makeRequest(silent.url(), &seen)); // usable again; destroyed in flight
    }
    AutoreleasePool::current().drain();
    // Covers all three requests, the two dropped by shutdown and the one dropped by the
    // destructor.
    EXPECT_EQ(seen.calls, 0);
}

} // namespace
} // namespace mk
