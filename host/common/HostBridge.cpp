/*
 * Turns the message texts exchanged with the game into a name and a list of string pairs, and back
 * into compact ASCII JSON, using Jansson. Values of other types are carried as their JSON text.
 * HostLog writes each text to a file as one line and does nothing when no file is open.
 */
#include "host/common/HostBridge.h"

#include "engine/base/Log.h"

#include <jansson.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace host {

namespace {

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

std::string jsonText(const json_t* value) {
    if (json_is_string(value)) return json_string_value(value);
    // JSON_ENCODE_ANY lets a bare number or boolean be dumped, so 5 becomes "5" and true becomes
    // "true". The buffer belongs to the caller and is freed below.
    char* text = json_dumps(value, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_ENCODE_ANY);
    if (!text) return {};
    std::string s(text);
    std::free(text);
    return s;
}

} // namespace

std::string HostMessage::param(const std::string& key) const {
    // The first match wins, and an absent key gives the same empty string as an empty value.
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

std::optional<HostMessage> parseHostMessage(const std::string& json, std::string& error) {
    json_error_t err;
    // With no flags Jansson refuses an escaped NUL character, so the C strings read below are not
    // cut short.
    Json root(json_loadb(json.data(), json.size(), 0, &err));
    if (!root) {
        error = "line " + std::to_string(err.line) + ": " + err.text;
        return std::nullopt;
    }
    if (!json_is_object(root.get())) {
        error = "not an object";
        return std::nullopt;
    }
    const json_t* name = json_object_get(root.get(), "calling_method_name");
    if (!json_is_string(name)) {
        error = "no \"calling_method_name\" string";
        return std::nullopt;
    }
    HostMessage m;
    m.name = json_string_value(name);
    if (const json_t* params = json_object_get(root.get(), "calling_method_params")) {
        // Set for a value of any type, even null or an array; only an object fills params.
        m.hasParams = true;
        if (json_is_object(params)) {
            const char* key;
            const json_t* value;
            json_object_foreach(const_cast<json_t*>(params), key, value) {
                m.params.emplace_back(key, jsonText(value));
            }
        }
    }
    return m;
}

std::string buildGameMessage(const std::string& name, const HostParams& params) {
    Json root(json_object());
    json_object_set_new(root.get(), "calling_method_name", json_stringn(name.data(), name.size()));
    Json obj(json_object());
    for (const auto& [k, v] : params)
        json_object_set_new(obj.get(), k.c_str(), json_stringn(v.data(), v.size()));
    // json_object_set takes its own reference, unlike json_object_set_new above, so obj still
    // releases the one it holds.
    json_object_set(root.get(), "calling_method_params", obj.get());
    return jsonText(root.get());
}

HostLog::HostLog(const std::string& path) {
    if (path.empty()) return;
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file)
        mk::log("host: cannot write the host log %s: %s", path.c_str(), std::strerror(errno));
}

HostLog::~HostLog() {
    if (m_file) std::fclose(m_file);
}

void HostLog::write(const std::string& json) {
    if (!m_file) return;
    // One text a line: a raw line break (never in compact JSON) would split it.
    std::string line = json;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fflush(m_file);
}

} // namespace host
