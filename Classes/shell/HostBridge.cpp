/*
 * Joins the JSON conversion to the engine's message bridge in both directions. The sending
 * overloads all end in the first one, which builds the text and passes it on. Host texts come the
 * other way through receiveFromHost, but only after install has set it as the receiver.
 */
#include "shell/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "shell/BridgeJson.h"

void HostBridge::sendMessage(const std::string& name, mk::StringDict* params) {
    if (name.empty()) {
        mk::log("bridge: a message without a name is not sent");
        return;
    }
    const std::string text = BridgeJson::buildMessage(name, params);
    if (text.empty()) return;
    mk::MessageBridge::instance().sendToHost(text);
}

void HostBridge::sendMessage(const std::string& name, const std::string& key,
                             const std::string& value) {
    mk::StringDict* params = mk::StringDict::create();
    params->set(key, value);
    sendMessage(name, params);
}

// An empty dictionary still writes "calling_method_params":{}, whereas null params would leave the
// member out.
void HostBridge::sendMessageWithEmptyParams(const std::string& name) {
    sendMessage(name, mk::StringDict::create());
}

void HostBridge::addSelector(const std::string& group, const std::string& name, Callback callback,
                             mk::Node* target) {
    mk::MessageBridge::instance().registerCallback(group, name, target, std::move(callback));
}

void HostBridge::removeSelectorsInGroup(const std::string& group) {
    mk::MessageBridge::instance().unregisterGroup(group);
}

void HostBridge::receiveFromHost(const std::string& json) {
    auto message = BridgeJson::parseMessage(json);
    if (!message) return; // reported by the parser
    // The name is also empty when the member is not a string or the text is no object, such as a
    // bare 5.
    if (message->name.empty()) {
        mk::log("bridge: host text without \"calling_method_name\" dropped");
        return;
    }
    // The local message holds the reference to params until deliver returns.
    mk::MessageBridge::instance().deliver(message->name, message->params.get());
}

void HostBridge::install() {
    mk::MessageBridge::instance().setGameReceiver(
        [](const std::string& json) { receiveFromHost(json); });
}
