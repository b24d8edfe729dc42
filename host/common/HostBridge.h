#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

using HostParams = std::vector<std::pair<std::string, std::string>>;

// A game-to-host message: {"calling_method_name": name, "calling_method_params": {...}}.
struct HostMessage {
    std::string name;
    HostParams params; // values that are not strings keep their JSON text
    bool hasParams = false;

    std::string param(const std::string& key) const;
};

// Empty optional (reason in `error`) when the text is not such an object.
std::optional<HostMessage> parseHostMessage(const std::string& json, std::string& error);

// A host-to-game text in the same shape, compact, non-ASCII escaped.
std::string buildGameMessage(const std::string& name, const HostParams& params);

// `--host-log FILE`: every game-to-host text as sent, one a line, flushed at
// once so that a run that dies still leaves what it sent.
class HostLog {
public:
    HostLog() = default;
    explicit HostLog(const std::string& path);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    void write(const std::string& json);

private:
    std::FILE* m_file = nullptr;
};

} // namespace host
