#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace mk {

// One stored value; the index of the variant is its type.
using SettingValue = std::variant<bool, int, std::string>;
using SettingMap = std::map<std::string, SettingValue>;

// The settings file is plain text, UTF-8 or any bytes, one entry a line:
//
//   makeover-settings 1
//   <key> TAB <type> TAB <value>      (sorted by key; type is bool, int or string)
//   ...
//   end TAB <number of entries>
//
// Bools are "true"/"false", ints decimal, and keys and strings are written with
// backslash, tab and newline as "\\", "\t" and "\n". The end
// line lets a reader tell a complete file from a cut one. The same entry lines,
// without the first and last line, are what `--dump-settings` prints.
namespace settings_format {

const char* typeName(const SettingValue& value);

std::string escape(const std::string& text);
// Empty optional when the text holds a backslash that starts no known escape.
std::optional<std::string> unescape(const std::string& text);

// "key<TAB>type<TAB>value\n" for every entry, sorted by key.
std::string formatEntries(const SettingMap& entries);

// The whole file: header, entries, end line.
std::string formatFile(const SettingMap& entries);

// Far above anything the game stores: a larger file is taken as damaged, and
// the store refuses a write that would make its file larger.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Bytes the entry's line takes in the file, and the whole file's size.
std::size_t entryBytes(const std::string& key, const SettingValue& value);
std::size_t fileBytes(const SettingMap& entries);

struct ParseResult {
    SettingMap entries; // every entry line that parses, even in a damaged file
    std::string error;  // the first fault; empty when the text was a complete, valid file
    int errorLine = 0;
};
ParseResult parseFile(const std::string& text);

} // namespace settings_format
} // namespace mk
