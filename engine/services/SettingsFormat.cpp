/*
 * Turns a map of settings into the text of the settings file and back. Writing escapes keys and
 * strings, so a raw tab or newline in the text is always a separator; reading can therefore cut
 * the text into lines, then lines at tabs, and unescape last. The size functions predict the
 * written length and have to change together with the formatting ones. Parsing goes on past
 * damage, returning the entries it could read together with the first fault.
 */
#include "engine/services/SettingsFormat.h"

#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

namespace mk::settings_format {

namespace {

constexpr const char* kHeader = "makeover-settings 1";

// Empty fields are kept: a string entry with an empty value still gives three parts, the last one
// empty.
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
    // from_chars skips no spaces and takes no plus sign. It stops at the first character that does
    // not fit, so "12x" is caught by comparing `end` with the text's end.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // 2147483648 fits a long long and is turned down only here, before the cast could change it.
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::string valueText(const SettingValue& value) {
    // The case numbers follow the order of the types in SettingValue; reordering the variant means
    // changing this switch and the one in typeName.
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
        // The backslash is doubled too, or a stored backslash followed by "t" would read back as a
        // tab.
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
        // Steps onto the letter after the backslash; a backslash ending the text has none.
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

// Must count what formatEntries writes: key "a" with the int 12 takes 1 + 3 + 2 + 3 = 9 bytes.
std::size_t entryBytes(const std::string& key, const SettingValue& value) {
    return escape(key).size() + std::string_view(typeName(value)).size() + valueText(value).size() +
           3; // two tabs and the newline
}

std::size_t fileBytes(const SettingMap& entries) {
    std::size_t n = std::string_view(kHeader).size() + 1;
    for (const auto& [key, value] : entries)
        n += entryBytes(key, value);
    // The 5 is "end", its tab and the newline. An empty map gives 20 + 5 + 1 = 26 bytes.
    return n + 5 + std::to_string(entries.size()).size(); // "end\t<count>\n"
}

ParseResult parseFile(const std::string& text) {
    ParseResult result;
    // The first fault is reported; every line that parses is kept all the same.
    auto fault = [&](int line, const char* why) {
        if (result.error.empty()) {
            result.error = why;
            result.errorLine = line;
        }
    };

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            // A cut line may read as a shorter value ("12" of "123"): never kept.
            fault(static_cast<int>(lines.size()) + 1, "last line is cut");
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    if (lines.empty() || lines.front() != kHeader) fault(1, "not a settings file");

    // Without the header, the first line is tried as an entry like the rest, so a file that lost
    // only its header keeps all its values.
    std::size_t first = !lines.empty() && lines.front() == kHeader ? 1 : 0;
    std::optional<int> endCount;
    int endLine = 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        int lineNo = static_cast<int>(i) + 1;
        std::vector<std::string> parts = splitTabs(lines[i]);
        // The number of parts tells the end line from an entry whose key is "end", which has
        // three.
        if (parts.size() == 2 && parts[0] == "end") {
            if (endLine) fault(lineNo, "a second end line");
            endLine = lineNo;
            endCount = parseInt(parts[1]);
            if (!endCount) fault(lineNo, "bad entry count");
            continue;
        }
        // Only reported: an entry after the end line is still read and counted.
        if (endLine) fault(lineNo, "a line after the end line");
        if (parts.size() != 3) {
            fault(lineNo, "expected key, type and value");
            continue;
        }
        std::optional<std::string> key = unescape(parts[0]);
        if (!key || key->empty()) {
            fault(lineNo, "bad key");
            continue;
        }
        // Compares unescaped keys. A line whose value failed to parse was never added, so a later
        // good line with its key is still taken.
        if (result.entries.count(*key)) {
            fault(lineNo, "key written twice"); // the first one stands
            continue;
        }
        const std::string& type = parts[1];
        const std::string& raw = parts[2];
        if (type == "bool") {
            if (raw == "true" || raw == "false")
                result.entries.emplace(*key, raw == "true");
            else
                fault(lineNo, "bad bool");
        } else if (type == "int") {
            if (std::optional<int> v = parseInt(raw))
                result.entries.emplace(*key, *v);
            else
                fault(lineNo, "bad int");
        } else if (type == "string") {
            if (std::optional<std::string> v = unescape(raw))
                result.entries.emplace(*key, std::move(*v));
            else
                fault(lineNo, "bad escape in string");
        } else {
            fault(lineNo, "unknown type");
        }
    }

    // A bad count has been reported already and leaves endCount empty, so it is not compared. A
    // negative count becomes a huge size_t and cannot match.
    if (!endLine)
        fault(static_cast<int>(lines.size()) + 1, "no end line");
    else if (endCount && static_cast<std::size_t>(*endCount) != result.entries.size())
        fault(endLine, "entry count does not match");
    return result;
}

} // namespace mk::settings_format
