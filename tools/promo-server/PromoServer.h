#pragma once

#include "PromoCatalogue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace promo {

struct ServerConfig {
    int port = 8765;           // 0: any free port
    std::string root;          // holds catalogue.txt (and may hold pictures/)
    std::string picturesDir;   // used when root has no pictures/ folder
    std::string reportLogPath; // download reports are appended here too when set
    std::function<void(const std::string&)> print; // one line out (default: stdout)
};

// The development promotion server, on 127.0.0.1 only:
//   GET /cpp.php        the feed document (query ignored)
//   GET /pictures/NAME  a picture of the catalogue (only those)
//   GET /download.php   records one download report, answers "OK"
//   GET /               a more-games page listing the titles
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

    // "downloaded=...\tuser_id=..." as recorded, control characters replaced.
    static std::string reportLine(const std::vector<std::pair<std::string, std::string>>& query);

private:
    void say(const std::string& line);
    std::string picturePath(const std::string& name) const;

    ServerConfig m_config;
    std::vector<Title> m_titles;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::mutex m_mutex; // report log and output
    int m_port = 0;
};

} // namespace promo
