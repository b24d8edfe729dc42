#include "engine/services/MessageBridge.h"

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/CallFunc.h"
#include "engine/scene/DelayTime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sequence.h"

#include <algorithm>

namespace mk {

MessageBridge& MessageBridge::instance() {
    static MessageBridge bridge;
    return bridge;
}

void MessageBridge::sendToHost(const std::string& json) {
    if (!m_hostSink) {
        log("bridge: no host to take %s", json.c_str());
        return;
    }
    // A copy: the host may replace its sink while handling the text.
    TextSink sink = m_hostSink;
    sink(json);
}

void MessageBridge::sendToGame(const std::string& json) {
    if (!m_gameReceiver) {
        log("bridge: the game takes no messages yet, dropped %s", json.c_str());
        return;
    }
    TextSink receiver = m_gameReceiver;
    receiver(json);
}

void MessageBridge::registerCallback(const std::string& group, const std::string& name,
                                     Node* target, Callback callback) {
    if (name.empty() || !target || !callback) {
        log("bridge: registration of \"%s\" in \"%s\" without a name, target or callback ignored",
            name.c_str(), group.c_str());
        return;
    }
    m_entries.push_back(Entry{group, name, target, std::move(callback)});
}

void MessageBridge::unregisterGroup(const std::string& group) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.group == group; });
}

void MessageBridge::unregisterTarget(Node* target) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.target.get() == target; });
}

bool MessageBridge::deliver(const std::string& name, Ref* data) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.name == name; });
    if (it == m_entries.end()) {
        log("bridge: no callback registered for \"%s\"", name.c_str());
        return false;
    }
    deliverLater(it->target.get(), it->callback, data);
    return true;
}

void MessageBridge::deliverLater(Node* target, Callback callback, Ref* data) {
    if (!target || !callback) return;
    RefPtr<Ref> kept(data);
    // The action holds the data; the node owns the action, so cleaning the node
    // up (or destroying it) takes the pending call with it.
    auto* call = CallFuncN::create(
        [callback = std::move(callback), kept](Node* node) { callback(node, kept.get()); });
    auto* sequence = Sequence::createWithTwoActions(DelayTime::create(0), call);
    // Not paused even when the target stands outside the running scene: a
    // long-lived object that is in no scene still gets its answer.
    Director::getInstance()->getActionManager()->addAction(sequence, target, false);
}

void MessageBridge::reset() {
    m_hostSink = {};
    m_gameReceiver = {};
    m_entries.clear();
}

} // namespace mk
