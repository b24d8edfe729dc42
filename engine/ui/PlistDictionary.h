#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace mk {

// The top-level dictionary of an XML property list, as particle descriptions
// are written: numbers (real, integer), strings and booleans by key. Nested
// dictionaries and arrays are skipped.
class PlistDictionary {
public:
    struct Value {
        enum class Kind { Number, String, Bool } kind = Kind::Number;
        double number = 0;
        std::string text;
    };

    // Empty optional (with a log line naming `what`) when the text is not a
    // property list with a dictionary at its top.
    static std::optional<PlistDictionary> parse(const std::uint8_t* data, std::size_t size,
                                                const std::string& what);

    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    // Numbers as they are, booleans as 1 or 0, strings read as a number when
    // they hold one; `fallback` otherwise or when absent.
    double number(const std::string& key, double fallback) const;
    std::string string(const std::string& key) const;
    std::size_t size() const { return m_values.size(); }

private:
    std::map<std::string, Value> m_values;
};

} // namespace mk
