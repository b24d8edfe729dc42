#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace mk {

class Node;

// Moves JSON texts between the game and its host. The game's side builds and
// parses the texts; this class only carries them and keeps the callbacks the
// game registered, delivering each one frame later through an action on its
// target node, from the frame loop.
//
// Main thread only.
class MessageBridge {
public:
    using TextSink = std::function<void(const std::string& json)>;
    // `data` is the message's parameters as the game converted them (a
    // Dictionary, Array or String), possibly null.
    using Callback = std::function<void(Node* target, Ref* data)>;

    static MessageBridge& instance();

    // Game to host. The host sets the sink; without one a text is only logged.
    void setHostSink(TextSink sink) { m_hostSink = std::move(sink); }
    void sendToHost(const std::string& json);

    // Host to game. The game sets the receiver, which parses the text and calls
    // `deliver`; it must not run game code directly. Without a receiver a text
    // is logged and dropped.
    void setGameReceiver(TextSink receiver) { m_gameReceiver = std::move(receiver); }
    void sendToGame(const std::string& json);

    // Keeps a callback for messages called `name`, after those registered
    // before it. The registration holds a reference to `target`.
    void registerCallback(const std::string& group, const std::string& name, Node* target,
                          Callback callback);
    void unregisterGroup(const std::string& group);
    void unregisterTarget(Node* target);
    std::size_t registrationCount() const { return m_entries.size(); }

    // Hands `data` to the first callback registered for `name`, one frame from
    // now, through an action on its target; a target that is cleaned up first
    // gets nothing. Returns false (logged) when nothing is registered for it.
    bool deliver(const std::string& name, Ref* data);

    // Runs `callback(target, data)` one frame from now through an action on
    // `target` (which may stand outside any scene).
    static void deliverLater(Node* target, Callback callback, Ref* data);

    // Forgets sinks and registrations (end of a run, tests).
    void reset();

private:
    struct Entry {
        std::string group;
        std::string name;
        RefPtr<Node> target;
        Callback callback;
    };
    TextSink m_hostSink;
    TextSink m_gameReceiver;
    std::vector<Entry> m_entries;
};

} // namespace mk
