/*
 * Serves the catalogue's feed, pictures and title page over loopback HTTP, records download
 * reports, and echoes requests on a test path, with faults chosen by one configured mode. start()
 * loads the titles, installs the handlers and binds before it launches the listening thread, so
 * handlers read the titles and the configuration without a lock. Each routed request first passes
 * the pre-routing handler, which logs it and may hold it, and then reaches its own handler.
 * Printed lines and both logs share m_mutex; held answers wait under m_stopMutex, so stop() can
 * wake them without touching the logs.
 */
#include "PromoServer.h"
#include "PromoPictures.h"

#include "ConnectionGuard.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace promo {

namespace {

// Ample for the small bodies the test path echoes; httplib refuses a longer body before a handler
// sees it.
constexpr std::size_t kMaxPayload = 16 * 1024;
constexpr std::size_t kMaxPictureBytes = 8u << 20;
constexpr std::size_t kMaxReportValue = 256;

// The report's keys, in the order the game sends them.
const char* const kReportKeys[] = {"user_id",      "device_name", "os_version", "downloaded",
                                   "current_date", "bundle_id",   "platform",   "brand_id"};

// Keeps one value inside its field: tabs and newlines, which separate fields and reports, become
// '?' like the other control bytes. The length is tested before each byte is added, so 256 bytes
// pass unchanged, while 257 come out as the first 256 plus "...", 259 in all.
std::string cleanValue(const std::string& v) {
    std::string out;
    for (unsigned char c : v) {
        if (out.size() >= kMaxReportValue) {
            out += "...";
            break;
        }
        out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
    }
    return out;
}

bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // On failure file_size returns the largest possible value and sets ec, so either test refuses
    // the file. A file of exactly 8 MiB still passes.
    if (std::filesystem::file_size(path, ec) > kMaxPictureBytes || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    // A file that could not be opened leaves the stream failed and gives false; an empty file
    // gives true with empty bytes.
    return bool(in);
}

struct ModeName {
    ServeMode mode;
    const char* name;
};
// parseServeMode() searches this table, but serveModeNames() returns a text of its own, so a new
// mode has to be added in both places.
constexpr ModeName kModeNames[] = {
    {ServeMode::Normal, "normal"},
    {ServeMode::EmptyFeed, "empty-feed"},
    {ServeMode::NotXml, "not-xml"},
    {ServeMode::DollarInField, "dollar"},
    {ServeMode::HugeFeed, "huge-feed"},
    {ServeMode::PictureNotPng, "not-png"},
    {ServeMode::WidePicture, "wide-picture"},
    {ServeMode::Slow, "slow"},
};

constexpr std::size_t kHugeFeedBytes = 1u << 20;
// Over the game's HTTP cap (16 MiB by default), so a client sees the cap work.
constexpr std::size_t kHugeTestBytes = 17u << 20;

// A JSON string, quotes included; bytes below 0x20 and non-ASCII are escaped
// as \u00XX so the answer stays plain ASCII whatever the body held.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c >= 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

} // namespace

// Matches the whole name, case included. On false, `mode` keeps the value it had.
bool parseServeMode(const std::string& name, ServeMode& mode) {
    for (const ModeName& m : kModeNames) {
        if (name == m.name) {
            mode = m.mode;
            return true;
        }
    }
    return false;
}

const char* serveModeNames() {
    return "normal|empty-feed|not-xml|dollar|huge-feed|not-png|wide-picture|slow";
}

PromoServer::PromoServer(ServerConfig config) : m_config(std::move(config)) {}

// A std::thread destroyed while still joinable ends the program, so the listening thread is joined
// here if the owner has not called stop().
PromoServer::~PromoServer() {
    stop();
}

void PromoServer::say(const std::string& line) {
    // The lock is held while the callback runs. The mutex is not recursive, so a print callback
    // must not cause another say() or log write on the same thread.
    std::lock_guard lock(m_mutex);
    if (m_config.print) {
        m_config.print(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

// Writes the target as it came, percent escapes kept. The file is opened for each line and closed
// on return, so the line is in the file before the request is answered.
void PromoServer::logRequest(const std::string& target) {
    if (m_config.requestLogPath.empty()) return;
    std::string line;
    for (unsigned char c : target)
        line.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
    std::lock_guard lock(m_mutex);
    std::ofstream out(m_config.requestLogPath, std::ios::app);
    out << line << '\n';
}

void PromoServer::holdAnswer(std::chrono::milliseconds delay) {
    std::unique_lock lock(m_stopMutex);
    // Waiting releases the mutex, so many requests can be held at once and stop() can still set
    // the flag. The predicate ignores spurious wake-ups and returns at once when the server is
    // already stopping.
    m_stopped.wait_for(lock, delay, [this] { return m_stopping; });
}

std::string PromoServer::feedDocument() const {
    // The address contains m_port, so the document is right only after start() has bound the port.
    const std::string pictures = baseUrl() + "pictures/";
    switch (m_config.mode) {
    case ServeMode::EmptyFeed:
        return feedXml({}, pictures);
    case ServeMode::NotXml:
        // The <p> is never closed, so an XML parser rejects the page instead of finding a document
        // without games.
        return "<html><body><p>Service unavailable, try again later</body></html>\n";
    case ServeMode::DollarInField: {
        // A "$" in the first title's name and in the last title's promotext.
        std::vector<Title> titles = m_titles;
        // front() and back() need at least one title, which start() ensures by refusing an empty
        // catalogue. With a single title both changes land on it.
        titles.front().name = "Big $ale: " + titles.front().name;
        titles.back().promotext += " Now only $0.99!";
        return feedXml(titles, pictures);
    }
    case ServeMode::HugeFeed: {
        std::vector<Title> titles;
        std::size_t bytes = 0;
        // Repeats the catalogue in turn, with a running number to keep the names distinct, until
        // the estimated size reaches 1 MiB. The estimate adds a flat 100 bytes to each title's
        // fields: at about 256 bytes a title, some 4096 titles are needed.
        for (std::size_t i = 0; bytes < kHugeFeedBytes; ++i) {
            Title t = m_titles[i % m_titles.size()];
            t.name += " " + std::to_string(i);
            bytes += t.name.size() + t.url.size() + t.promotext.size() + pictures.size() +
                     t.picture.size() + 100;
            titles.push_back(std::move(t));
        }
        return feedXml(titles, pictures);
    }
    default:
        return feedXml(m_titles, pictures);
    }
}

std::string PromoServer::testAnswer(const std::string& method, const std::string& body) const {
    if (m_config.mode == ServeMode::NotXml)
        return "<html><body><p>Service unavailable, try again later</body></html>\n";
    std::string answer = "{\n  \"method\": " + jsonString(method) + ",\n  \"path\": \"/" +
                         kTestPath + "\",\n  \"body\": " + jsonString(body);
    if (m_config.mode == ServeMode::HugeFeed)
        answer += ",\n  \"padding\": \"" + std::string(kHugeTestBytes, '.') + "\"";
    return answer + "\n}\n";
}

std::string PromoServer::picturePath(const std::string& name) const {
    std::error_code ec;
    std::string own = m_config.root + "/pictures";
    // Looked up on every request. Once the root has a pictures folder it is used alone: a picture
    // missing there is not sought in picturesDir.
    if (std::filesystem::is_directory(own, ec)) return own + "/" + name;
    return m_config.picturesDir + "/" + name;
}

// Writes every key in the fixed order, with an empty value for a missing one, so each report has
// the same columns. Keys outside the list are dropped, and of a repeated key the last value stays.
std::string PromoServer::reportLine(const std::vector<std::pair<std::string, std::string>>& query) {
    std::string line = "report";
    for (const char* key : kReportKeys) {
        std::string value;
        for (const auto& [k, v] : query)
            if (k == key) value = v;
        line += std::string("\t") + key + "=" + cleanValue(value);
    }
    return line;
}

bool PromoServer::start() {
    std::vector<std::string> problems;
    m_titles = loadCatalogue(m_config.root + "/catalogue.txt", problems);
    for (const auto& p : problems)
        say("promo-server: " + p);
    if (m_titles.empty()) {
        say("promo-server: no titles to serve");
        return false;
    }

    if (m_config.mode == ServeMode::WidePicture) m_widePicture = stripedPicture(4096, 64);
    {
        std::lock_guard lock(m_stopMutex);
        // Cleared so that a server started again after stop() holds its slow answers for the full
        // delay.
        m_stopping = false;
    }

    m_server = std::make_unique<GuardedServer>(m_config.limits);
    httplib::Server& s = *m_server;
    s.set_payload_max_length(kMaxPayload);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    s.set_keep_alive_max_count(20);
    s.set_keep_alive_timeout(2);
    // The browser build's page lives on another origin; it may read the feed
    // and the pictures (public promotion data) only when the server says so.
    s.set_default_headers({{"Access-Control-Allow-Origin", "*"}});

    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        // Logged before the hold, so a slow request shows in the log on arrival. Returning
        // Unhandled passes the request on to the routes; paths that match none are logged too.
        logRequest(req.target);
        if (m_config.mode == ServeMode::Slow) holdAnswer(m_config.slowDelay);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get("/cpp.php", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(feedDocument(), "text/xml; charset=utf-8");
    });
    s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(indexHtml(m_titles, baseUrl() + "pictures/"), "text/html; charset=utf-8");
    });
    // The pattern admits no slash, and the name must also equal a catalogue picture before the
    // disk is touched. The faulty modes replace the bytes only after the real file was read, so an
    // unlisted name gives 404 in every mode.
    s.Get(R"(/pictures/([A-Za-z0-9._-]+))",
          [this](const httplib::Request& req, httplib::Response& res) {
              const std::string name = req.matches[1];
              bool listed = false;
              for (const Title& t : m_titles)
                  listed = listed || t.picture == name;
              std::string bytes;
              if (!listed || !readFile(picturePath(name), bytes)) {
                  res.status = 404;
                  res.set_content("no such picture\n", "text/plain");
                  return;
              }
              if (m_config.mode == ServeMode::PictureNotPng)
                  bytes = "<html><body>this is no picture</body></html>\n";
              else if (m_config.mode == ServeMode::WidePicture)
                  bytes = m_widePicture;
              res.set_content(bytes, "image/png");
          });
    s.Get("/download.php", [this](const httplib::Request& req, httplib::Response& res) {
        std::vector<std::pair<std::string, std::string>> query(req.params.begin(),
                                                               req.params.end());
        std::string line = reportLine(query);
        // say() takes m_mutex itself, so it has to finish before the block below locks it.
        say(line);
        if (!m_config.reportLogPath.empty()) {
            std::lock_guard lock(m_mutex);
            std::ofstream out(m_config.reportLogPath, std::ios::app);
            out << line << '\n';
        }
        res.set_content("OK", "text/plain");
    });
    // The test path answers every method with what it was sent. The browser
    // asks first (OPTIONS) before it sends a PUT, a DELETE or a JSON body.
    const std::string testPath = std::string("/") + kTestPath;
    const auto echo = [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(testAnswer(req.method, req.body), m_config.mode == ServeMode::NotXml
                                                              ? "text/html; charset=utf-8"
                                                              : "application/json");
    };
    s.Get(testPath, echo);
    s.Post(testPath, echo);
    s.Put(testPath, echo);
    s.Delete(testPath, echo);
    s.Options(testPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.status = 204;
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Keeps a body a handler has already written, such as "no such picture"; an unknown path
        // gets "404" as its text.
        if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain");
    });

    // A port another server holds is refused, never shared: the library's
    // default (SO_REUSEPORT) would let two servers split the requests.
    s.set_socket_options([](socket_t sock) {
        // On Linux this allows binding while closed connections of an earlier run linger in
        // TIME_WAIT, but not while another socket listens on the port.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Loopback only: this server is for development on this machine.
    if (m_config.port == 0) {
        m_port = s.bind_to_any_port("127.0.0.1");
    } else if (s.bind_to_port("127.0.0.1", m_config.port)) {
        m_port = m_config.port;
    }
    if (m_port <= 0) {
        say("promo-server: cannot listen on 127.0.0.1:" + std::to_string(m_config.port) +
            " (is another server using it? --port N picks another)");
        m_server.reset();
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running() && m_thread.joinable())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    say("promo-server: serving " + std::to_string(m_titles.size()) + " titles at " + baseUrl());
    return true;
}

int PromoServer::openConnectionsForTests() const {
    return m_server ? m_server->openConnections() : 0;
}

// A second call finds no server and returns, so an explicit stop() followed by the destructor is
// fine.
void PromoServer::stop() {
    if (!m_server) return;
    {
        // Held answers end at once.
        std::lock_guard lock(m_stopMutex);
        // Set under the mutex, so a handler between testing the flag and going to sleep cannot
        // miss the wake-up below.
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_server->stop();
    // The thread runs inside *m_server, so the server is destroyed only after the join.
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

} // namespace promo
