#pragma once

#include "ConnectionLimits.h"
#include "PromoCatalogue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace promo {

// What the server answers, for trying the game against a misbehaving server.
enum class ServeMode {
    Normal,
    EmptyFeed,     // a feed document without any game
    NotXml,        // a feed answer that is not an XML document
    DollarInField, // some titles carry "$" inside a field
    HugeFeed,      // a feed of over a megabyte
    PictureNotPng, // pictures answer with bytes that are no picture
    WidePicture,   // pictures answer with a PNG 4096 pixels wide
    Slow,          // every answer comes only after `slowDelay`
};

// The path of the test answer (below), for clients that try their HTTP.
constexpr const char* kTestPath = "test.php";

// "normal", "empty-feed", "not-xml", "dollar", "huge-feed", "not-png",
// "wide-picture", "slow"; false for any other name.
bool parseServeMode(const std::string& name, ServeMode& mode);
const char* serveModeNames(); // for usage texts
class GuardedServer;

struct ServerConfig {
    int port = 8765;           // 0: any free port
    std::string root;          // holds catalogue.txt (and may hold pictures/)
    std::string picturesDir;   // used when root has no pictures/ folder
    std::string reportLogPath; // download reports are appended here too when set
    // Every request's path and raw query, one a line, as it arrives.
    std::string requestLogPath;
    ServeMode mode = ServeMode::Normal;
    std::chrono::milliseconds slowDelay{40000};    // ServeMode::Slow
    std::function<void(const std::string&)> print; // one line out (default: stdout)
    ConnectionLimits limits;                       // request deadline, idle limit, connection cap
};

// The development promotion server, on 127.0.0.1 only:
//   GET /cpp.php        the feed document (query ignored)
//   GET /pictures/NAME  a picture of the catalogue (only those)
//   GET /download.php   records one download report, answers "OK"
//   GET /               a more-games page listing the titles
//   GET, POST, PUT, DELETE /test.php
//                       a JSON document naming the method and the body sent
// ServeMode changes the feed, picture and test answers (or delays every
// answer): not-xml answers the test with an HTML page, huge-feed pads it past
// the game's HTTP cap.
class PromoServer {
public:
    explicit PromoServer(ServerConfig config);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // Binds and serves on a thread of its own; false (with a message) when the
    // catalogue is empty or the port cannot be bound.
    bool start();
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    const std::vector<Title>& titles() const { return m_titles; }
    // Connections open now (within the cap of `ServerConfig::limits`).
    int openConnectionsForTests() const;

    // "downloaded=...\tuser_id=..." as recorded, control characters replaced.
    static std::string reportLine(const std::vector<std::pair<std::string, std::string>>& query);

private:
    void say(const std::string& line);
    void logRequest(const std::string& target);
    // Waits `delay` unless the server stops first.
    void holdAnswer(std::chrono::milliseconds delay);
    std::string feedDocument() const;
    std::string picturePath(const std::string& name) const;
    std::string testAnswer(const std::string& method, const std::string& body) const;

    ServerConfig m_config;
    std::vector<Title> m_titles;
    std::unique_ptr<GuardedServer> m_server;
    std::thread m_thread;
    std::mutex m_mutex; // report log, request log and output
    std::mutex m_stopMutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::string m_widePicture;
    int m_port = 0;
};

} // namespace promo
