#pragma once

#include "engine/services/MessageBridge.h"

#include <string>

namespace mk {
class Node;
class StringDict;
} // namespace mk

// The game's side of the message bridge to the host application: named
// messages out as JSON, and the callbacks the host's answers go to.
class HostBridge {
public:
    // Data is what the host sent as "calling_method_params", converted back
    // (Dictionary, Array or String), or null.
    using Callback = mk::MessageBridge::Callback;

    // Sends {"calling_method_name": name, "calling_method_params": params};
    // without params the second member is left out. An empty name sends nothing.
    static void sendMessage(const std::string& name, mk::StringDict* params = nullptr);
    // One-parameter message, the common case ("screenName", "appURL").
    static void sendMessage(const std::string& name, const std::string& key,
                            const std::string& value);
    // Messages sent with an empty dictionary ({} on the wire).
    static void sendMessageWithEmptyParams(const std::string& name);

    // The first callback registered for a name gets the host's answers of that
    // name, one frame later, through an action on `target`.
    static void addSelector(const std::string& group, const std::string& name, Callback callback,
                            mk::Node* target);
    static void removeSelectorsInGroup(const std::string& group);

    // A text from the host: parsed and handed to its callback. Text that does
    // not parse, or names no message, is dropped.
    static void receiveFromHost(const std::string& json);
    // Makes receiveFromHost the bridge's receiver of host texts.
    static void install();
};
