/*
 * Turns a message name with its parameters into JSON text, and host text back into engine objects,
 * with jansson doing the reading and writing. On the way out, names and values pass through asUtf8
 * first, because jansson refuses a string that is not valid UTF-8. On the way in, parseMessage
 * reads the two known members and convert rebuilds the parameters, however deeply nested. Failure
 * shows as an empty text or an empty optional, which the caller has to check.
 */
#include "shell/BridgeJson.h"

#include "engine/base/Log.h"

#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace BridgeJson {

namespace {

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Text from json_dumps comes from malloc unless json_set_alloc_funcs replaces jansson's allocator;
// free() here depends on that.
struct CharDeleter {
    void operator()(char* p) const { std::free(p); }
};

// The value is borrowed from the root that parseMessage holds, as are the members and items
// visited here, so none of them is released.
mk::Ref* convert(json_t* value) {
    if (json_is_object(value)) {
        mk::Dictionary* dict = mk::Dictionary::create();
        const char* key;
        json_t* member;
        json_object_foreach(value, key, member) {
            dict->setObject(key, convert(member));
        }
        return dict;
    }
    if (json_is_array(value)) {
        mk::Array* array = mk::Array::create();
        size_t i;
        json_t* item;
        json_array_foreach(value, i, item) {
            array->addObject(convert(item));
        }
        return array;
    }
    if (json_is_string(value)) return mk::String::create(json_string_value(value));
    // Numbers, booleans and null become their JSON text: 12 gives "12", true gives "true".
    // JSON_ENCODE_ANY is needed because jansson otherwise dumps only objects and arrays.
    std::unique_ptr<char, CharDeleter> text(json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT));
    return mk::String::create(text ? text.get() : "");
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t sequenceLength(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned cp = 0;
    // The range starts at C2 because C0 and C1 could only begin overlong forms. Each branch keeps
    // the lead's payload bits, and the loop below adds six per following byte: E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed; this also keeps the reads
    // below inside the string.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

// JSON text must be UTF-8: each byte that starts no well-formed sequence
// becomes U+FFFD, so a stray byte costs one character, not the whole member.
std::string asUtf8(const std::string& text, const char* what) {
    std::string out;
    out.reserve(text.size());
    bool replaced = false;
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = sequenceLength(text, i)) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            replaced = true;
            // Moves on by one byte only, so a good character after a broken lead survives: E2 41
            // gives U+FFFD and then "A".
            ++i;
        }
    }
    if (replaced) mk::log("bridge: %s is not UTF-8; bad bytes sent as U+FFFD", what);
    return out;
}

json_t* jsonString(const std::string& text, const char* what) {
    const std::string utf8 = asUtf8(text, what);
    return json_stringn(utf8.data(), utf8.size());
}

} // namespace

std::string buildMessage(const std::string& name, const mk::StringDict* params) {
    if (name.empty()) return {};
    JsonPtr root(json_object());
    if (!root) return {};
    // The _set_new calls take over the new value's reference, even when they fail, so nothing is
    // released here.
    json_object_set_new(root.get(), "calling_method_name", jsonString(name, "a message name"));
    if (params) {
        json_t* p = json_object();
        for (const auto& [key, value] : params->items()) {
            const std::string k = asUtf8(key, "a parameter name");
            // Two names that differ only in bad bytes become the same key, and the later value
            // replaces the earlier.
            json_object_setn_new(p, k.data(), k.size(), jsonString(value, "a parameter value"));
        }
        json_object_set_new(root.get(), "calling_method_params", p);
    }
    std::unique_ptr<char, CharDeleter> text(
        json_dumps(root.get(), JSON_COMPACT | JSON_ENSURE_ASCII));
    if (!text) {
        mk::log("bridge: \"%s\" could not be written as JSON; not sent", name.c_str());
        return {};
    }
    return std::string(text.get());
}

std::optional<HostMessage> parseMessage(const std::string& text) {
    json_error_t error;
    // JSON_DECODE_ANY lets a bare value such as 5 parse. It has no members, so the result is a
    // message with an empty name and null params, not a parse failure.
    JsonPtr root(json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error));
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return std::nullopt;
    }
    HostMessage message;
    if (json_t* name = json_object_get(root.get(), "calling_method_name"); json_is_string(name))
        message.name = json_string_value(name);
    // A member that is present but null still counts: it arrives as the String "null", not as null
    // params.
    if (json_t* params = json_object_get(root.get(), "calling_method_params"))
        message.params = convert(params);
    return message;
}

} // namespace BridgeJson
