#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace mk::test {

// Takes the engine's log lines for as long as it lives, in place of standard
// error. Lines can come from worker threads (HTTP, audio), so they are kept
// under a lock.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: another thread may add a line meanwhile.
    std::vector<std::string> lines() const;
    // Whether some line contains `part`.
    bool contains(const std::string& part) const;
    // How many lines contain `part`.
    int count(const std::string& part) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace mk::test
