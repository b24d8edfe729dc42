#include "engine/services/SettingsFormat.h"

#include <charconv>
#include <climits>
#include <vector>

namespace mk::settings_format {

namespace {

constexpr const char* kHeader = "makeover-settings 1";

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::optional<int> parseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::string valueText(const SettingValue& value) {
    switch (value.index()) {
    case 0:
        return std::get<bool>(value) ? "true" : "false";
    case 1:
        return std::to_string(std::get<int>(value));
    default:
        return escape(std::get<std::string>(value));
    }
}

} // namespace

const char* typeName(const SettingValue& value) {
    switch (value.index()) {
    case 0:
        return "bool";
    case 1:
        return "int";
    default:
        return "string";
    }
}

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out.push_back('\\');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'n':
            out.push_back('\n');
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string formatEntries(const SettingMap& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        out += escape(key);
        out += '\t';
        out += typeName(value);
        out += '\t';
        out += valueText(value);
        out += '\n';
    }
    return out;
}

std::string formatFile(const SettingMap& entries) {
    std::string out = kHeader;
    out += '\n';
    out += formatEntries(entries);
    out += "end\t" + std::to_string(entries.size()) + "\n";
    return out;
}

ParseResult parseFile(const std::string& text) {
    ParseResult result;
    auto fail = [&](int line, const char* why) {
        result.entries.clear();
        result.error = why;
        result.errorLine = line;
        return result;
    };

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            return fail(static_cast<int>(lines.size()) + 1, "last line is cut");
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    if (lines.empty() || lines.front() != kHeader) return fail(1, "not a settings file");
    if (lines.size() < 2) return fail(2, "no end line");

    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        int lineNo = static_cast<int>(i) + 1;
        std::vector<std::string> parts = splitTabs(lines[i]);
        if (parts.size() != 3) return fail(lineNo, "expected key, type and value");
        std::optional<std::string> key = unescape(parts[0]);
        if (!key || key->empty()) return fail(lineNo, "bad key");
        if (result.entries.count(*key)) return fail(lineNo, "key written twice");
        const std::string& type = parts[1];
        const std::string& raw = parts[2];
        if (type == "bool") {
            if (raw != "true" && raw != "false") return fail(lineNo, "bad bool");
            result.entries.emplace(*key, raw == "true");
        } else if (type == "int") {
            std::optional<int> v = parseInt(raw);
            if (!v) return fail(lineNo, "bad int");
            result.entries.emplace(*key, *v);
        } else if (type == "string") {
            std::optional<std::string> v = unescape(raw);
            if (!v) return fail(lineNo, "bad escape in string");
            result.entries.emplace(*key, std::move(*v));
        } else {
            return fail(lineNo, "unknown type");
        }
    }

    int lastNo = static_cast<int>(lines.size());
    std::vector<std::string> end = splitTabs(lines.back());
    if (end.size() != 2 || end[0] != "end") return fail(lastNo, "no end line");
    std::optional<int> count = parseInt(end[1]);
    if (!count || static_cast<std::size_t>(*count) != result.entries.size())
        return fail(lastNo, "entry count does not match");
    return result;
}

} // namespace mk::settings_format
