#include "shell/BridgeJson.h"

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

struct CharDeleter {
    void operator()(char* p) const { std::free(p); }
};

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
    std::unique_ptr<char, CharDeleter> text(json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT));
    return mk::String::create(text ? text.get() : "");
}

} // namespace

std::string buildMessage(const std::string& name, const mk::StringDict* params) {
    if (name.empty()) return {};
    JsonPtr root(json_object());
    json_object_set_new(root.get(), "calling_method_name", json_string(name.c_str()));
    if (params) {
        json_t* p = json_object();
        for (const auto& [key, value] : params->items())
            json_object_set_new(p, key.c_str(), json_string(value.c_str()));
        json_object_set_new(root.get(), "calling_method_params", p);
    }
    std::unique_ptr<char, CharDeleter> text(
        json_dumps(root.get(), JSON_COMPACT | JSON_ENSURE_ASCII));
    return text ? std::string(text.get()) : std::string();
}

std::optional<HostMessage> parseMessage(const std::string& text) {
    json_error_t error;
    JsonPtr root(json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error));
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return std::nullopt;
    }
    HostMessage message;
    if (json_t* name = json_object_get(root.get(), "calling_method_name"); json_is_string(name))
        message.name = json_string_value(name);
    if (json_t* params = json_object_get(root.get(), "calling_method_params"))
        message.params = convert(params);
    return message;
}

} // namespace BridgeJson
