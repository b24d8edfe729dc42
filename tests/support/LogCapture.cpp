/*
 * Collects log lines through the engine's log sink and searches them under the same lock that the
 * sink takes to add one.
 */
#include "tests/support/LogCapture.h"

#include "engine/base/Log.h"

namespace mk::test {

LogCapture::LogCapture() {
    setLogSink([this](const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // The sink points at this object, so it has to be replaced before the members are destroyed.
    setLogSink({});
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool LogCapture::contains(const std::string& part) const {
    std::lock_guard lock(m_mutex);
    for (const std::string& line : m_lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// A line that holds the text twice still counts once.
int LogCapture::count(const std::string& part) const {
    std::lock_guard lock(m_mutex);
    int found = 0;
    for (const std::string& line : m_lines)
        if (line.find(part) != std::string::npos) ++found;
    return found;
}

} // namespace mk::test
