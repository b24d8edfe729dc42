/*
 * Flattens the top dictionary of an XML property list into a map from key to number, string or
 * boolean. parse walks the sibling elements in pairs, a key followed by its value, and copies what
 * it keeps, so the result does not depend on the XML document afterwards. The accessors convert on
 * reading and answer with a fallback or an empty string instead of failing.
 */
#include "engine/ui/PlistDictionary.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace mk {
namespace {

// Accepts a number only if it fills the whole text, apart from surrounding white space: " 12.5\n"
// gives 12.5, while "12px" and "" give nothing. strtod skips leading space itself, so only
// trailing space is handled here. It also reads "inf" and "nan", so a result need not be finite.
std::optional<double> parseNumber(const char* text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')
        ++end;
    if (*end != '\0') return std::nullopt;
    return v;
}

} // namespace

std::optional<PlistDictionary> PlistDictionary::parse(const std::uint8_t* data, std::size_t size,
                                                      const std::string& what) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ok = doc.load_buffer(data, size);
    if (!ok) {
        log("plist %s: not XML (%s at byte %lld)", what.c_str(), ok.description(),
            static_cast<long long>(ok.offset));
        return std::nullopt;
    }
    // The dictionary may sit inside a plist element or be the root itself.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        log("plist %s: no top-level dictionary", what.c_str());
        return std::nullopt;
    }

    PlistDictionary result;
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (std::strcmp(n.name(), "key") != 0) continue;
        const std::string key = n.text().get();
        pugi::xml_node v = n.next_sibling();
        // Steps over text and other non-element nodes between a key and its value.
        while (v && v.type() != pugi::node_element)
            v = v.next_sibling();
        if (!v) break;
        Value value;
        const char* name = v.name();
        if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
            const auto num = parseNumber(v.text().get());
            if (!num) {
                log("plist %s: '%s' is not a number, ignored", what.c_str(), key.c_str());
                continue;
            }
            value.number = *num;
        } else if (std::strcmp(name, "string") == 0) {
            value.kind = Value::Kind::String;
            value.text = v.text().get();
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            value.kind = Value::Kind::Bool;
            value.number = name[0] == 't' ? 1 : 0;
        } else {
            // n still points at the key, so the loop moves on to v next. If v is itself a key, as
            // when a value is absent, it is then read as a key and its own value is not lost.
            continue; // dict, array, data, date: not used by our readers
        }
        // A repeated key replaces the earlier entry, so the last usable value wins.
        result.m_values[key] = std::move(value);
        n = v;
    }
    return result;
}

double PlistDictionary::number(const std::string& key, double fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (it->second.kind != Value::Kind::String) return it->second.number;
    return parseNumber(it->second.text.c_str()).value_or(fallback);
}

// A number or boolean has no text and gives an empty string, just like an absent key; has() tells
// the two apart.
std::string PlistDictionary::string(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second.text;
}

} // namespace mk
